#include "platform/lirefichier.h"

#include "platform/texte8bits.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString pasUnFichier = QStringLiteral("ce n'est pas un fichier.");

QString tropGrand(qint64 tailleMax)
{
    return QStringLiteral("il fait plus de %1 octets : aucun fichier de ce genre n'est si grand.").arg(tailleMax);
}

enum class AuDela { Refuser, Ignorer };

// Closes a descriptor when the reader leaves, whatever the way.
struct Fermeture
{
    int fd;
    ~Fermeture()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// The descriptor of the regular file alone, and its state; -1 with the reason otherwise.
int ouvrirFichierOrdinaire(const QByteArray& nom, struct stat& etat, QString& raison)
{
    // A look first: opening a device may already do something.
    if (::stat(nom.constData(), &etat) != 0) {
        raison = raisonSysteme(errno);
        return -1;
    }
    if (!S_ISREG(etat.st_mode)) {
        raison = pasUnFichier;
        return -1;
    }
    // A FIFO put in the file's place since the look must not hold the open
    // until a writer comes: no waiting, and the descriptor itself is checked.
    const int fd = ::open(nom.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        raison = raisonSysteme(errno);
        return -1;
    }
    if (::fstat(fd, &etat) != 0 || !S_ISREG(etat.st_mode)) {
        raison = S_ISREG(etat.st_mode) ? raisonSysteme(errno) : pasUnFichier;
        ::close(fd);
        return -1;
    }
    // A regular file reads the same either way; a locked one is waited for as before.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

std::optional<QByteArray> lire(const QString& chemin, qint64 tailleMax, AuDela auDela, QString* raison)
{
    QString pourquoi;
    const auto echec = [&](const QString& texte) -> std::optional<QByteArray> {
        if (raison)
            *raison = texte;
        return std::nullopt;
    };
    const std::optional<QByteArray> nom = fichierVise(chemin, &pourquoi);
    if (!nom)
        return echec(pourquoi);
    struct stat etat {};
    const int fd = ouvrirFichierOrdinaire(*nom, etat, pourquoi);
    if (fd < 0)
        return echec(pourquoi);
    const Fermeture fermeture{fd};

    // One byte more than the limit tells a file too large, whatever size the
    // system gives it (files of /proc say 0).
    const qint64 plafond = auDela == AuDela::Refuser ? tailleMax + 1 : tailleMax;
    if (auDela == AuDela::Refuser && etat.st_size > tailleMax)
        return echec(tropGrand(tailleMax));
    constexpr qint64 morceau = 64 * 1024;
    QByteArray octets;
    octets.resize(qsizetype(std::min(plafond, std::max<qint64>(etat.st_size + 1, morceau))));
    qint64 lus = 0;
    while (lus < plafond) {
        if (lus == octets.size())
            octets.resize(qsizetype(std::min(plafond, 2 * lus)));
        const ssize_t n = ::read(fd, octets.data() + lus, size_t(octets.size() - lus));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return echec(raisonSysteme(errno));
        }
        if (n == 0)
            break;
        lus += n;
    }
    if (auDela == AuDela::Refuser && lus > tailleMax)
        return echec(tropGrand(tailleMax));
    octets.truncate(qsizetype(lus));
    return octets;
}

// Whether a link found in `dossier` may be followed: in a folder that others
// may write, only one of this user's or of the folder's owner.
bool lienSuivi(const struct stat& lien, const QByteArray& dossier)
{
    struct stat parent {};
    if (::stat(dossier.constData(), &parent) != 0)
        return false;
    return !(parent.st_mode & (S_IWGRP | S_IWOTH)) || lien.st_uid == ::geteuid() || lien.st_uid == parent.st_uid;
}

} // namespace

std::optional<QByteArray> fichierVise(const QString& chemin, QString* raison)
{
    QByteArray nom = QFile::encodeName(QFileInfo(chemin).absoluteFilePath());
    // As many links as the system itself follows in one path.
    for (int sauts = 0; sauts < 40; ++sauts) {
        // The link itself, held open: its owner and its target are read from
        // one entry, whatever is put in its place meanwhile.
        const int lien = ::open(nom.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        const Fermeture fermeture{lien};
        struct stat etat {};
        if (lien < 0 || ::fstat(lien, &etat) != 0 || !S_ISLNK(etat.st_mode))
            return nom;
        const qsizetype barre = nom.lastIndexOf('/');
        if (!lienSuivi(etat, barre > 0 ? nom.left(barre) : QByteArrayLiteral("/"))) {
            if (raison)
                *raison = QStringLiteral("le lien %1 n'est pas suivi : un autre utilisateur l'a mis dans un "
                                         "dossier où d'autres que vous peuvent écrire")
                              .arg(nomCite(QFile::decodeName(nom)));
            return std::nullopt;
        }
        QByteArray cible(PATH_MAX, '\0');
        const ssize_t n = ::readlinkat(lien, "", cible.data(), size_t(cible.size()));
        if (n < 0) {
            if (raison)
                *raison = raisonSysteme(errno);
            return std::nullopt;
        }
        cible.truncate(n);
        if (!cible.startsWith('/'))
            cible.prepend(nom.left(barre + 1));
        nom = cible;
    }
    if (raison)
        *raison = raisonSysteme(ELOOP);
    return std::nullopt;
}

std::optional<QByteArray> lireFichier(const QString& chemin, qint64 tailleMax, QString* raison)
{
    return lire(chemin, tailleMax, AuDela::Refuser, raison);
}

std::optional<QByteArray> lireDebutFichier(const QString& chemin, qint64 longueur, QString* raison)
{
    return lire(chemin, longueur, AuDela::Ignorer, raison);
}

QString raisonSysteme(int numero)
{
    return QString::fromLocal8Bit(std::strerror(numero));
}

QString messageOuvertureImpossible(const QString& chemin, const QString& raison)
{
    return QStringLiteral("Impossible d'ouvrir %1 :\n%2").arg(nomCite(chemin), raison);
}
