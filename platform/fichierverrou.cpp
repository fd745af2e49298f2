#include "platform/fichierverrou.h"

#include "platform/lirefichier.h"
#include "platform/texte8bits.h"

#include <QDir>
#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int ouvrirFichierVerrou(const QByteArray& chemin, std::optional<mode_t> droits, bool* lectureSeule)
{
    *lectureSeule = false;
    constexpr int options = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    const int fd = ::open(chemin.constData(), O_RDWR | O_CREAT | options, droits.value_or(0666));
    if (fd >= 0) {
        // The umask may have taken away what the group needs.
        struct stat etat {};
        if (droits && ::fstat(fd, &etat) == 0 && etat.st_uid == ::geteuid() && (etat.st_mode & 07777) != *droits)
            ::fchmod(fd, *droits);
        return fd;
    }
    if (errno != EACCES)
        return -1;
    const int lecture = ::open(chemin.constData(), O_RDONLY | options);
    struct stat etat {};
    if (lecture >= 0 && ::fstat(lecture, &etat) == 0 && S_ISREG(etat.st_mode)) {
        *lectureSeule = true;
        return lecture;
    }
    if (lecture >= 0)
        ::close(lecture);
    errno = EACCES;
    return -1;
}

QString nomFichierVerrou(const QByteArray& chemin)
{
    return nomCite(QFile::decodeName(chemin));
}

QString raisonFichierVerrou(const QByteArray& chemin, int numero)
{
    return QStringLiteral("le fichier de verrou %1 ne peut pas être pris : %2")
        .arg(nomFichierVerrou(chemin), raisonSysteme(numero));
}
