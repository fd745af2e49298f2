#include "platform/dossierdata.h"

#include "platform/equipage.h"
#include "platform/fichierverrou.h"
#include "platform/lirefichier.h"
#include "platform/nombres.h"
#include "platform/programme.h"
#include "platform/remplacerfichier.h"
#include "platform/services.h"
#include "platform/texte8bits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <chrono>
#include <climits>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// On a file system that keeps no locks, a copy holds the data folder by this
// file, as editors mark a file they have open: it names the machine and the
// process, and is made whole by one copy alone.
const QByteArray nomMarque = QByteArrayLiteral(".occupe");

// The machine a copy runs on: its name and, where the system gives them, its
// own identity, which another machine of the same name (a copy of its disk)
// has not, and that of its last start, within which alone a process number
// names one process.
struct Machine
{
    QByteArray nom;
    QByteArray identite;
    QByteArray demarrage;
};

// The one line of a file of the system's, or nothing.
QByteArray ligneSysteme(const QString& fichier)
{
    const QByteArray ligne = lireDebutFichier(fichier, 128).value_or(QByteArray()).trimmed();
    return ligne.contains('\n') || ligne.contains('=') ? QByteArray() : ligne;
}

Machine machineLocale()
{
    char nom[256] = {};
    ::gethostname(nom, sizeof nom - 1);
    QByteArray identite = ligneSysteme(QStringLiteral("/etc/machine-id"));
    if (identite.isEmpty())
        identite = ligneSysteme(QStringLiteral("/var/lib/dbus/machine-id"));
    return {QByteArray(nom), identite, ligneSysteme(QStringLiteral("/proc/sys/kernel/random/boot_id"))};
}

struct Marque
{
    Machine machine;
    pid_t processus = 0;
    // When the process started, in ticks since the machine did (0: unknown):
    // a later process given the same number is not taken for it.
    qint64 debut = 0;
};

// What /proc tells of a process: its state letter and its start.
struct EtatProcessus
{
    char etat = 0;
    qint64 debut = 0;
};

std::optional<EtatProcessus> etatProcessus(pid_t processus)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(processus));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The fields after the name, which may hold anything up to its last ')':
    // the state is the 3rd of the line, the start the 22nd.
    const QByteArray ligne = stat.read(4096);
    const QList<QByteArray> champs = ligne.mid(ligne.lastIndexOf(')') + 2).split(' ');
    if (champs.isEmpty() || champs[0].size() != 1)
        return std::nullopt;
    return EtatProcessus{champs[0][0], champs.size() > 19 ? champs[19].toLongLong() : 0};
}

QByteArray texteMarque(const Marque& marque)
{
    // The first lines as earlier versions wrote them, which read no more.
    QByteArray texte = "machine=" + marque.machine.nom + "\nprocessus=" + QByteArray::number(marque.processus)
                       + "\ndebut=" + QByteArray::number(marque.debut) + '\n';
    if (!marque.machine.identite.isEmpty())
        texte += "identite=" + marque.machine.identite + '\n';
    if (!marque.machine.demarrage.isEmpty())
        texte += "demarrage=" + marque.machine.demarrage + '\n';
    return texte;
}

std::optional<Marque> lireMarque(const QByteArray& texte)
{
    Marque marque;
    for (const QByteArray& ligne : texte.split('\n')) {
        const qsizetype egal = ligne.indexOf('=');
        const QByteArray cle = ligne.left(egal);
        const QByteArray valeur = ligne.mid(egal + 1);
        bool lu = false;
        const qlonglong nombre = valeur.toLongLong(&lu);
        if (cle == "machine")
            marque.machine.nom = valeur;
        else if (cle == "identite")
            marque.machine.identite = valeur;
        else if (cle == "demarrage")
            marque.machine.demarrage = valeur;
        else if (cle == "processus" && lu)
            marque.processus = versEntier<pid_t>(double(nombre), 1).value_or(0);
        else if (cle == "debut" && lu)
            marque.debut = nombre;
    }
    // Cut short, it is being written.
    if (!texte.endsWith('\n') || marque.machine.nom.isEmpty() || marque.processus == 0)
        return std::nullopt;
    return marque;
}

