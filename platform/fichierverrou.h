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
// a FIFO; and only an empty one of a single name: any other file put there (a
// hard link to a private one) is refused with verrouEmprunte, its bits and
// group untouched.
int ouvrirFichierVerrou(int dossier, const QByteArray& nom, const struct stat* garde, bool* lectureSeule);

// The error numbers left for what no system error says: an entry that is no
// regular file, and a file that is no lock file of the program's (it holds
// bytes, or has other names).
constexpr int pasUnFichierVerrou = -1;
constexpr int verrouEmprunte = -2;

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
