#include "platform/equipage.h"

#include "platform/dossierdata.h"
#include "platform/fichierverrou.h"
#include "platform/lirefichier.h"
#include "platform/programme.h"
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

// Whether a folder shares its new entries with its group: that group may
// write it, and it is not sticky (in a folder whose entries only their owner
// may replace, /tmp, nothing is shared).
bool dossierDeGroupe(const struct stat& dossier)
{
    return (dossier.st_mode & S_IWGRP) && !(dossier.st_mode & S_ISVTX);
}

// The permission bits that partagerAvecGroupe gives an entry of those bits.
mode_t droitsPartages(mode_t droits, const struct stat& dossier)
{
    droits &= 07777;
    if (!dossierDeGroupe(dossier))
        return droits;
    return droits | (((droits & S_IRWXU) >> 3) & dossier.st_mode & S_IRWXG);
}

// Whether the file `nom` of the folder whose state is `dossier` is one of the
// program's own, which a crew shares: any file of its data folder, and its
// settings.
bool fichierDuProgramme(const struct stat& dossier, const QByteArray& nom)
{
    if (estDossierData(dossier))
        return true;
    const QFileInfo reglages(fichierReglages());
    if (nom != QFile::encodeName(reglages.fileName()))
        return false;
    const std::optional<struct stat> etat = etatAtteint(reglages.absolutePath());
    return etat && etat->st_dev == dossier.st_dev && etat->st_ino == dossier.st_ino;
}

// The user's mask of the permissions of new files. Read where the system
// tells it, rather than set and set back: a file made meanwhile would get
// the wrong one.
mode_t masqueCreation()
{
    QFile etat(QStringLiteral("/proc/self/status"));
    if (etat.open(QIODevice::ReadOnly)) {
        for (const QByteArray& ligne : etat.read(64 * 1024).split('\n')) {
            if (!ligne.startsWith("Umask:"))
                continue;
            bool lu = false;
            const uint masque = ligne.mid(6).trimmed().toUInt(&lu, 8);
            if (lu && masque <= 0777)
                return mode_t(masque);
        }
    }
    const mode_t masque = ::umask(022);
    ::umask(masque);
    return masque;
}

// An ordinary file: see Ecriture. The file was made with its author's rights alone.
bool donnerDroitsOrdinaires(int fd, const struct stat* ancien, const struct stat& parent, const QByteArray& nom)
{
    struct stat fichier {};
    if (::fstat(fd, &fichier) != 0)
        return false;
    if (ancien) {
        donnerGroupe(fd, fichier, ancien->st_gid);
        return ::fchmod(fd, droitsDans(parent, ancien->st_mode & 07777)) == 0;
    }
    // What the mask would have given it.
    const mode_t droits = droitsDans(parent, 0666 & ~masqueCreation());
    if (::fchmod(fd, droits) != 0)
        return false;
    fichier.st_mode = (fichier.st_mode & ~mode_t(07777)) | droits;
    if (!fichierDuProgramme(parent, nom))
        return true;
    return partagerAvecGroupe(fd, fichier, parent);
}

// A working file gets the rights of a new file of the program's, its
// author's and its group's right to read, no more: nobody else may write it,
// whatever the one it replaces had, and nobody outside its group may read it.
// Its group reads it only when those who may read the logbook it stands for
// include it.
bool donnerDroitsDeTravail(int fd, const struct stat& parent, const QByteArray& nom, const LecteursPermis* lecteurs)
{
    struct stat fichier {};
    if (::fstat(fd, &fichier) != 0)
        return false;
    mode_t droits = 0666 & ~masqueCreation();
    if (fichierDuProgramme(parent, nom) && dossierDeGroupe(parent) && donnerGroupe(fd, fichier, parent.st_gid)) {
        droits = droitsPartages(droits, parent);
        fichier.st_gid = parent.st_gid;
    }
    droits &= S_IRUSR | S_IWUSR | S_IRGRP;
    if (lecteurs && !lecteurs->groupe(fichier.st_gid))
        droits &= ~mode_t(S_IRGRP);
    return droits == (fichier.st_mode & 07777) || ::fchmod(fd, droits) == 0;
}

// The crew's file: its author and the crew, nobody else.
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

} // namespace

LecteursPermis LecteursPermis::de(const QString& chemin)
{
    LecteursPermis lecteurs;
    const QString fichier = QFileInfo(chemin).canonicalFilePath();
    struct stat etat {};
    if (fichier.isEmpty() || ::stat(QFile::encodeName(fichier).constData(), &etat) != 0) {
        lecteurs.personne_ = true;
        return lecteurs;
    }
    lecteurs.barrieres_.append({etat.st_mode, etat.st_gid, S_IRGRP, S_IROTH});
    // Each folder on the way lets through those who may search it.
    for (QString dossier = QFileInfo(fichier).path();; dossier = QFileInfo(dossier).path()) {
        if (::stat(QFile::encodeName(dossier).constData(), &etat) != 0) {
            lecteurs.personne_ = true;
            break;
        }
        lecteurs.barrieres_.append({etat.st_mode, etat.st_gid, S_IXGRP, S_IXOTH});
        if (QFileInfo(dossier).isRoot())
            break;
    }
    return lecteurs;
}