// Where the copy that made a mark runs, as far as this machine can tell.
enum class Lieu { Ici, AvantDemarrage, Ailleurs };

Lieu lieu(const Machine& sienne, const Machine& ici)
{
    // One machine has one name and one identity: machines cloned from one
    // disk share the identity, and not always the name.
    if (sienne.nom != ici.nom)
        return Lieu::Ailleurs;
    // Without the identity of either (a mark of an earlier version, a system
    // that gives none), a start tells nothing: the name, and the process.
    if (sienne.identite.isEmpty() || ici.identite.isEmpty())
        return Lieu::Ici;
    if (sienne.identite != ici.identite)
        return Lieu::Ailleurs;
    if (sienne.demarrage.isEmpty() || ici.demarrage.isEmpty() || sienne.demarrage == ici.demarrage)
        return Lieu::Ici;
    // Another start of this machine, whose processes of then are gone.
    return Lieu::AvantDemarrage;
}

// Whether the copy a mark of this machine, since its last start, names still runs.
bool copieEnVie(const Marque& marque)
{
    if (marque.processus == ::getpid() || (::kill(marque.processus, 0) != 0 && errno != EPERM))
        return false;
    const std::optional<EtatProcessus> etat = etatProcessus(marque.processus);
    // Killed, and not yet reaped by the program that started it: it runs no more.
    if (etat && (etat->etat == 'Z' || etat->etat == 'X'))
        return false;
    return marque.debut == 0 || !etat || etat->debut == 0 || etat->debut == marque.debut;
}

