#include "platform/dossierdata.h"

#include "platform/fichierverrou.h"
#include "platform/lirefichier.h"
#include "platform/programme.h"
#include "platform/services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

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
    struct stat etat {};
    if (::stat(nom.constData(), &etat) != 0)
        return raisonSysteme(errno);
    if (!S_ISDIR(etat.st_mode))
        return raisonSysteme(ENOTDIR);
    if (::access(nom.constData(), W_OK | X_OK) != 0)
        return raisonSysteme(errno);
    // A file of its own, that the copy locks as long as it runs: a folder
    // cannot be opened for writing, and a network file system locks nothing
    // else. It has the folder's group and bits, so that each member of a
    // group that shares the folder may take it in turn. Not inherited by the
    // programs this one starts (the help viewer).
    const QByteArray verrou = nom + "/.verrou";
    bool lectureSeule = false;
    const int fd = ouvrirFichierVerrou(verrou, &etat, &lectureSeule);
    if (fd < 0)
        return raisonFichierVerrou(verrou, errno);
    // The lock goes with the process, however it ends. One that cannot be
    // taken tells nothing of another copy: the folder is not used, unless
    // the file system keeps no locks at all, where it is used as before.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && !systemeSansVerrous(errno)) {
        const int numero = errno;
        ::close(fd);
        if (numero == EWOULDBLOCK)
            return QStringLiteral("une autre copie de %1 s'en sert déjà").arg(nomProgramme());
        // Another user's file, which this one may only read.
        return raisonFichierVerrou(verrou, lectureSeule ? EACCES : numero);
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