LecteursPermis LecteursPermis::et(const LecteursPermis& autres) const
{
    LecteursPermis tous = *this;
    tous.barrieres_ += autres.barrieres_;
    tous.personne_ = personne_ || autres.personne_;
    return tous;
}

bool LecteursPermis::groupe(gid_t groupe) const
{
    if (personne_)
        return false;
    for (const Barriere& b : barrieres_)
        if (!(b.droits & (b.groupe == groupe ? b.pourGroupe : b.pourAutres)))
            return false;
    return true;
}

bool plusLisibleQue(const QString& chemin, const LecteursPermis& lecteurs)
{
    const std::optional<struct stat> etat = etatAtteint(chemin, DernierLien::Garde);
    return etat && ((etat->st_mode & S_IROTH) || ((etat->st_mode & S_IRGRP) && !lecteurs.groupe(etat->st_gid)));
}

bool donnerDroits(int fd, Ecriture ecriture, const struct stat* ancien, const FichierAtteint& cible,
                  const LecteursPermis* lecteurs)
{
    struct stat parent {}, fichier {};
    if (::fstat(cible.dossier(), &parent) != 0)
        return false;
    switch (ecriture) {
    case Ecriture::Ordinaire: return donnerDroitsOrdinaires(fd, ancien, parent, cible.nom());
    case Ecriture::DeTravail: return donnerDroitsDeTravail(fd, parent, cible.nom(), lecteurs);
    case Ecriture::DeLEquipage: return ::fstat(fd, &fichier) == 0 && donnerDroitsEquipage(fd, fichier, parent);
    }
    return false;
}

std::optional<struct stat> gardeVerrou(Ecriture ecriture, const struct stat* fichier, const struct stat& dossier)
{
    std::optional<struct stat> garde;
    if (fichier)
        garde = *fichier;
    switch (ecriture) {
    case Ecriture::Ordinaire:
        break;
    // Its bits and group as the folder would share them, so that each member
    // of a crew may take it in turn, though none may write the file he did
    // not write.
    case Ecriture::DeTravail:
        if (garde && dossierDeGroupe(dossier)) {
            garde->st_mode = (garde->st_mode & ~mode_t(07777)) | droitsPartages(garde->st_mode, dossier);
            garde->st_gid = dossier.st_gid;
        }
        break;
    // The crew's, whoever made the file, and before it is made.
    case Ecriture::DeLEquipage:
        garde.emplace();
        garde->st_mode = S_IFREG | droitsEquipage(dossier);
        garde->st_gid = dossier.st_gid;
        break;
    }
    return garde;
}

Pose pose(Ecriture ecriture, const FichierAtteint& fichier, const struct stat& etat, const struct stat& dossier,
          QString* raison)
{
    // In a folder where each one replaces only his own files (sticky), only
    // the file's owner, the folder's and the super-user may replace it.
    const uid_t moi = ::geteuid();
    const bool remplacable =
        !(dossier.st_mode & S_ISVTX) || moi == 0 || etat.st_uid == moi || dossier.st_uid == moi;
    if (ecriture == Ecriture::DeTravail || (ecriture == Ecriture::DeLEquipage && remplacable))
        return Pose::Remplacer;
    if (fichier.permet(W_OK))
        return ecriture == Ecriture::DeLEquipage ? Pose::EcrireDessus : Pose::Remplacer;
    if (raison)
        *raison = ecriture == Ecriture::DeLEquipage && errno == EACCES
                      ? QStringLiteral("il est à %1, qui ne le laisse pas à l'équipage, dans un dossier où chacun ne "
                                       "peut remplacer que ses propres fichiers ; le prochain démarrage de %2 par %1 "
                                       "le rendra à l'équipage")
                            .arg(proprietaire(etat), nomProgramme())
                      : raisonSysteme(errno);
    return Pose::Refuser;
}

bool donnerGroupe(int fd, const struct stat& etat, gid_t groupe)
{
    return etat.st_gid == groupe || ::fchown(fd, uid_t(-1), groupe) == 0;
}

bool partagerAvecGroupe(int fd, const struct stat& etat, const struct stat& dossier)
{
    if (!dossierDeGroupe(dossier) || !donnerGroupe(fd, etat, dossier.st_gid))
        return true;
    const mode_t droits = etat.st_mode & 07777;
    const mode_t partages = droitsPartages(droits, dossier);
    return partages == droits || ::fchmod(fd, partages) == 0;
}

bool estDossierData(const struct stat& dossier)
{
    const std::optional<struct stat> data = etatAtteint(dossierData());
    return data && data->st_dev == dossier.st_dev && data->st_ino == dossier.st_ino;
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
        tenant_ = tenantVerrou(fd);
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

QString RelaisEquipage::raison(int numero, const QByteArray& cheminDossier, const QByteArray& nom) const
{
    const QString relais = nomFichierVerrou(cheminDossier + '/' + nomRelais(nom));
    if (numero == EWOULDBLOCK)
        return QStringLiteral("%1 tient le fichier %2, par lequel passe l'enregistrement : un autre programme est "
                              "peut-être en train de l'enregistrer")
            .arg(tenant_, relais);
    return QStringLiteral("le fichier %1, par lequel passe l'enregistrement, ne peut pas être pris : %2")
        .arg(relais, numero == pasUnFichierVerrou ? raisonPasUnFichier() : raisonSysteme(numero));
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