// The mark `nom` of the folder open as `dossier`, read without following a
// link or waiting on a FIFO: its text and the file's identity; nothing with
// errno (pasUnFichierVerrou for what is no file).
std::optional<QByteArray> lireMarqueEnPlace(int dossier, const QByteArray& nom, struct stat* etat)
{
    const FichierAtteint marque = FichierAtteint::dans(dossier, {}, nom);
    if (marque.entree() < 0 || ::fstat(marque.entree(), etat) != 0)
        return std::nullopt;
    if (!S_ISREG(etat->st_mode)) {
        errno = pasUnFichierVerrou;
        return std::nullopt;
    }
    const int fd = marque.ouvrir(O_RDONLY | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    QByteArray texte(1024, '\0');
    const ssize_t n = ::read(fd, texte.data(), size_t(texte.size()));
    const int numero = errno;
    ::close(fd);
    if (n < 0) {
        errno = numero;
        return std::nullopt;
    }
    texte.truncate(n);
    return texte;
}

// A mark as this copy wrote it, to remove it at the end only while it is
// still that one, whatever the machine is called by then.
struct MarquePosee
{
    QByteArray texte;  // empty: none
    dev_t peripherique = 0;
    ino_t inode = 0;
};

// Takes away the mark of the folder open as `dossier` only while it is still
// the one read as `lu` (any text, when none is given) in the file `trouve`:
// moved aside under a name of this copy's alone, then looked at. Any other
// mark (made since, even in a file the system gave the same number) is put
// back, never over one made in between; where one was, it is left aside, for
// its copy to remove at its end: no mark is removed but the one read. The
// system's error number, 0 once nothing of the mark read is left there.
int ecarterMarque(int dossier, const std::optional<QByteArray>& lu, const struct stat& trouve)
{
    QByteArray deCote = nomMarque + '.' + QByteArray::number(::getpid()) + '.';
    for (int i = 0; i < 6; ++i)
        deCote += char('a' + QRandomGenerator::global()->bounded(26));
    if (::renameat(dossier, nomMarque.constData(), dossier, deCote.constData()) != 0)
        return errno == ENOENT ? 0 : errno;
    struct stat deplace {};
    const std::optional<QByteArray> texte = lireMarqueEnPlace(dossier, deCote, &deplace);
    if (texte && (!lu || texte == lu) && deplace.st_dev == trouve.st_dev && deplace.st_ino == trouve.st_ino)
        ::unlinkat(dossier, deCote.constData(), 0);
    else
        renommerSansRemplacer(dossier, deCote, nomMarque);
    return 0;
}

// Removes the mark this copy wrote (`posee`) where another copy left it
// aside in the folder open as `dossier`, having found a mark made meanwhile in
// its place.
void retirerMarqueDeCote(int dossier, const MarquePosee& posee)
{
    for (const QByteArray& nom : entreesDossier(dossier)) {
        struct stat etat {};
        if (nom.startsWith(nomMarque + '.') && lireMarqueEnPlace(dossier, nom, &etat) == posee.texte
            && etat.st_dev == posee.peripherique && etat.st_ino == posee.inode)
            ::unlinkat(dossier, nom.constData(), 0);
    }
}

QString autreCopie()
{
    return QStringLiteral("une autre copie de %1 s'en sert déjà").arg(nomProgramme());
}

// The copy that a mark names, as the navigator is told of it; `cheminMarque`
// is the file to remove when that copy runs no more.
QString copieNommee(const Marque& marque, const Machine& ici, const QByteArray& cheminMarque)
{
    if (lieu(marque.machine, ici) != Lieu::Ailleurs)
        return QStringLiteral("%1 (processus %2)").arg(autreCopie()).arg(marque.processus);
    return QStringLiteral("une copie de %1 sur %2 s'en sert (processus %3) ; "
                          "si elle ne tourne plus, supprimez le fichier %4")
        .arg(nomProgramme(),
             (marque.machine.nom == ici.nom ? QStringLiteral("une autre machine nommée aussi %1")
                                            : QStringLiteral("la machine %1"))
                 .arg(texteCite(QString::fromUtf8(marque.machine.nom))))
        .arg(marque.processus)
        .arg(nomFichierVerrou(cheminMarque));
}

// Makes the mark of this copy in the folder open as `dossier` (whose state is
// `etat`, its path `chemin`), or says whose it is: nothing once made. A mark
// whose process no longer runs on this machine is taken over; one of another
// machine, where nothing can tell, is said, naming the machine and the file
// to remove.
std::optional<QString> marquerDossier(int dossier, const QByteArray& chemin, const struct stat& etat,
                                      MarquePosee& posee)
{
    const QByteArray cheminMarque = chemin + '/' + nomMarque;
    const Machine ici = machineLocale();
    const pid_t processus = ::getpid();
    const std::optional<EtatProcessus> moi = etatProcessus(processus);
    const QByteArray texte = texteMarque({ici, processus, moi ? moi->debut : 0});
    // A mark caught as it is written, or taken over by another start meanwhile, is looked at again.
    for (int essai = 0; essai < 20; ++essai) {
        const int fd = ::openat(dossier, nomMarque.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                0600);
        if (fd >= 0) {
            // Readable wherever the folder is, by the members of its group too.
            struct stat fichier {};
            const bool vu = ::fstat(fd, &fichier) == 0;
            const bool ecrite = vu && ecrireTout(fd, texte);
            const int numero = errno;
            if (ecrite) {
                donnerGroupe(fd, fichier, etat.st_gid);
                ::fchmod(fd, droitsDans(etat, 0400 | (etat.st_mode & 0444)));
            }
            if (::close(fd) != 0 || !ecrite) {
                const int raison = ecrite ? errno : numero;
                if (vu)
                    ecarterMarque(dossier, std::nullopt, fichier);
                return raisonFichierVerrou(cheminMarque, raison);
            }
            posee = {texte, fichier.st_dev, fichier.st_ino};
            return std::nullopt;
        }
        if (errno != EEXIST)
            return raisonFichierVerrou(cheminMarque, errno);
        struct stat trouve {};
        const std::optional<QByteArray> lu = lireMarqueEnPlace(dossier, nomMarque, &trouve);
        if (!lu) {
            if (errno == ENOENT)
                continue;
            return raisonFichierVerrou(cheminMarque, errno);
        }
        const std::optional<Marque> marque = lireMarque(*lu);
        if (!marque) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            continue;
        }
        const Lieu ou = lieu(marque->machine, ici);
        if (ou == Lieu::Ailleurs || (ou == Lieu::Ici && copieEnVie(*marque)))
            return copieNommee(*marque, ici, cheminMarque);
        // Left by a copy that ended without removing it.
        if (const int numero = ecarterMarque(dossier, *lu, trouve))
            return raisonFichierVerrou(cheminMarque, numero);
    }
    return QStringLiteral("le fichier de verrou %1 ne dit pas quelle copie de %2 s'en sert ; "
                          "si aucune ne tourne, supprimez-le")
        .arg(nomFichierVerrou(cheminMarque), nomProgramme());
}

