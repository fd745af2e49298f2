#include "platform/lirefichier.h"

#include "platform/texte8bits.h"

#include <QFile>
#include <QFileInfo>
#include <QList>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString pasUnFichier = QStringLiteral("ce n'est pas un fichier.");

QString tropGrand(qint64 tailleMax)
{
    return QStringLiteral("il fait plus de %1 octets : aucun fichier de ce genre n'est si grand.").arg(tailleMax);
}

enum class AuDela { Refuser, Ignorer };

// Closes a descriptor when the reader leaves, whatever the way; one handed on is emptied first.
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
int ouvrirFichierOrdinaire(const FichierAtteint& fichier, struct stat& etat, QString& raison)
{
    // The entry looked at without opening it: opening a device may already do
    // something, and a FIFO would hold the open until a writer comes.
    if (fichier.entree() < 0 || ::fstat(fichier.entree(), &etat) != 0) {
        raison = raisonSysteme(fichier.entree() < 0 ? ENOENT : errno);
        return -1;
    }
    if (!S_ISREG(etat.st_mode)) {
        raison = pasUnFichier;
        return -1;
    }
    const int fd = fichier.ouvrir(O_RDONLY | O_NOCTTY);
    if (fd < 0 || ::fstat(fd, &etat) != 0) {
        raison = raisonSysteme(errno);
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    return fd;
}

std::optional<QByteArray> lire(const QString& chemin, qint64 tailleMax, AuDela auDela, QString* raison,
                               struct stat* etatLu)
{
    QString pourquoi;
    const auto echec = [&](const QString& texte) -> std::optional<QByteArray> {
        if (raison)
            *raison = texte;
        return std::nullopt;
    };
    const std::optional<FichierAtteint> fichier = atteindreFichier(chemin, &pourquoi);
    if (!fichier)
        return echec(pourquoi);
    struct stat etat {};
    const int fd = ouvrirFichierOrdinaire(*fichier, etat, pourquoi);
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
    if (etatLu)
        *etatLu = etat;
    return octets;
}

// Whether `groupe` is this user's own: his account's group, of his name, as
// the system's tools give each user, that no other user is of, as a member
// or by his account. The mask of 002 that goes with such a group leaves every
// folder he makes writable by it, and so by him alone.
bool groupeAMoiSeul(gid_t groupe)
{
    const uid_t moi = ::geteuid();
    QByteArray tampon(64 * 1024, '\0');
    passwd compte {};
    passwd* trouve = nullptr;
    if (::getpwuid_r(moi, &compte, tampon.data(), size_t(tampon.size()), &trouve) != 0 || !trouve
        || compte.pw_gid != groupe)
        return false;
    const QByteArray nom(compte.pw_name);
    group entree {};
    group* groupeTrouve = nullptr;
    if (::getgrgid_r(groupe, &entree, tampon.data(), size_t(tampon.size()), &groupeTrouve) != 0 || !groupeTrouve
        || nom != entree.gr_name)
        return false;
    for (char** membre = entree.gr_mem; *membre; ++membre)
        if (nom != *membre)
            return false;
    bool seul = true;
    ::setpwent();
    for (passwd* autre = nullptr; seul && ::getpwent_r(&compte, tampon.data(), size_t(tampon.size()), &autre) == 0;)
        seul = compte.pw_gid != groupe || compte.pw_uid == moi;
    ::endpwent();
    return seul;
}

// Whether a folder (whose state is `dossier`) is one that others may write:
// everyone may, or a group that is not his alone, or it is another user's
// than this one's and the super-user's. A link there is never followed,
// whoever made it or owns the folder: any of them may have put it there, or
// moved there a link made for another use.
bool dossierPartage(const struct stat& dossier)
{
    const uid_t moi = ::geteuid();
    return (dossier.st_mode & S_IWOTH) != 0 || (dossier.st_uid != moi && dossier.st_uid != 0)
           || ((dossier.st_mode & S_IWGRP) != 0 && !groupeAMoiSeul(dossier.st_gid));
}

// Why a link of a folder others may write is not followed, and what to do.
QString lienRefuse(const QByteArray& chemin, const struct stat& lien)
{
    const QString nom = nomCite(QFile::decodeName(chemin));
    if (lien.st_uid == ::geteuid())
        return QStringLiteral("le lien %1 n'est pas suivi : il est à vous, mais dans un dossier où d'autres que vous "
                              "peuvent écrire, qui ont pu l'y déplacer ; mettez à sa place le fichier ou le dossier "
                              "lui-même, ou supprimez-le")
            .arg(nom);
    return QStringLiteral("le lien %1 n'est pas suivi : un autre utilisateur l'a mis dans un dossier où d'autres que "
                          "vous peuvent écrire ; supprimez-le, ou faites-le supprimer")
        .arg(nom);
}

// The rights of this user on a file, judged from its owner, group and bits
// as the system judges them (the super-user may read and write anything, and
// run what anyone may run).
bool droitsPermettent(const struct stat& etat, int mode)
{
    const uid_t moi = ::geteuid();
    if (moi == 0)
        return !(mode & X_OK) || S_ISDIR(etat.st_mode) || (etat.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH));
    int bits = etat.st_mode & S_IRWXO;
    if (etat.st_uid == moi) {
        bits = (etat.st_mode & S_IRWXU) >> 6;
    } else {
        bool duGroupe = etat.st_gid == ::getegid();
        const int nombre = ::getgroups(0, nullptr);
        QList<gid_t> groupes(std::max(nombre, 0));
        if (!duGroupe && nombre > 0 && ::getgroups(nombre, groupes.data()) == nombre)
            duGroupe = groupes.contains(etat.st_gid);
        if (duGroupe)
            bits = (etat.st_mode & S_IRWXG) >> 3;
    }
    return (bits & mode) == mode;
}

