#include "platform/dossierdata.h"

#include "platform/fichierverrou.h"
#include "platform/lirefichier.h"
#include "platform/nombres.h"
#include "platform/programme.h"
#include "platform/services.h"
#include "platform/texte8bits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <chrono>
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
const QByteArray nomMarque = QByteArrayLiteral("/.occupe");

struct Marque
{
    QByteArray machine;
    pid_t processus = 0;
    // When the process started, in ticks since the machine did (0: unknown):
    // a later process given the same number is not taken for it.
    qint64 debut = 0;
};

QByteArray machineLocale()
{
    char nom[256] = {};
    ::gethostname(nom, sizeof nom - 1);
    return QByteArray(nom);
}

qint64 debutProcessus(pid_t processus)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(processus));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    // The fields after the name, which may hold anything up to its last ')':
    // the start is the 22nd of the line, the 20th from there.
    const QByteArray ligne = stat.read(4096);
    const QList<QByteArray> champs = ligne.mid(ligne.lastIndexOf(')') + 2).split(' ');
    return champs.size() > 19 ? champs[19].toLongLong() : 0;
}

Marque cetteCopie()
{
    const pid_t processus = ::getpid();
    return {machineLocale(), processus, debutProcessus(processus)};
}

QByteArray texteMarque(const Marque& marque)
{
    return "machine=" + marque.machine + "\nprocessus=" + QByteArray::number(marque.processus)
           + "\ndebut=" + QByteArray::number(marque.debut) + '\n';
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
            marque.machine = valeur;
        else if (cle == "processus" && lu)
            marque.processus = versEntier<pid_t>(double(nombre), 1).value_or(0);
        else if (cle == "debut" && lu)
            marque.debut = nombre;
    }
    // Cut short, it is being written.
    if (!texte.endsWith('\n') || marque.machine.isEmpty() || marque.processus == 0)
        return std::nullopt;
    return marque;
}

// Whether the copy a mark of this machine names still runs.
bool copieEnVie(const Marque& marque)
{
    if (marque.processus == ::getpid() || (::kill(marque.processus, 0) != 0 && errno != EPERM))
        return false;
    const qint64 debut = debutProcessus(marque.processus);
    return marque.debut == 0 || debut == 0 || debut == marque.debut;
}

// The mark in place, read without following a link or waiting on a FIFO:
// its text and the file's identity; nothing with errno (pasUnFichierVerrou
// for what is no file).
std::optional<QByteArray> lireMarqueEnPlace(const QByteArray& chemin, struct stat* etat)
{
    const int fd = ::open(chemin.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ELOOP)
            errno = pasUnFichierVerrou;
        return std::nullopt;
    }
    QByteArray texte(1024, '\0');
    ssize_t n = -1;
    int numero = ::fstat(fd, etat) != 0 ? errno : S_ISREG(etat->st_mode) ? 0 : pasUnFichierVerrou;
    if (numero == 0 && (n = ::read(fd, texte.data(), size_t(texte.size()))) < 0)
        numero = errno;
    ::close(fd);
    if (numero != 0) {
        errno = numero;
        return std::nullopt;
    }
    texte.truncate(n);
    return texte;
}

QString autreCopie()
{
    return QStringLiteral("une autre copie de %1 s'en sert déjà").arg(nomProgramme());
}

