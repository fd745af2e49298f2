#include "platform/fichierverrou.h"

#include "platform/lirefichier.h"
#include "platform/texte8bits.h"

#include <QDir>
#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

int ouvrirFichierVerrou(int dossier, const QByteArray& nom, const struct stat* garde, bool* lectureSeule)
{
    *lectureSeule = false;
    constexpr int options = O_NOCTTY | O_NONBLOCK;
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
                          garde ? garde->st_mode & 0666 : 0666);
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
        if (garde && etat.st_uid == ::geteuid()) {
            donnerGroupe(fd, etat, garde->st_gid);
            // The umask may have taken away what the group needs.
            if ((etat.st_mode & 07777) != (garde->st_mode & 0666))
                ::fchmod(fd, garde->st_mode & 0666);
        }
        return fd;
    }
}

bool donnerGroupe(int fd, const struct stat& etat, gid_t groupe)
{
    return etat.st_gid == groupe || ::fchown(fd, uid_t(-1), groupe) == 0;
}

bool dossierDeGroupe(const struct stat& dossier)
{
    // In a folder whose entries only their owner may replace (/tmp), nothing is shared.
    return (dossier.st_mode & S_IWGRP) && !(dossier.st_mode & S_ISVTX);
}

mode_t droitsPartages(mode_t droits, const struct stat& dossier)
{
    droits &= 07777;
    if (!dossierDeGroupe(dossier))
        return droits;
    return droits | (((droits & S_IRWXU) >> 3) & dossier.st_mode & S_IRWXG);
}

bool partagerAvecGroupe(int fd, const struct stat& etat, const struct stat& dossier)
{
    if (!dossierDeGroupe(dossier) || !donnerGroupe(fd, etat, dossier.st_gid))
        return true;
    const mode_t droits = etat.st_mode & 07777;
    const mode_t partages = droitsPartages(droits, dossier);
    return partages == droits || ::fchmod(fd, partages) == 0;
}

bool systemeSansVerrous(int numero)
{
    return numero == ENOLCK || numero == EOPNOTSUPP || numero == ENOTSUP;
}

QString raisonPasUnFichier()
{
    return QStringLiteral("ce n'est pas un fichier");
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
