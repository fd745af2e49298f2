#include "platform/fichierverrou.h"

#include "platform/equipage.h"
#include "platform/lirefichier.h"
#include "platform/texte8bits.h"

#include <QDir>
#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/sysmacros.h>
#include <unistd.h>

int ouvrirFichierVerrou(int dossier, const QByteArray& nom, const struct stat* garde, bool* lectureSeule)
{
    *lectureSeule = false;
    constexpr int options = O_NOCTTY | O_NONBLOCK;
    // In the data folder, nobody outside the crew may open it to hold it.
    struct stat etatDossier {};
    if (::fstat(dossier, &etatDossier) != 0)
        return -1;
    const auto droitsVoulus = [&](mode_t droits) { return droitsDans(etatDossier, droits & 0666); };
    for (;;) {
        // The entry looked at without opening it, as opening a device may
        // already do something; then that same file opened, never what was
        // put at its name since.
        const FichierAtteint fichier = FichierAtteint::dans(dossier, {}, nom);
        if (fichier.entree() < 0 && errno != ENOENT)
            return -1;
        int fd = -1;
        if (fichier.entree() < 0) {
            fd = ::openat(dossier, nom.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | options,
                          droitsVoulus(garde ? garde->st_mode : 0666));
            // Made by another meanwhile: looked at again.
            if (fd < 0 && errno == EEXIST)
                continue;
            if (fd < 0)
                return -1;
        } else {
            struct stat etat {};
            if (::fstat(fichier.entree(), &etat) != 0)
                return -1;
            if (!S_ISREG(etat.st_mode)) {
                errno = pasUnFichierVerrou;
                return -1;
            }
            fd = fichier.ouvrir(O_RDWR | options);
            // Removed since, where it can only be opened by its name again (no /proc): looked at again.
            if (fd < 0 && errno == ENOENT)
                continue;
            if (fd < 0 && errno == EACCES) {
                fd = fichier.ouvrir(O_RDONLY | options);
                if (fd < 0)
                    errno = EACCES;
                *lectureSeule = fd >= 0;
            }
            if (fd < 0)
                return -1;
        }
        struct stat etat {};
        int numero = 0;
        if (::fstat(fd, &etat) != 0)
            numero = errno;
        else if (!S_ISREG(etat.st_mode))
            numero = pasUnFichierVerrou;
        // A lock file holds nothing and has no other name: anything else is
        // someone's file, whose rights are not this program's to change.
        else if (etat.st_nlink > 1 || etat.st_size != 0)
            numero = verrouEmprunte;
        if (numero != 0) {
            ::close(fd);
            *lectureSeule = false;
            errno = numero;
            return -1;
        }
        if (etat.st_uid == ::geteuid()) {
            if (garde)
                donnerGroupe(fd, etat, garde->st_gid);
            // The umask may have taken away what the group needs; an earlier
            // version may have given others what they may not have.
            const mode_t voulus = droitsVoulus(garde ? garde->st_mode : etat.st_mode);
            if ((etat.st_mode & 07777) != voulus)
                ::fchmod(fd, voulus);
        }
        return fd;
    }
}

bool systemeSansVerrous(int numero)
{
    return numero == ENOLCK || numero == EOPNOTSUPP || numero == ENOTSUP;
}

QString raisonPasUnFichier()
{
    return QStringLiteral("ce n'est pas un fichier");
}

QString tenantVerrou(int fd)
{
    struct stat etat {};
    QFile verrous(QStringLiteral("/proc/locks"));
    if (::fstat(fd, &etat) != 0 || !verrous.open(QIODevice::ReadOnly))
        return QStringLiteral("un autre processus");
    // "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF": the holder, and the
    // file as device and inode; a line with "->" is a process that waits.
    const QByteArray fichier = QByteArray::number(major(etat.st_dev), 16).rightJustified(2, '0') + ':'
                               + QByteArray::number(minor(etat.st_dev), 16).rightJustified(2, '0') + ':'
                               + QByteArray::number(quint64(etat.st_ino));
    for (const QByteArray& ligne : verrous.read(1024 * 1024).split('\n')) {
        const QList<QByteArray> champs = ligne.simplified().split(' ');
        if (champs.size() < 6 || champs[1] == "->" || champs[5] != fichier)
            continue;
        bool lu = false;
        const int processus = champs[4].toInt(&lu);
        if (!lu || processus <= 0 || processus == ::getpid())
            continue;
        QFile nom(QStringLiteral("/proc/%1/comm").arg(processus));
        const QString texte = nom.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(nom.read(64).trimmed()) : QString();
        return texte.isEmpty() ? QStringLiteral("le processus %1").arg(processus)
                               : QStringLiteral("le processus %1 (« %2 »)").arg(processus).arg(texteCite(texte));
    }
    return QStringLiteral("un autre processus");
}

QString nomFichierVerrou(const QByteArray& chemin)
{
    return nomCite(QFile::decodeName(chemin));
}

QString raisonFichierVerrou(const QByteArray& chemin, int numero)
{
    QString raison = raisonSysteme(numero);
    if (numero == pasUnFichierVerrou)
        raison = raisonPasUnFichier();
    else if (numero == verrouEmprunte)
        raison = QStringLiteral("ce n'est pas un fichier de verrou (il a un contenu ou d'autres noms)");
    return QStringLiteral("le fichier de verrou %1 ne peut pas être pris : %2").arg(nomFichierVerrou(chemin), raison);
}