// Whether /proc, through which the program judges and opens what it reached, is there.
bool procPresent()
{
    return ::access("/proc/self/fd", F_OK) == 0;
}

// The names of a path, in order; "." and empty ones say nothing.
QList<QByteArray> parties(const QByteArray& chemin)
{
    QList<QByteArray> noms = chemin.split('/');
    noms.removeIf([](const QByteArray& nom) { return nom.isEmpty() || nom == "."; });
    return noms;
}

QByteArray joindre(const QByteArray& dossier, const QByteArray& nom)
{
    if (nom == "..") {
        const qsizetype barre = dossier.lastIndexOf('/');
        return barre > 0 ? dossier.left(barre) : QByteArrayLiteral("/");
    }
    return dossier.endsWith('/') ? dossier + nom : dossier + '/' + nom;
}

} // namespace

FichierAtteint::FichierAtteint(int dossier, QByteArray cheminDossier, QByteArray nom, int entree)
    : dossier_(dossier), cheminDossier_(std::move(cheminDossier)), nom_(std::move(nom)), entree_(entree)
{
}

FichierAtteint FichierAtteint::dans(int dossier, const QByteArray& cheminDossier, const QByteArray& nom)
{
    const int entree = ::openat(dossier, nom.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    const int numero = errno;
    FichierAtteint fichier(::fcntl(dossier, F_DUPFD_CLOEXEC, 0), cheminDossier, nom, entree);
    errno = numero;
    return fichier;
}

FichierAtteint::FichierAtteint(FichierAtteint&& autre) noexcept
    : dossier_(std::exchange(autre.dossier_, -1)), cheminDossier_(std::move(autre.cheminDossier_)),
      nom_(std::move(autre.nom_)), entree_(std::exchange(autre.entree_, -1))
{
}

FichierAtteint& FichierAtteint::operator=(FichierAtteint&& autre) noexcept
{
    std::swap(dossier_, autre.dossier_);
    std::swap(cheminDossier_, autre.cheminDossier_);
    std::swap(nom_, autre.nom_);
    std::swap(entree_, autre.entree_);
    return *this;
}

FichierAtteint::~FichierAtteint()
{
    for (const int fd : {dossier_, entree_})
        if (fd >= 0)
            ::close(fd);
}

QByteArray FichierAtteint::chemin() const
{
    return joindre(cheminDossier_, nom_);
}

int FichierAtteint::ouvrir(int options) const
{
    if (entree_ < 0) {
        errno = ENOENT;
        return -1;
    }
    // Whatever stands at its name now.
    const int fd = ::open(cheminPropre().constData(), options | O_CLOEXEC);
    if (fd >= 0 || errno != ENOENT || procPresent())
        return fd;
    // Without /proc: the name again, without following a link, and only while
    // it is still the same file.
    const int parNom = ::openat(dossier_, nom_.constData(), options | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat vu {}, ouvert {};
    if (parNom >= 0 && ::fstat(entree_, &vu) == 0 && ::fstat(parNom, &ouvert) == 0 && vu.st_dev == ouvert.st_dev
        && vu.st_ino == ouvert.st_ino) {
        if (!(options & O_NONBLOCK))
            ::fcntl(parNom, F_SETFL, ::fcntl(parNom, F_GETFL) & ~O_NONBLOCK);
        return parNom;
    }
    if (parNom >= 0) {
        ::close(parNom);
        errno = ENOENT;
    }
    return -1;
}

bool FichierAtteint::permet(int mode) const
{
    if (entree_ < 0) {
        errno = ENOENT;
        return false;
    }
    if (::access(cheminPropre().constData(), mode) == 0)
        return true;
    if (errno != ENOENT || procPresent())
        return false;
    // Without /proc (a chroot, a container): from the file's owner, group and bits.
    struct stat etat {};
    if (::fstat(entree_, &etat) != 0)
        return false;
    if (droitsPermettent(etat, mode))
        return true;
    errno = EACCES;
    return false;
}

QByteArray FichierAtteint::cheminPropre() const
{
    return "/proc/self/fd/" + QByteArray::number(entree_);
}

std::optional<FichierAtteint> atteindreFichier(const QString& chemin, QString* raison, DernierLien dernier)
{
    const auto echec = [raison](const QString& texte) -> std::optional<FichierAtteint> {
        if (raison)
            *raison = texte;
        return std::nullopt;
    };
    QList<QByteArray> reste = parties(QFile::encodeName(QFileInfo(chemin).absoluteFilePath()));
    Fermeture dossier{::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC)};
    QByteArray cheminDossier = QByteArrayLiteral("/");
    if (dossier.fd < 0)
        return echec(raisonSysteme(errno));
    // As many links as the system itself follows in one path.
    int sauts = 0;
    while (!reste.isEmpty()) {
        const QByteArray nom = reste.takeFirst();
        const bool fin = reste.isEmpty();
        Fermeture entree{::openat(dossier.fd, nom.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC)};
        struct stat etat {};
        if (entree.fd < 0 && errno == ENOENT && fin)
            return FichierAtteint(std::exchange(dossier.fd, -1), cheminDossier, nom, -1);
        if (entree.fd < 0 || ::fstat(entree.fd, &etat) != 0)
            return echec(raisonSysteme(errno));
        if (S_ISLNK(etat.st_mode) && !(fin && dernier == DernierLien::Garde)) {
            // Its owner and its target read from the entry opened, its
            // folder's state from the folder's own descriptor.
            struct stat parent {};
            if (::fstat(dossier.fd, &parent) != 0)
                return echec(raisonSysteme(errno));
            if (dossierPartage(parent))
                return echec(lienRefuse(joindre(cheminDossier, nom), etat));
            if (++sauts > 40)
                return echec(raisonSysteme(ELOOP));
            QByteArray cible(PATH_MAX, '\0');
            const ssize_t n = ::readlinkat(entree.fd, "", cible.data(), size_t(cible.size()));
            if (n < 0)
                return echec(raisonSysteme(errno));
            cible.truncate(n);
            reste = parties(cible) + reste;
            if (cible.startsWith('/')) {
                ::close(std::exchange(dossier.fd, ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC)));
                cheminDossier = QByteArrayLiteral("/");
                if (dossier.fd < 0)
                    return echec(raisonSysteme(errno));
            }
            continue;
        }
        if (fin)
            return FichierAtteint(std::exchange(dossier.fd, -1), cheminDossier, nom, std::exchange(entree.fd, -1));
        if (!S_ISDIR(etat.st_mode))
            return echec(raisonSysteme(ENOTDIR));
        ::close(std::exchange(dossier.fd, std::exchange(entree.fd, -1)));
        cheminDossier = joindre(cheminDossier, nom);
    }
    // The root folder itself, which is no file.
    return echec(raisonSysteme(EISDIR));
}