// The folder this copy holds, or was refused; and its mark, removed at a
// normal end by the process that made it (not by a child that inherits it).
struct Reservation
{
    QString dossier;
    int fd = -1;
    bool refusee = false;
    // The folder held, open: its mark is removed there, whatever was put at
    // the folder's name since, and what stands at that name is told from it.
    int dossierTenu = -1;
    MarquePosee marque;
    pid_t marqueur = 0;

    ~Reservation() { lacher(); }

    // Whether the mark in place is the one this copy wrote; what was read, in `lu`.
    bool tenue(struct stat* etat, std::optional<QByteArray>* lu = nullptr) const
    {
        const std::optional<QByteArray> texte = lireMarqueEnPlace(dossierTenu, nomMarque, etat);
        if (lu)
            *lu = texte;
        return texte == marque.texte && etat->st_dev == marque.peripherique && etat->st_ino == marque.inode;
    }

    void lacher()
    {
        if (!marque.texte.isEmpty() && marqueur == ::getpid()) {
            // Only while it is still the one this copy wrote, wherever it is.
            struct stat etat {};
            if (tenue(&etat))
                ecarterMarque(dossierTenu, marque.texte, etat);
            retirerMarqueDeCote(dossierTenu, marque);
        }
        marque = {};
        if (dossierTenu >= 0)
            ::close(dossierTenu);
        dossierTenu = -1;
    }
};

Reservation& reservation()
{
    static Reservation r;
    return r;
}

