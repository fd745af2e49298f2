#include "platform/equipage.h"

#include "platform/dossierdata.h"
#include "platform/fichierverrou.h"
#include "platform/lirefichier.h"
#include "platform/services.h"
#include "platform/texte8bits.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QtEndian>

#include <cerrno>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// A relay holds records one after the other: the length of a content (8
// bytes, little-endian), the content, and the SHA-256 of both. A record cut
// short by a killed save does not check, and the one before it stands.
constexpr qsizetype tailleLongueur = 8;
constexpr qsizetype tailleCondense = 32;
// Far past what any relay holds: a content of each save killed since the last one that ended.
constexpr qint64 tailleRelaisMax = 1024 * 1024;

QByteArray nomRelais(const QByteArray& nom)
{
    return '.' + nom + ".relais";
}

QByteArray enregistrementRelais(const QByteArray& octets)
{
    QByteArray enregistrement(tailleLongueur, '\0');
    qToLittleEndian<qint64>(octets.size(), enregistrement.data());
    enregistrement += octets;
    return enregistrement + QCryptographicHash::hash(enregistrement, QCryptographicHash::Sha256);
}

// The last content a relay holds whole; nothing when it holds none. `fin`
// receives where its whole records end.
std::optional<QByteArray> dernierContenu(const QByteArray& relais, qsizetype* fin = nullptr)
{
    std::optional<QByteArray> dernier;
    qsizetype debut = 0;
    const auto finir = qScopeGuard([&] {
        if (fin)
            *fin = debut;
    });
    while (relais.size() - debut >= tailleLongueur + tailleCondense) {
        const qint64 longueur = qFromLittleEndian<qint64>(relais.constData() + debut);
        if (longueur < 0 || longueur > relais.size() - debut - tailleLongueur - tailleCondense)
            break;
        const qsizetype contenu = debut + tailleLongueur + qsizetype(longueur);
        if (QCryptographicHash::hash(relais.mid(debut, contenu - debut), QCryptographicHash::Sha256)
            != relais.mid(contenu, tailleCondense))
            break;
        dernier = relais.mid(debut + tailleLongueur, qsizetype(longueur));
        debut = contenu + tailleCondense;
    }
    return dernier;
}

