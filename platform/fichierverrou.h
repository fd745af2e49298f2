#pragma once
// Lock files: an empty file beside what it guards, locked by whoever uses it,
// for as long as it does.
#include <QByteArray>
#include <QString>

#include <optional>

#include <sys/types.h>

// Opens the lock file `chemin`, made when missing. For writing, as a network
// file system locks nothing else; for reading alone when that is all another
// user's file allows (its lock then holds on a local folder), and
// `lectureSeule` says so. A lock file of this user gets the permission bits
// `droits` (those of what it guards: a folder that a group shares stays
// usable by the whole group); without them, the system's default for a new
// file. -1 with errno otherwise: anything but a regular file is refused.
int ouvrirFichierVerrou(const QByteArray& chemin, std::optional<mode_t> droits, bool* lectureSeule);

// A lock file's path as the messages quote it.
QString nomFichierVerrou(const QByteArray& chemin);
// Why a lock file cannot be taken, naming it.
QString raisonFichierVerrou(const QByteArray& chemin, int numero);