// The data folder reached as any file of the program is, made when the
// program folder holds no entry of that name: in a program folder a crew
// shares, the crew's as its files are, whatever the mask of the member who
// starts first; nobody else's.
std::optional<FichierAtteint> atteindreDossierData(QString* raison)
{
    std::optional<FichierAtteint> data = atteindreFichier(dossierData(), raison);
    if (!data || data->entree() >= 0)
        return data;
    if (::mkdirat(data->dossier(), data->nom().constData(), 0770) == 0) {
        const int fait = ::openat(data->dossier(), data->nom().constData(),
                                  O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        struct stat etat {}, programme {};
        if (fait >= 0 && ::fstat(fait, &etat) == 0 && ::fstat(data->dossier(), &programme) == 0)
            partagerAvecGroupe(fait, etat, programme);
        if (fait >= 0)
            ::close(fait);
    } else if (errno != EEXIST) {
        *raison = raisonSysteme(errno);
        return std::nullopt;
    }
    data = atteindreFichier(dossierData(), raison);
    if (data && data->entree() < 0) {
        *raison = raisonSysteme(ENOENT);
        return std::nullopt;
    }
    return data;
}

// The path of the folder open as `dossier` now, where the system can tell
// it; empty otherwise (removed, or no /proc).
QString cheminActuel(int dossier)
{
    QByteArray chemin(PATH_MAX, '\0');
    const ssize_t n =
        ::readlink(("/proc/self/fd/" + QByteArray::number(dossier)).constData(), chemin.data(), size_t(chemin.size()));
    if (n <= 0 || !chemin.startsWith('/') || chemin.left(n).endsWith(" (deleted)"))
        return QString();
    return QFile::decodeName(chemin.left(n));
}

// Why the folder at the data folder's path is no longer the one this copy
// holds: another put in its place, or none there, or, where locks hold, its
// lock file removed or replaced, which another copy may then take. Nothing
// while it still is.
std::optional<QString> dossierRemplace(const Reservation& r)
{
    struct stat tenu {}, enPlace {};
    if (::fstat(r.dossierTenu, &tenu) != 0)
        return raisonSysteme(errno);
    QString pourquoi;
    const std::optional<FichierAtteint> data = atteindreFichier(r.dossier, &pourquoi);
    const bool present = data && data->entree() >= 0 && ::fstat(data->entree(), &enPlace) == 0;
    if (!present || enPlace.st_dev != tenu.st_dev || enPlace.st_ino != tenu.st_ino) {
        if (present)
            pourquoi = QStringLiteral("un autre a été mis à sa place");
        else if (data)
            pourquoi = QStringLiteral("il a été déplacé ou supprimé");
        QString raison = QStringLiteral("ce dossier n'est plus celui que cette copie de %1 a pris : %2")
                             .arg(nomProgramme(), pourquoi);
        const QString ailleurs = cheminActuel(r.dossierTenu);
        if (!ailleurs.isEmpty() && ailleurs != r.dossier)
            raison += QStringLiteral(" ; celui qu'elle a pris est maintenant %1").arg(nomCite(ailleurs));
        return raison;
    }
    if (!r.marque.texte.isEmpty())
        return std::nullopt;
    struct stat verrou {}, verrouEnPlace {};
    if (::fstat(r.fd, &verrou) == 0
        && ::fstatat(r.dossierTenu, ".verrou", &verrouEnPlace, AT_SYMLINK_NOFOLLOW) == 0
        && verrouEnPlace.st_dev == verrou.st_dev && verrouEnPlace.st_ino == verrou.st_ino)
        return std::nullopt;
    return QStringLiteral("le fichier de verrou %1 a été supprimé ou remplacé depuis que cette copie de %2 l'a pris : "
                          "une autre copie a pu prendre le dossier")
        .arg(nomFichierVerrou(QFile::encodeName(r.dossier) + "/.verrou"), nomProgramme());
}

// The folder lost: nothing more is written there, nor asked again at each write.
void perdre(Reservation& r)
{
    ::close(r.fd);
    r.fd = -1;
    r.refusee = true;
}

} // namespace

QString dossierData()
{
    return QDir(dossierProgramme()).filePath(QStringLiteral("data"));
}

bool creerDossierData(QString* erreur)
{
    // Any entry of that name counts, as a file there would make the folder impossible anyway.
    QString raison;
    if (atteindreDossierData(&raison))
        return true;
    if (erreur)
        *erreur = raison;
    return false;
}

