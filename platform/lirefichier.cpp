#include "platform/lirefichier.h"

#include "platform/texte8bits.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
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
    struct stat etat {};
    const int fd = ouvrirFichierOrdinaire(QFile::encodeName(chemin), etat, pourquoi);
    if (fd < 0)
        return echec(pourquoi);
    struct Fermeture
    {
        int fd;
        ~Fermeture() { ::close(fd); }
    } fermeture{fd};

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

} // namespace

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