QList<QByteArray> entreesDossier(int dossier)
{
    QList<QByteArray> noms;
    const int lecture = ::openat(dossier, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* flux = lecture >= 0 ? ::fdopendir(lecture) : nullptr;
    if (!flux) {
        if (lecture >= 0)
            ::close(lecture);
        return noms;
    }
    while (const dirent* entree = ::readdir(flux)) {
        const QByteArray nom(entree->d_name);
        if (nom != "." && nom != "..")
            noms << nom;
    }
    ::closedir(flux);
    return noms;
}

std::optional<QByteArray> lireFichier(const QString& chemin, qint64 tailleMax, QString* raison, struct stat* etat)
{
    return lire(chemin, tailleMax, AuDela::Refuser, raison, etat);
}

std::optional<QByteArray> lireDebutFichier(const QString& chemin, qint64 longueur, QString* raison, struct stat* etat)
{
    return lire(chemin, longueur, AuDela::Ignorer, raison, etat);
}

std::optional<struct stat> etatAtteint(const QString& chemin, DernierLien dernier)
{
    const std::optional<FichierAtteint> atteint = atteindreFichier(chemin, nullptr, dernier);
    struct stat etat {};
    if (!atteint || atteint->entree() < 0 || ::fstat(atteint->entree(), &etat) != 0)
        return std::nullopt;
    return etat;
}

bool ecritParMoiSeul(const struct stat& etat)
{
    return S_ISREG(etat.st_mode) && etat.st_uid == ::geteuid() && etat.st_nlink == 1
           && (etat.st_mode & S_IWOTH) == 0 && ((etat.st_mode & S_IWGRP) == 0 || groupeAMoiSeul(etat.st_gid));
}

QString nomCompte(uid_t compte)
{
    QByteArray tampon(64 * 1024, '\0');
    passwd entree {};
    passwd* trouve = nullptr;
    if (::getpwuid_r(compte, &entree, tampon.data(), size_t(tampon.size()), &trouve) == 0 && trouve
        && *trouve->pw_name)
        return QString::fromLocal8Bit(trouve->pw_name);
    return QString::number(compte);
}

QString raisonSysteme(int numero)
{
    return QString::fromLocal8Bit(std::strerror(numero));
}

QString messageOuvertureImpossible(const QString& chemin, const QString& raison)
{
    return QStringLiteral("Impossible d'ouvrir %1 :\n%2").arg(nomCite(chemin), raison);
}