std::optional<QString> reserverDossierData()
{
    Reservation& r = reservation();
    const QString dossier = dossierData();
    if (r.fd >= 0 && r.dossier == dossier)
        return std::nullopt;
    if (r.fd >= 0)
        ::close(r.fd);
    r.lacher();
    r.dossier = dossier;
    r.fd = -1;
    r.refusee = true;

    const QByteArray nom = QFile::encodeName(dossier);
    QString raison;
    const std::optional<FichierAtteint> data = atteindreDossierData(&raison);
    if (!data)
        return raison;
    // What was reached is what is checked and locked, whatever stands at its name since.
    const int ouvert = data->entree();
    struct stat etat {};
    if (::fstat(ouvert, &etat) != 0)
        return raisonSysteme(errno);
    if (!S_ISDIR(etat.st_mode))
        return raisonSysteme(ENOTDIR);
    if (::faccessat(ouvert, ".", W_OK | X_OK, 0) != 0)
        return raisonSysteme(errno);
    // Made by an earlier version, or by hand, it may let others in: his own,
    // this member closes it to them before anything of his goes there.
    if (const int lu = data->ouvrir(O_RDONLY | O_DIRECTORY | O_CLOEXEC); lu >= 0) {
        struct stat enPlace {};
        if (::fstat(lu, &enPlace) == 0 && enPlace.st_ino == etat.st_ino && enPlace.st_dev == etat.st_dev)
            fermerAuxEtrangers(lu, etat);
        ::close(lu);
    }
    // A file of its own, that the copy locks as long as it runs: a folder
    // cannot be opened for writing, and a network file system locks nothing
    // else. It has the folder's group and bits, so that each member of a
    // group that shares the folder may take it in turn. Not inherited by the
    // programs this one starts (the help viewer).
    const QByteArray verrou = nom + "/.verrou";
    bool lectureSeule = false;
    const int fd = ouvrirFichierVerrou(ouvert, QByteArrayLiteral(".verrou"), &etat, &lectureSeule);
    if (fd < 0)
        return raisonFichierVerrou(verrou, errno);
    // The lock goes with the process, however it ends. One that cannot be
    // taken tells nothing of another copy: the folder is not used, unless
    // the file system keeps no locks at all, where the mark holds it.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int numero = errno;
        std::optional<QString> refus;
        MarquePosee marque;
        if (numero == EWOULDBLOCK)
            refus = QStringLiteral("%1 tient son fichier de verrou %2 : une autre copie de %3, ou un autre programme")
                        .arg(tenantVerrou(fd), nomFichierVerrou(verrou), nomProgramme());
        else if (!systemeSansVerrous(numero))
            // Another user's file, which this one may only read.
            refus = raisonFichierVerrou(verrou, lectureSeule ? EACCES : numero);
        else
            refus = marquerDossier(ouvert, nom, etat, marque);
        if (refus) {
            ::close(fd);
            return refus;
        }
        r.marque = marque;
        r.marqueur = ::getpid();
    }
    r.dossierTenu = ::fcntl(ouvert, F_DUPFD_CLOEXEC, 0);
    r.fd = fd;
    r.refusee = false;
    return std::nullopt;
}

std::optional<QString> dossierDataPerdu()
{
    Reservation& r = reservation();
    if (r.refusee || r.fd < 0 || r.dossier != dossierData())
        return std::nullopt;
    if (const std::optional<QString> remplace = dossierRemplace(r)) {
        perdre(r);
        return remplace;
    }
    if (r.marque.texte.isEmpty() || r.marqueur != ::getpid())
        return std::nullopt;
    std::optional<QByteArray> lu;
    // Moved aside a moment by another copy that looks at it, it comes back.
    for (int essai = 0; essai < 20; ++essai) {
        struct stat etat {};
        if (r.tenue(&etat, &lu))
            return std::nullopt;
        if (lu || errno != ENOENT)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    perdre(r);
    const QByteArray cheminMarque = QFile::encodeName(r.dossier) + '/' + nomMarque;
    const std::optional<Marque> marque = lu ? lireMarque(*lu) : std::nullopt;
    const QString qui = marque ? copieNommee(*marque, machineLocale(), cheminMarque)
                        : lu   ? QStringLiteral("il ne dit pas quelle copie de %1 s'en sert").arg(nomProgramme())
                               : QStringLiteral("il a été supprimé");
    return QStringLiteral("le fichier de verrou %1 ne réserve plus le dossier à cette copie de %2 : %3")
        .arg(nomFichierVerrou(cheminMarque), nomProgramme(), qui);
}

bool dossierDataRefuse()
{
    const Reservation& r = reservation();
    return r.refusee && r.dossier == dossierData();
}