// Makes the mark of this copy in the folder `dossier` (whose state is
// `etat`), or says whose it is: nothing once made. A mark whose process no
// longer runs on this machine is taken over; one of another machine, where
// nothing can tell, is said, naming the machine and the file to remove.
std::optional<QString> marquerDossier(const QByteArray& dossier, const struct stat& etat)
{
    const QByteArray chemin = dossier + nomMarque;
    const Marque copie = cetteCopie();
    // A mark caught as it is written, or taken over by another start meanwhile, is looked at again.
    for (int essai = 0; essai < 20; ++essai) {
        const int fd = ::open(chemin.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            // Readable wherever the folder is, by the members of its group too.
            struct stat fichier {};
            const QByteArray texte = texteMarque(copie);
            const bool ecrite = ::write(fd, texte.constData(), size_t(texte.size())) == texte.size()
                                && ::fstat(fd, &fichier) == 0;
            const int numero = errno;
            if (ecrite) {
                donnerGroupe(fd, fichier, etat.st_gid);
                ::fchmod(fd, 0400 | (etat.st_mode & 0444));
            }
            if (::close(fd) != 0 || !ecrite) {
                ::unlink(chemin.constData());
                return raisonFichierVerrou(chemin, ecrite ? errno : numero);
            }
            return std::nullopt;
        }
        if (errno != EEXIST)
            return raisonFichierVerrou(chemin, errno);
        struct stat trouve {};
        const std::optional<QByteArray> texte = lireMarqueEnPlace(chemin, &trouve);
        if (!texte) {
            if (errno == ENOENT)
                continue;
            return raisonFichierVerrou(chemin, errno);
        }
        const std::optional<Marque> marque = lireMarque(*texte);
        if (!marque) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            continue;
        }
        if (marque->machine != copie.machine)
            return QStringLiteral("une copie de %1 sur la machine %2 s'en sert (processus %3) ; "
                                  "si elle ne tourne plus, supprimez le fichier %4")
                .arg(nomProgramme(), texteCite(QString::fromUtf8(marque->machine)))
                .arg(marque->processus)
                .arg(nomFichierVerrou(chemin));
        if (copieEnVie(*marque))
            return autreCopie();
        // Left by a copy that ended without removing it. Moved out of the way
        // first: a mark that another start made there meanwhile is put back.
        const QByteArray deCote = chemin + '.' + QByteArray::number(copie.processus);
        if (::rename(chemin.constData(), deCote.constData()) != 0) {
            if (errno == ENOENT)
                continue;
            return raisonFichierVerrou(chemin, errno);
        }
        struct stat deplace {};
        if (::lstat(deCote.constData(), &deplace) == 0 && deplace.st_dev == trouve.st_dev
            && deplace.st_ino == trouve.st_ino)
            ::unlink(deCote.constData());
        else
            ::rename(deCote.constData(), chemin.constData());
    }
    return QStringLiteral("le fichier de verrou %1 ne dit pas quelle copie de %2 s'en sert ; "
                          "si aucune ne tourne, supprimez-le")
        .arg(nomFichierVerrou(chemin), nomProgramme());
}

// The folder this copy holds, or was refused; and its mark, removed at a
// normal end by the process that made it (not by a child that inherits it).
struct Reservation
{
    QString dossier;
    int fd = -1;
    bool refusee = false;
    QByteArray marque;
    pid_t marqueur = 0;

    ~Reservation() { lacherMarque(); }

    void lacherMarque()
    {
        if (!marque.isEmpty() && marqueur == ::getpid()) {
            struct stat etat {};
            // Only while it is still this copy's own.
            if (lireMarqueEnPlace(marque, &etat) == texteMarque(cetteCopie()))
                ::unlink(marque.constData());
        }
        marque.clear();
    }
};

Reservation& reservation()
{
    static Reservation r;
    return r;
}

} // namespace

QString dossierData()
{
    return QDir(dossierProgramme()).filePath(QStringLiteral("data"));
}

bool creerDossierData(QString* erreur)
{
    // Any entry of that name counts, as a file there would make the folder impossible anyway.
    if (QFileInfo::exists(dossierData()))
        return true;
    if (::mkdir(QFile::encodeName(dossierData()).constData(), 0777) == 0 || errno == EEXIST)
        return true;
    if (erreur)
        *erreur = raisonSysteme(errno);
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
    r.lacherMarque();
    r.dossier = dossier;
    r.fd = -1;
    r.refusee = true;

    const QByteArray nom = QFile::encodeName(dossier);
    if (::mkdir(nom.constData(), 0777) != 0 && errno != EEXIST)
        return raisonSysteme(errno);
    struct stat etat {};
    if (::stat(nom.constData(), &etat) != 0)
        return raisonSysteme(errno);
    if (!S_ISDIR(etat.st_mode))
        return raisonSysteme(ENOTDIR);
    if (::access(nom.constData(), W_OK | X_OK) != 0)
        return raisonSysteme(errno);
    // A file of its own, that the copy locks as long as it runs: a folder
    // cannot be opened for writing, and a network file system locks nothing
    // else. It has the folder's group and bits, so that each member of a
    // group that shares the folder may take it in turn. Not inherited by the
    // programs this one starts (the help viewer).
    const QByteArray verrou = nom + "/.verrou";
    bool lectureSeule = false;
    const int fd = ouvrirFichierVerrou(verrou, &etat, &lectureSeule);
    if (fd < 0)
        return raisonFichierVerrou(verrou, errno);
    // The lock goes with the process, however it ends. One that cannot be
    // taken tells nothing of another copy: the folder is not used, unless
    // the file system keeps no locks at all, where the mark holds it.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int numero = errno;
        std::optional<QString> refus;
        if (numero == EWOULDBLOCK)
            refus = autreCopie();
        else if (!systemeSansVerrous(numero))
            // Another user's file, which this one may only read.
            refus = raisonFichierVerrou(verrou, lectureSeule ? EACCES : numero);
        else
            refus = marquerDossier(nom, etat);
        if (refus) {
            ::close(fd);
            return refus;
        }
        r.marque = nom + nomMarque;
        r.marqueur = ::getpid();
    }
    r.fd = fd;
    r.refusee = false;
    return std::nullopt;
}

bool dossierDataRefuse()
{
    const Reservation& r = reservation();
    return r.refusee && r.dossier == dossierData();
}
