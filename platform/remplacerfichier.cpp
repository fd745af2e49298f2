#include "platform/remplacerfichier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// Written with the system's own calls, unbuffered: a buffered device can lose
// a failed write and still report the file saved.

namespace {

const QString suffixeTemporaire = QStringLiteral(".partiel");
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

QString nomTemporaire(const QString& nom)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString lettres;
    for (int i = 0; i < lettresAleatoires; ++i)
        lettres += QLatin1Char(alphabet[QRandomGenerator::global()->bounded(int(sizeof alphabet - 1))]);
    return u'.' + nom + u'.' + lettres + suffixeTemporaire;
}

bool estTemporaireDe(const QString& entree, const QString& nom)
{
    const QString debut = u'.' + nom + u'.';
    if (!entree.startsWith(debut) || !entree.endsWith(suffixeTemporaire)
        || entree.size() != debut.size() + lettresAleatoires + suffixeTemporaire.size())
        return false;
    static const QRegularExpression lettres(QStringLiteral("^[A-Za-z0-9]+$"));
    return lettres.match(QStringView(entree).mid(debut.size(), lettresAleatoires)).hasMatch();
}

// Removes what killed saves of this file left: the temporary files that no
// running save holds locked.
void nettoyerTemporaires(const QDir& dossier, const QString& nom)
{
    const QStringList entrees = dossier.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entree : entrees) {
        if (!estTemporaireDe(entree, nom))
            continue;
        const QByteArray chemin = QFile::encodeName(dossier.filePath(entree));
        const Descripteur d(::open(chemin.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
        if (d.fd() >= 0 && ::flock(d.fd(), LOCK_EX | LOCK_NB) == 0)
            ::unlink(chemin.constData());
    }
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
int synchroniserDossier(const QString& dossier)
{
    const Descripteur d(::open(QFile::encodeName(dossier).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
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

    const QFileInfo lien(chemin);
    const QFileInfo cible(lien.exists() ? lien.canonicalFilePath() : lien.absoluteFilePath());
    const QByteArray nomCible = QFile::encodeName(cible.filePath());
    struct stat ancien {};
    const bool existe = ::stat(nomCible.constData(), &ancien) == 0;
    // A file the user may not write is refused: the rename would replace it all the same.
    if (existe && ::access(nomCible.constData(), W_OK) != 0)
        return echec(errno);

    const QDir dossier = cible.absoluteDir();
    nettoyerTemporaires(dossier, cible.fileName());

    QByteArray temporaire;
    int fd = -1;
    do {
        temporaire = QFile::encodeName(dossier.filePath(nomTemporaire(cible.fileName())));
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
    const int numero = synchroniserDossier(dossier.path());
    return numero == 0 || echec(numero);
}

QString messageEnregistrementImpossible(const QString& chemin, const QString& erreur)
{
    return QStringLiteral("Impossible d'enregistrer %1 :\n%2").arg(QDir::toNativeSeparators(chemin), erreur);
}