// Takes the lock of the relay open as `fd`, waiting as long as a save of a
// few bytes may take; false when another holds it still.
bool verrouillerRelais(int fd, int operation)
{
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (::flock(fd, operation | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR)
            // A file system that keeps no locks has nothing to tell.
            return systemeSansVerrous(errno);
        if (std::chrono::steady_clock::now() >= limite)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// What the relay open as `fd` holds, read from its start.
std::optional<QByteArray> lireRelais(int fd)
{
    QByteArray octets;
    QByteArray tampon(64 * 1024, '\0');
    for (;;) {
        const ssize_t n = ::pread(fd, tampon.data(), size_t(tampon.size()), octets.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0 || octets.size() + n > tailleRelaisMax)
            break;
        octets.append(tampon.constData(), n);
    }
    return octets;
}

// Writes all of `octets` at that place of the file open as `fd`: false with errno.
bool ecrireA(int fd, const QByteArray& octets, off_t position)
{
    const char* p = octets.constData();
    qsizetype reste = octets.size();
    while (reste > 0) {
        const ssize_t n = ::pwrite(fd, p, size_t(reste), position);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        p += n;
        reste -= n;
        position += n;
    }
    return true;
}

// The member whose file it is, as messages name him.
QString proprietaire(const struct stat& fichier)
{
    return QStringLiteral("l'utilisateur %1").arg(texteCite(nomCompte(fichier.st_uid)));
}

} // namespace

bool estDossierData(const struct stat& dossier)
{
    const std::optional<FichierAtteint> data = atteindreFichier(dossierData(), nullptr);
    struct stat etat {};
    return data && data->entree() >= 0 && ::fstat(data->entree(), &etat) == 0 && etat.st_dev == dossier.st_dev
           && etat.st_ino == dossier.st_ino;
}

mode_t droitsDans(const struct stat& dossier, mode_t droits)
{
    return estDossierData(dossier) ? droits & ~mode_t(S_IRWXO) : droits;
}

bool fermerAuxEtrangers(int fd, struct stat& etat)
{
    if (etat.st_uid != ::geteuid() || !(etat.st_mode & S_IRWXO))
        return true;
    if (::fchmod(fd, etat.st_mode & 07777 & ~mode_t(S_IRWXO)) != 0)
        return false;
    etat.st_mode &= ~mode_t(S_IRWXO);
    return true;
}

mode_t droitsEquipage(const struct stat& dossier)
{
    return S_IRUSR | S_IWUSR | ((dossier.st_mode & S_IWGRP) ? S_IRGRP | S_IWGRP : 0);
}

bool donnerDroitsEquipage(int fd, const struct stat& fichier, const struct stat& dossier)
{
    mode_t droits = droitsEquipage(dossier);
    // A group he may not give it is no crew of his.
    if (!donnerGroupe(fd, fichier, dossier.st_gid))
        droits &= ~mode_t(S_IRWXG);
    return (fichier.st_mode & 07777) == droits || ::fchmod(fd, droits) == 0;
}

bool remplacementPermis(const struct stat& dossier, const struct stat& fichier)
{
    const uid_t moi = ::geteuid();
    return !(dossier.st_mode & S_ISVTX) || moi == 0 || fichier.st_uid == moi || dossier.st_uid == moi;
}

QString raisonFichierEquipageFerme(const struct stat& fichier)
{
    return QStringLiteral("il est à %1, qui ne le laisse pas à l'équipage, dans un dossier où chacun ne peut "
                          "remplacer que ses propres fichiers ; le prochain démarrage de %2 par %1 le rendra à "
                          "l'équipage")
        .arg(proprietaire(fichier), nomProgramme());
}

RelaisEquipage::~RelaisEquipage()
{
    if (fd_ >= 0)
        ::close(fd_);
}

int RelaisEquipage::preparer(int dossier, const QByteArray& nom, const struct stat& etatDossier, bool creer)
{
    const QByteArray relais = nomRelais(nom);
    const FichierAtteint entree = FichierAtteint::dans(dossier, {}, relais);
    if (entree.entree() < 0 && errno != ENOENT)
        return errno;
    int fd = -1;
    if (entree.entree() >= 0) {
        struct stat etat {};
        if (::fstat(entree.entree(), &etat) != 0)
            return errno;
        if (!S_ISREG(etat.st_mode))
            return creer ? pasUnFichierVerrou : 0;
        // Empty, it holds nothing that a save which replaces the file must follow.
        if (!creer && etat.st_size == 0)
            return 0;
        fd = entree.ouvrir(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        // One that cannot be written, nor read, holds nothing any reader takes.
        if (fd < 0 && !creer && !entree.permet(R_OK))
            return 0;
    } else if (creer) {
        fd = ::openat(dossier, relais.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        struct stat etat {};
        if (fd >= 0 && (::fstat(fd, &etat) != 0 || !donnerDroitsEquipage(fd, etat, etatDossier))) {
            const int numero = errno;
            ::close(fd);
            ::unlinkat(dossier, relais.constData(), 0);
            return numero;
        }
    } else {
        return 0;
    }
    if (fd < 0)
        return errno;
    if (!verrouillerRelais(fd, LOCK_EX)) {
        ::close(fd);
        return EWOULDBLOCK;
    }
    fd_ = fd;
    return 0;
}

bool RelaisEquipage::ajouter(const QByteArray& octets)
{
    // After the last whole record: what a killed save cut short there is no content.
    const std::optional<QByteArray> relais = lireRelais(fd_);
    if (!relais)
        return false;
    qsizetype fin = 0;
    dernierContenu(*relais, &fin);
    if (::ftruncate(fd_, fin) != 0)
        return false;
    avant_ = fin;
    return ecrireA(fd_, enregistrementRelais(octets), fin) && ::fsync(fd_) == 0;
}

void RelaisEquipage::vider()
{
    if (fd_ >= 0 && ::ftruncate(fd_, 0) == 0)
        ::fsync(fd_);
}

void RelaisEquipage::retirer()
{
    if (fd_ >= 0 && ::ftruncate(fd_, avant_) == 0)
        ::fsync(fd_);
}

bool ecrireEnPlace(int fd, const QByteArray& octets)
{
    return ecrireA(fd, octets, 0) && ::ftruncate(fd, octets.size()) == 0 && ::fsync(fd) == 0;
}

std::optional<QByteArray> lireDebutFichierEquipage(const QString& chemin, qint64 longueur, QString* raison)
{
    const QFileInfo info(chemin);
    const QString relais = info.dir().filePath(QFile::decodeName(nomRelais(QFile::encodeName(info.fileName()))));
    // Held shared, no save writes the file over meanwhile.
    int fd = -1;
    if (const std::optional<FichierAtteint> entree = atteindreFichier(relais, nullptr);
        entree && entree->entree() >= 0) {
        struct stat etat {};
        if (::fstat(entree->entree(), &etat) == 0 && S_ISREG(etat.st_mode))
            fd = entree->ouvrir(O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    }
    const auto fermer = qScopeGuard([fd] {
        if (fd >= 0)
            ::close(fd);
    });
    if (fd >= 0) {
        verrouillerRelais(fd, LOCK_SH);
        if (const std::optional<QByteArray> octets = lireRelais(fd))
            if (const std::optional<QByteArray> contenu = dernierContenu(*octets))
                return contenu->left(qsizetype(longueur));
    }
    QString pourquoi;
    struct stat etat {};
    std::optional<QByteArray> octets = lireDebutFichier(chemin, longueur, &pourquoi, &etat);
    if (!octets) {
        // Kept to himself by another member: he is named, and how it ends.
        const std::optional<FichierAtteint> fichier = atteindreFichier(chemin, nullptr);
        struct stat sien {};
        if (fichier && fichier->entree() >= 0 && ::fstat(fichier->entree(), &sien) == 0 && S_ISREG(sien.st_mode)
            && sien.st_uid != ::geteuid() && !fichier->permet(R_OK) && errno == EACCES)
            pourquoi = QStringLiteral("il est à %1, qui ne le laisse pas lire par l'équipage ; le prochain démarrage "
                                      "de %2 par %1 le rendra à l'équipage")
                           .arg(proprietaire(sien), nomProgramme());
        if (raison)
            *raison = pourquoi;
        return std::nullopt;
    }
    // His own, it gets the crew's rights, whatever made it otherwise.
    if (etat.st_uid == ::geteuid()) {
        const std::optional<FichierAtteint> fichier = atteindreFichier(chemin, nullptr);
        struct stat dossier {}, enPlace {};
        if (fichier && fichier->entree() >= 0 && ::fstat(fichier->dossier(), &dossier) == 0
            && ::fstat(fichier->entree(), &enPlace) == 0 && enPlace.st_ino == etat.st_ino
            && enPlace.st_dev == etat.st_dev) {
            const int ouvert = fichier->ouvrir(O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
            if (ouvert >= 0) {
                donnerDroitsEquipage(ouvert, enPlace, dossier);
                ::close(ouvert);
            }
        }
    }
    return octets;
}
