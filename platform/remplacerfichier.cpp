#include "platform/remplacerfichier.h"

#include "platform/dossierdata.h"
#include "platform/equipage.h"
#include "platform/fichierverrou.h"
#include "platform/lirefichier.h"
#include "platform/programme.h"
#include "platform/texte8bits.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QCursor>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QSet>

#include <cctype>
#include <chrono>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// Written with the system's own calls, unbuffered: a buffered device can lose
// a failed write and still report the file saved.

namespace {

const QByteArray suffixeTemporaire = QByteArrayLiteral(".partiel");
constexpr int lettresAleatoires = 6;

// Closes the descriptor when the save leaves, whatever the way.
class Descripteur
{
public:
    explicit Descripteur(int fd = -1) : fd_(fd) {}
    ~Descripteur() { fermer(); }
    Descripteur(const Descripteur&) = delete;
    Descripteur& operator=(const Descripteur&) = delete;
    int fd() const { return fd_; }
    // Holds `fd` in place of the one it held.
    void tenir(int fd)
    {
        fermer();
        fd_ = fd;
    }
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

// Removes what killed saves of this file left in the folder open as
// `dossier`: the temporary files that no running save holds locked. One is
// removed only while locked here and still in its place.
void nettoyerTemporaires(int dossier, const QByteArray& racine)
{
    for (const QByteArray& nom : entreesDossier(dossier)) {
        if (!estTemporaireDe(nom, racine))
            continue;
        // Without waiting on a FIFO of that name; open for writing, as some
        // network file systems lock nothing else.
        const Descripteur d(::openat(dossier, nom.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
        struct stat ouvert {}, enPlace {};
        if (d.fd() >= 0 && ::flock(d.fd(), LOCK_EX | LOCK_NB) == 0 && ::fstat(d.fd(), &ouvert) == 0
            && S_ISREG(ouvert.st_mode) && ::fstatat(dossier, nom.constData(), &enPlace, AT_SYMLINK_NOFOLLOW) == 0
            && enPlace.st_dev == ouvert.st_dev && enPlace.st_ino == ouvert.st_ino)
            ::unlinkat(dossier, nom.constData(), 0);
    }
}

// A new temporary file of this save, locked before anything else may take
// it: a clean-up of another save that took it first, between its making and
// the lock, removes it, and another is made. Made for its author alone, as
// mkstemp makes it: whoever opened it before it got its rights would keep his
// descriptor, and read all that is written after.
int creerTemporaire(int dossier, const QByteArray& racine, QByteArray& temporaire)
{
    for (;;) {
        temporaire = nomTemporaire(racine);
        const int fd =
            ::openat(dossier, temporaire.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        // A file system without locks has nothing to tell.
        const bool pris = ::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
        struct stat etat {};
        if (pris && ::fstat(fd, &etat) == 0 && etat.st_nlink > 0)
            return fd;
        ::close(fd);
    }
}

// How long a save waits for another save of the same file to end before it
// gives up and says so: far past any save, short of a program that hangs.
constexpr std::chrono::seconds attenteVerrouMax{10};
// A working file is written at each point typed: it waits once, shortly, for
// a lock another process holds, and no more while that lock stays held, so
// that typing never waits.
constexpr std::chrono::seconds attenteVerrouDeTravail{2};

// The lock files of working files found held all the time allowed, by path.
QSet<QByteArray>& verrousTenusDeTravail()
{
    static QSet<QByteArray> tenus;
    return tenus;
}

// The wait cursor, from the first moment a save waits for another one to its end.
class CurseurAttente
{
public:
    ~CurseurAttente()
    {
        if (montre_)
            QGuiApplication::restoreOverrideCursor();
    }
    void montrer()
    {
        if (montre_ || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            return;
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        montre_ = true;
    }

private:
    bool montre_ = false;
};

// The lock of one file's saves: ".<name>.verrou" beside it, made when missing,
// locked, and removed by the save that holds it. A save that waited for it
// may find it removed and takes the one in place.
class Verrou
{
public:
    ~Verrou()
    {
        struct stat etat {};
        // A lock file holds nothing: a file of that name with bytes is someone's.
        if (fd_ >= 0 && ::fstat(fd_, &etat) == 0 && etat.st_size == 0)
            ::unlinkat(dossier_.fd(), nom_.constData(), 0);
        if (fd_ >= 0)
            ::close(fd_);
    }

    // The system's error number, 0 when held (or on a file system without
    // locks). EWOULDBLOCK: another save held it all the time allowed. A lock
    // file of this user gets the bits and group of what it `garde`.
    int prendre(int dossier, const QByteArray& nom, const struct stat* garde,
                std::chrono::milliseconds attente = attenteVerrouMax)
    {
        const auto limite = std::chrono::steady_clock::now() + attente;
        CurseurAttente curseur;
        const auto attendre = [&] {
            if (std::chrono::steady_clock::now() >= limite)
                return false;
            curseur.montrer();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return true;
        };
        for (;;) {
            bool lectureSeule = false;
            const int fd = ouvrirFichierVerrou(dossier, nom, garde, &lectureSeule);
            if (fd < 0) {
                const int numero = errno;
                // Made by another user's save that lets nobody else open it:
                // held until that save removes it. Gone already, in a folder
                // that takes new files: that save removed it since it was
                // found, and it is looked at again.
                struct stat etat {};
                const bool present = ::fstatat(dossier, nom.constData(), &etat, AT_SYMLINK_NOFOLLOW) == 0;
                const bool verrouTenu =
                    numero == EACCES
                    && (present ? S_ISREG(etat.st_mode) : ::faccessat(dossier, ".", W_OK | X_OK, 0) == 0);
                if (verrouTenu && attendre())
                    continue;
                // Nothing there: the folder is at fault, as it is for the file.
                // Still there after the wait: named, to be removed if stale.
                enCause_ = present;
                return numero;
            }
            int numero = 0;
            while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
                numero = errno;
                if ((numero != EWOULDBLOCK && numero != EINTR) || !attendre())
                    break;
                numero = 0;
            }
            if (numero != 0) {
                if (numero == EWOULDBLOCK || numero == EINTR)
                    tenant_ = tenantVerrou(fd);
                ::close(fd);
                if (systemeSansVerrous(numero)) {
                    // Nobody can hold it there: the save goes on as before.
                    ::unlinkat(dossier, nom.constData(), 0);
                    return 0;
                }
                // Another user's, which a network file system locks only
                // open for writing: as one that cannot be opened at all.
                if (lectureSeule && numero != EWOULDBLOCK && numero != EINTR) {
                    if (attendre())
                        continue;
                    numero = EACCES;
                }
                // Another program may hold it: left in place.
                enCause_ = true;
                return numero == EINTR ? EWOULDBLOCK : numero;
            }
            struct stat tenu {}, enPlace {};
            if (::fstat(fd, &tenu) == 0 && ::fstatat(dossier, nom.constData(), &enPlace, AT_SYMLINK_NOFOLLOW) == 0
                && tenu.st_dev == enPlace.st_dev && tenu.st_ino == enPlace.st_ino) {
                fd_ = fd;
                dossier_.tenir(::dup(dossier));
                nom_ = nom;
                return 0;
            }
            ::close(fd);
        }
    }

    // Whether what failed is the lock file itself, rather than its folder.
    bool enCause() const { return enCause_; }
    // Who held it all the time allowed.
    const QString& tenant() const { return tenant_; }

private:
    QString tenant_;
    Descripteur dossier_;
    QByteArray nom_;
    int fd_ = -1;
    bool enCause_ = false;
};

// Why the lock could not be taken, naming the lock file when it is at fault
// or held: the file saved is not.
QString raisonVerrou(int numero, const Verrou& verrou, const QByteArray& chemin)
{
    if (numero == EWOULDBLOCK)
        return QStringLiteral("%1 tient son fichier de verrou %2 : un autre programme est peut-être en train de "
                              "l'enregistrer")
            .arg(verrou.tenant(), nomFichierVerrou(chemin));
    if (!verrou.enCause())
        return raisonSysteme(numero);
    return raisonFichierVerrou(chemin, numero);
}

// The rename is durable only once the folder itself is on the disk. The
// system's error number, 0 when done.
int synchroniserDossier(int dossier)
{
    const Descripteur d(::openat(dossier, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (d.fd() < 0)
        return errno;
    // A file system that cannot sync a folder says so with EINVAL: nothing more to do there.
    return ::fsync(d.fd()) == 0 || errno == EINVAL ? 0 : errno;
}

FichierTrouve trouve(const struct stat& etat)
{
    return {qint64(etat.st_dev),
            qint64(etat.st_ino),
            qint64(etat.st_size),
            qint64(etat.st_mtim.tv_sec) * 1'000'000'000 + etat.st_mtim.tv_nsec,
            qint64(etat.st_ctim.tv_sec) * 1'000'000'000 + etat.st_ctim.tv_nsec};
}

// What a save asks of the file it replaces; a save without it replaces any file.
struct Attente
{
    const EmpreinteFichier& lu;
    const std::optional<FichierTrouve>& accepte;
};

// Whether the file in place (open as `fichier`, its state `etat`) is still
// what the save expects: Fait when it may be replaced. Never waits, and reads
// no more than the bytes expected.
Remplacement comparer(const FichierAtteint& fichier, const struct stat& etat, const Attente& attente,
                      FichierTrouve* vu, int* numero)
{
    if (vu)
        *vu = trouve(etat);
    if (attente.accepte && *attente.accepte == trouve(etat))
        return Remplacement::Fait;
    if (etat.st_size != attente.lu.taille)
        return Remplacement::Change;
    // A file that cannot be read may hold anything: changed.
    const Descripteur d(fichier.ouvrir(O_RDONLY | O_NONBLOCK | O_NOCTTY));
    if (d.fd() < 0)
        return Remplacement::Change;
    QCryptographicHash condense(QCryptographicHash::Sha256);
    QByteArray tampon(64 * 1024, '\0');
    qint64 lus = 0;
    for (;;) {
        const ssize_t n = ::read(d.fd(), tampon.data(), size_t(tampon.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            *numero = errno;
            return Remplacement::Echec;
        }
        lus += n;
        // Grown while read: changed, and no more is read.
        if (n == 0 || lus > attente.lu.taille)
            break;
        condense.addData(QByteArrayView(tampon.constData(), n));
    }
    return lus == attente.lu.taille && condense.result() == attente.lu.condense ? Remplacement::Fait
                                                                                : Remplacement::Change;
}

Remplacement remplacer(const QString& chemin, const QByteArray& octets, const Attente* attente, FichierTrouve* vu,
                       QString* erreur, Ecriture ecriture = Ecriture::Ordinaire,
                       const LecteursPermis* lecteurs = nullptr)
{
    const bool deTravail = ecriture == Ecriture::DeTravail;
    const bool deLEquipage = ecriture == Ecriture::DeLEquipage;
    const auto echec = [erreur](int numero) {
        if (erreur)
            *erreur = numero < 0 ? raisonPasUnFichier() : raisonSysteme(numero);
        return Remplacement::Echec;
    };

    // As many times as the system follows links in one path: a link put in the
    // file's place after it was reached is reached in turn.
    for (int essai = 0; essai < 40; ++essai) {
        // The save writes where the links lead and leaves them as they are.
        QString raisonLien;
        const std::optional<FichierAtteint> cible = atteindreFichier(chemin, &raisonLien);
        if (!cible) {
            if (erreur)
                *erreur = raisonLien;
            return Remplacement::Echec;
        }
        const int dossier = cible->dossier();
        const QByteArray racine = racineTemporaire(cible->nom());

        // The lock file has the file's own permission bits and group: whoever may save it may lock it.
        struct stat avant {}, parent {};
        if (::fstat(dossier, &parent) != 0)
            return echec(errno);
        const bool present = cible->entree() >= 0 && ::fstat(cible->entree(), &avant) == 0 && S_ISREG(avant.st_mode);
        const std::optional<struct stat> garde = gardeVerrou(ecriture, present ? &avant : nullptr, parent);
        Verrou verrou;
        const QByteArray nomVerrou = '.' + racine + ".verrou";
        const QByteArray cheminVerrou = cible->cheminDossier() + '/' + nomVerrou;
        const std::chrono::milliseconds patience = !deTravail ? attenteVerrouMax
                                                  : verrousTenusDeTravail().contains(cheminVerrou)
                                                      ? std::chrono::milliseconds(0)
                                                      : attenteVerrouDeTravail;
        const int pris = verrou.prendre(dossier, nomVerrou, garde ? &*garde : nullptr, patience);
        if (deTravail && (pris == EWOULDBLOCK || pris == EACCES))
            verrousTenusDeTravail().insert(cheminVerrou);
        else if (deTravail)
            verrousTenusDeTravail().remove(cheminVerrou);
        if (const int numero = pris) {
            if (erreur)
                *erreur = raisonVerrou(numero, verrou, cheminVerrou);
            return Remplacement::Echec;
        }
        // What stands there once the lock is held, another save of it being over.
        const FichierAtteint fichier = FichierAtteint::dans(dossier, cible->cheminDossier(), cible->nom());
        if (fichier.entree() < 0 && errno != ENOENT)
            return echec(errno);
        struct stat ancien {};
        const bool existe = fichier.entree() >= 0;
        if (existe && ::fstat(fichier.entree(), &ancien) != 0)
            return echec(errno);
        if (existe && S_ISLNK(ancien.st_mode))
            continue;
        if (existe && !S_ISREG(ancien.st_mode))
            return echec(-1);
        Pose maniere = Pose::Remplacer;
        if (existe) {
            QString refus;
            maniere = pose(ecriture, fichier, ancien, parent, &refus);
            if (maniere == Pose::Refuser) {
                if (erreur)
                    *erreur = refus;
                return Remplacement::Echec;
            }
        }
        const bool enPlace = maniere == Pose::EcrireDessus;
        if (attente && existe) {
            int numero = 0;
            const Remplacement etat = comparer(fichier, ancien, *attente, vu, &numero);
            if (etat == Remplacement::Echec)
                return echec(numero);
            if (etat == Remplacement::Change)
                return etat;
        }

        // Whatever a killed save left in the crew's file, the new content is
        // whole beside it before the file changes.
        RelaisEquipage relais;
        if (deLEquipage) {
            if (const int numero = relais.preparer(dossier, cible->nom(), parent, enPlace)) {
                if (erreur)
                    *erreur = relais.raison(numero, cible->cheminDossier(), cible->nom());
                return Remplacement::Echec;
            }
            if (relais.utilise() && !relais.ajouter(octets))
                return echec(errno);
        }
        if (enPlace) {
            const Descripteur d(fichier.ouvrir(O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
            if (d.fd() < 0 || !ecrireEnPlace(d.fd(), octets))
                return echec(errno);
            relais.vider();
            if (erreur)
                erreur->clear();
            return Remplacement::Fait;
        }

        nettoyerTemporaires(dossier, racine);
        QByteArray temporaire;
        Descripteur d(creerTemporaire(dossier, racine, temporaire));
        if (d.fd() < 0) {
            const int numero = errno;
            relais.retirer();
            return echec(numero);
        }
        // Its rights first: nothing it holds is ever readable by more.
        if (!donnerDroits(d.fd(), ecriture, existe ? &ancien : nullptr, *cible, lecteurs) || !ecrireTout(d.fd(), octets)
            || ::fsync(d.fd()) != 0
            || ::renameat(dossier, temporaire.constData(), dossier, cible->nom().constData()) != 0) {
            const int numero = errno;
            ::unlinkat(dossier, temporaire.constData(), 0);
            relais.retirer();
            return echec(numero);
        }
        relais.vider();
        // Renamed, the file holds the new bytes: the save is done. What could
        // not be confirmed on the disk is told beside it.
        const int fermeture = d.fermer() != 0 ? errno : 0;
        const int numero = fermeture ? fermeture : synchroniserDossier(dossier);
        if (erreur)
            *erreur = numero ? raisonSysteme(numero) : QString();
        return Remplacement::Fait;
    }
    return echec(ELOOP);
}

}  // namespace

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

bool remplacerFichier(const QString& chemin, const QByteArray& octets, QString* erreur, Ecriture ecriture,
                      const LecteursPermis* lecteurs)
{
    return remplacer(chemin, octets, nullptr, nullptr, erreur, ecriture, lecteurs) == Remplacement::Fait;
}

Remplacement remplacerFichierInchange(const QString& chemin, const QByteArray& octets, const EmpreinteFichier& lu,
                                      const std::optional<FichierTrouve>& accepte, FichierTrouve* trouve,
                                      QString* erreur)
{
    const Attente attente{lu, accepte};
    return remplacer(chemin, octets, &attente, trouve, erreur);
}

bool renommerSansRemplacer(const QString& chemin, const QString& nouveau, QString* erreur)
{
    const std::optional<FichierAtteint> entree = atteindreFichier(chemin, erreur, DernierLien::Garde);
    if (!entree)
        return false;
    const int numero = renommerSansRemplacer(entree->dossier(), entree->nom(), QFile::encodeName(nouveau));
    if (numero != 0 && erreur)
        *erreur = raisonSysteme(numero);
    return numero == 0;
}

int renommerSansRemplacer(int dossier, const QByteArray& de, const QByteArray& vers)
{
    if (::renameat2(dossier, de.constData(), dossier, vers.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return errno;
    // Neither name replaces an entry made there meanwhile.
    if (::linkat(dossier, de.constData(), dossier, vers.constData(), 0) != 0
        || ::unlinkat(dossier, de.constData(), 0) != 0)
        return errno;
    return 0;
}

bool supprimerFichier(const QString& chemin)
{
    const std::optional<FichierAtteint> entree = atteindreFichier(chemin, nullptr, DernierLien::Garde);
    return entree && entree->entree() >= 0 && ::unlinkat(entree->dossier(), entree->nom().constData(), 0) == 0;
}

QString messageEnregistrementImpossible(const QString& chemin, const QString& erreur)
{
    return QStringLiteral("Impossible d'enregistrer %1 :\n%2").arg(nomCite(chemin), erreur);
}

EmpreinteFichier empreinteOctets(const QByteArray& octets)
{
    return {octets.size(), QCryptographicHash::hash(octets, QCryptographicHash::Sha256)};
}
