#include "platform/dossierdata.h"

#include "platform/lirefichier.h"
#include "platform/programme.h"
#include "platform/services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The folder this copy holds, or was refused.
struct Reservation
{
    QString dossier;
    int fd = -1;
    bool refusee = false;
};

Reservation& reservation()
{
    static Reservation r;
    return r;
}

} // namespace

QString dossierData()
{
    return QDir(dossierProgramme()).filePath(QStringLiteral("data"));
}

bool creerDossierData(QString* erreur)
{
    // Any entry of that name counts, as a file there would make the folder impossible anyway.
    if (QFileInfo::exists(dossierData()))
        return true;
    if (::mkdir(QFile::encodeName(dossierData()).constData(), 0777) == 0 || errno == EEXIST)
        return true;
    if (erreur)
        *erreur = raisonSysteme(errno);
    return false;
}

std::optional<QString> reserverDossierData()
{
    Reservation& r = reservation();
    const QString dossier = dossierData();
    if (r.fd >= 0 && r.dossier == dossier)
        return std::nullopt;
    if (r.fd >= 0)
        ::close(r.fd);
    r = {dossier, -1, true};

    const QByteArray nom = QFile::encodeName(dossier);
    if (::mkdir(nom.constData(), 0777) != 0 && errno != EEXIST)
        return raisonSysteme(errno);
    // Not inherited by the programs this one starts (the help viewer).
    const int fd = ::open(nom.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return raisonSysteme(errno);
    // The lock goes with the process, however it ends. A file system without
    // locks cannot tell of a second copy: the folder is used as before.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        ::close(fd);
        return QStringLiteral("une autre copie de %1 s'en sert déjà").arg(nomProgramme());
    }
    if (::access(nom.constData(), W_OK | X_OK) != 0) {
        const int numero = errno;
        ::close(fd);
        return raisonSysteme(numero);
    }
    r.fd = fd;
    r.refusee = false;
    return std::nullopt;
}

bool dossierDataRefuse()
{
    const Reservation& r = reservation();
    return r.refusee && r.dossier == dossierData();
}
