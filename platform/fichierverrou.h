#pragma once
// Lock files: an empty file beside what it guards, locked by whoever uses it,
// for as long as it does.
#include <QByteArray>
#include <QString>

#include <sys/stat.h>

// Opens the lock file `nom` of the folder open as `dossier`, made when
// missing. For writing, as a network file system locks nothing else; for
// reading alone when that is all another
// user's file allows (its lock then holds on a local folder), and
// `lectureSeule` says so. A lock file of this user gets the permission bits
// and the group of what it `garde`, as far as he may give it that group, also
// when an earlier copy made it otherwise: a folder that a group shares stays
// usable by each member. Without `garde`, the system's defaults for a new
// file. In the data folder, a lock file of this user's gives no rights to
// anyone outside the crew. -1 with errno otherwise; only a regular file is
// taken, anything else is refused with pasUnFichierVerrou, without waiting on
// a FIFO; and only an
// empty one of a single name: any other file put there (a hard link to a
// private one) is refused with verrouEmprunte, its bits and group untouched.
int ouvrirFichierVerrou(int dossier, const QByteArray& nom, const struct stat* garde, bool* lectureSeule);

// The error numbers left for what no system error says: an entry that is no
// regular file, and a file that is no lock file of the program's (it holds
// bytes, or has other names).
constexpr int pasUnFichierVerrou = -1;
constexpr int verrouEmprunte = -2;

// Gives the file open as `fd` (whose state is `etat`) that group, when this
// user may: he must own it and be of the group. False when it stays as it was.
bool donnerGroupe(int fd, const struct stat& etat, gid_t groupe);

// Shares a new entry of the program's own, open as `fd` (whose state is
// `etat`), with the group of its folder (whose state is `dossier`), where
// that group may write the folder and it is not sticky: the entry becomes the
// group's, when this user may give it, and the group gets the rights the user
// has on it, as far as the folder gives them to the group, so that each
// member of a crew may use it in turn, whatever his mask. False with errno
// when the rights cannot be set.
bool partagerAvecGroupe(int fd, const struct stat& etat, const struct stat& dossier);
// Whether a folder shares its new entries with its group: that group may
// write it, and it is not sticky.
bool dossierDeGroupe(const struct stat& dossier);
// The permission bits that partagerAvecGroupe gives an entry of those bits.
mode_t droitsPartages(mode_t droits, const struct stat& dossier);

// Whether a lock refused with that error number tells of a file system that
// keeps no locks at all (a network folder without its lock service): nobody
// can hold one there, and nothing can be told of other programs.
bool systemeSansVerrous(int numero);

// What stands where a file is expected and is none (a FIFO, a device, a folder).
QString raisonPasUnFichier();

// Who holds the lock of the file open as `fd`, as messages name him: "le
// processus" with its number and name where the system tells them, else
// "un autre processus". Any process may hold a lock file it may open, not
// only another copy of the program.
QString tenantVerrou(int fd);

// A lock file's path as the messages quote it.
QString nomFichierVerrou(const QByteArray& chemin);
// Why a lock file cannot be taken, naming it.
QString raisonFichierVerrou(const QByteArray& chemin, int numero);
