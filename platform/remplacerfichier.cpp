#include "platform/remplacerfichier.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// Written with the system's own calls, unbuffered: a buffered device can lose
// a failed write and still report the file saved.

namespace {

const QByteArray suffixeTemporaire = QByteArrayLiteral(".partiel");
constexpr int lettresAleatoires = 6;

QString raison(int numero)
{
    return QString::fromLocal8Bit(std::strerror(numero));
}

// Closes the descriptor when the save leaves, whatever the way.
class Descripteur
{
public:
    explicit Descripteur(int fd = -1) : fd_(fd) {}
    ~Descripteur() { fermer(); }
    Descripteur(const Descripteur&) = delete;
    Descripteur& operator=(const Descripteur&) = delete;
    int fd() const { return fd_; }
    int fermer()
    {
        const int resultat = fd_ >= 0 ? ::close(fd_) : 0;
        fd_ = -1;
        return resultat;
    }

private:
    int fd_;
};

// Temporary names must stay within the system's limit on one name, whatever
// the target's length.
constexpr qsizetype longueurNomMax = 255;

// The part of the target's name that its temporary files carry: all of it, or
// as much as leaves room for the rest, cut between two UTF-8 characters.
QByteArray racineTemporaire(const QByteArray& nom)
{
    const qsizetype place = longueurNomMax - (2 + lettresAleatoires + suffixeTemporaire.size());
    if (nom.size() <= place)
        return nom;
    qsizetype fin = place;
    while (fin > 0 && (uchar(nom[fin]) & 0xC0) == 0x80)
        --fin;
    return nom.left(fin);
}

QByteArray nomTemporaire(const QByteArray& racine)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray lettres;
    for (int i = 0; i < lettresAleatoires; ++i)
        lettres += alphabet[QRandomGenerator::global()->bounded(int(sizeof alphabet - 1))];
    return '.' + racine + '.' + lettres + suffixeTemporaire;
}

bool estTemporaireDe(const QByteArray& entree, const QByteArray& racine)
{
    const QByteArray debut = '.' + racine + '.';
    if (!entree.startsWith(debut) || !entree.endsWith(suffixeTemporaire)
        || entree.size() != debut.size() + lettresAleatoires + suffixeTemporaire.size())
        return false;
    for (const char c : entree.mid(debut.size(), lettresAleatoires))
        if (!std::isalnum(uchar(c)))
            return false;
    return true;
}

// Removes what killed saves of this file left: the temporary files that no
// running save holds locked.
void nettoyerTemporaires(const QByteArray& dossier, const QByteArray& racine)
{
    DIR* flux = ::opendir(dossier.constData());
    if (!flux)
        return;
    while (const dirent* entree = ::readdir(flux)) {
        if (!estTemporaireDe(QByteArray(entree->d_name), racine))
            continue;
        const QByteArray chemin = dossier + '/' + entree->d_name;
        const Descripteur d(::open(chemin.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
        if (d.fd() >= 0 && ::flock(d.fd(), LOCK_EX | LOCK_NB) == 0)
            ::unlink(chemin.constData());
    }
    ::closedir(flux);
}

// The file that a path names, its links followed to the end even when the
// last one names a file not made yet: the save writes there and leaves every
// link as it is. The system's error number when the links loop.
int suivreLiens(QByteArray& chemin)
{
    // As many links as the system itself follows in one path.
    for (int sauts = 0; sauts < 40; ++sauts) {
        struct stat etat {};
        if (::lstat(chemin.constData(), &etat) != 0 || !S_ISLNK(etat.st_mode))
            return 0;
        QByteArray cible(PATH_MAX, '\0');
        const ssize_t n = ::readlink(chemin.constData(), cible.data(), size_t(cible.size()));
        if (n < 0)
            return errno;
        cible.truncate(n);
        if (!cible.startsWith('/'))
            cible.prepend(chemin.left(chemin.lastIndexOf('/') + 1));
        chemin = cible;
    }
    return ELOOP;
}

bool ecrireTout(int fd, const QByteArray& octets)
{
    const char* p = octets.constData();
    qsizetype reste = octets.size();
    while (reste > 0) {
        const ssize_t n = ::write(fd, p, size_t(reste));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        reste -= n;
    }
    return true;
}

// The rename is durable only once the folder itself is on the disk. The
// system's error number, 0 when done.
int synchroniserDossier(const QByteArray& dossier)
{
    const Descripteur d(::open(dossier.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (d.fd() < 0)
        return errno;
    // A file system that cannot sync a folder says so with EINVAL: nothing more to do there.
    return ::fsync(d.fd()) == 0 || errno == EINVAL ? 0 : errno;
}

}  // namespace

bool remplacerFichier(const QString& chemin, const QByteArray& octets, QString* erreur)
{
    const auto echec = [erreur](int numero) {
        if (erreur)
            *erreur = raison(numero);
        return false;
    };

    QByteArray nomCible = QFile::encodeName(QFileInfo(chemin).absoluteFilePath());
    if (const int numero = suivreLiens(nomCible))
        return echec(numero);
    struct stat ancien {};
    const bool existe = ::stat(nomCible.constData(), &ancien) == 0;
    // A file the user may not write is refused: the rename would replace it all the same.
    if (existe && ::access(nomCible.constData(), W_OK) != 0)
        return echec(errno);

    const qsizetype barre = nomCible.lastIndexOf('/');
    const QByteArray dossier = barre > 0 ? nomCible.left(barre) : QByteArrayLiteral("/");
    const QByteArray racine = racineTemporaire(nomCible.mid(barre + 1));
    nettoyerTemporaires(dossier, racine);

    QByteArray temporaire;
    int fd = -1;
    do {
        temporaire = dossier + '/' + nomTemporaire(racine);
        fd = ::open(temporaire.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EEXIST);
    if (fd < 0)
        return echec(errno);
    Descripteur d(fd);
    // Marks the file as this save's own until it has its place.
    ::flock(d.fd(), LOCK_EX | LOCK_NB);

    if (!ecrireTout(d.fd(), octets) || (existe && ::fchmod(d.fd(), ancien.st_mode & 07777) != 0)
        || ::fsync(d.fd()) != 0 || ::rename(temporaire.constData(), nomCible.constData()) != 0) {
        const int numero = errno;
        ::unlink(temporaire.constData());
        return echec(numero);
    }
    if (d.fermer() != 0)
        return echec(errno);
    const int numero = synchroniserDossier(dossier);
    return numero == 0 || echec(numero);
}

QString messageEnregistrementImpossible(const QString& chemin, const QString& erreur)
{
    return QStringLiteral("Impossible d'enregistrer %1 :\n%2").arg(QDir::toNativeSeparators(chemin), erreur);
}

EmpreinteFichier empreinteOctets(const QByteArray& octets)
{
    return {octets.size(), QCryptographicHash::hash(octets, QCryptographicHash::Sha256)};
}

EmpreinteFichier empreinteFichier(const QString& chemin)
{
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly))
        return {};
    return empreinteOctets(fichier.readAll());
}
