#pragma once
// The one way the program writes a file: every save goes through here.
#include "platform/equipage.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

#include <sys/types.h>

// Writes a whole file through a temporary one beside it, then puts it in the
// old one's place: a failed, interrupted or killed save leaves the old file as
// it was, byte for byte. Once the new file has taken the old one's place the
// save is done: `erreur` then holds what the system could not confirm on the
// disk (closing the file, or syncing its folder), else it is emptied. False
// with the system's reason otherwise (a full disk, a protected file or
// folder...). What stands in the way and is no file (a FIFO, a device, a
// folder) is left alone: refused.
//
// Saves of one file follow one another, in this program and in its other
// copies: each holds ".<name>.verrou" beside the file, locked, from before it
// looks at the file to after its rename, and removes it; made with the bits
// and group the crew's rule gives it (see equipage.h), or taken for reading
// alone when another user's allows no more (see fichierverrou.h); on a file
// system that keeps no locks, the save goes on without one. A save waits for
// the lock up to 10 s, with the wait cursor shown; a lock file still held
// then, or that it cannot take, is named in the reason, and left where it is.
// A working file waits for it 2 s at most, and not at all while the lock it
// last found held stays held: it is written at each point typed.
//
// The temporary file is made readable by its author alone, and has its final
// rights before its first byte: those the crew's rule gives a file saved as
// `ecriture` (see Ecriture). It is named ".<name>.<6 letters or
// digits>.partiel", the name cut between two characters where the whole would
// pass the system's limit of 255 bytes; a save first removes those of earlier
// saves of the same file that were killed (a running save holds its own
// locked, so it is left alone). Links are followed to the file they name,
// which is made when it does not exist yet: that file is replaced and the
// links stay. The file is reached as atteindreFichier reaches it, and
// everything after goes through the folder it opened: a link in a folder
// others may write, anywhere in the path, is refused, named, and nothing is
// written; so is a file the user may not write, but a working file or the
// crew's, as the crew's rule lets them be replaced or written over.
bool remplacerFichier(const QString& chemin, const QByteArray& octets, QString* erreur = nullptr,
                      Ecriture ecriture = Ecriture::Ordinaire, const LecteursPermis* lecteurs = nullptr);

// Writes all of `octets` to the file open as `fd`, a write cut short going on
// where it stopped: false with the system's errno for what it refused.
bool ecrireTout(int fd, const QByteArray& octets);

// Gives the entry `chemin` (a link itself, not what it names) the name
// `nouveau` in the same folder, never over an entry of that name; its folder
// is reached as a save reaches it. False with the reason.
bool renommerSansRemplacer(const QString& chemin, const QString& nouveau, QString* erreur);
// The same for the entry `de` of the folder open as `dossier`, by the
// system's own step, or on a file system that has none a second name, then
// the first one removed. The system's error number, 0 when done.
int renommerSansRemplacer(int dossier, const QByteArray& de, const QByteArray& vers);

// Removes the entry `chemin` (a link itself, not what it names), its folder
// reached as a save reaches it. False when nothing was removed.
bool supprimerFichier(const QString& chemin);

// What the navigator is told of a save that did not go through.
QString messageEnregistrementImpossible(const QString& chemin, const QString& erreur);

// A file as the program read or wrote it, to tell later whether another
// program changed it since. Two files that hold the same bytes have the same
// print: a file rewritten byte for byte, or only touched, loses nothing when
// it is replaced.
struct EmpreinteFichier
{
    qint64 taille = -1;  // -1: no file
    QByteArray condense;  // SHA-256 of the bytes

    bool operator==(const EmpreinteFichier&) const = default;
};

EmpreinteFichier empreinteOctets(const QByteArray& octets);

// A file as a save found it, told from any later change without reading it:
// the navigator may agree to replace it as it was shown to him, not as it
// became since.
struct FichierTrouve
{
    qint64 peripherique = 0;
    qint64 inode = 0;
    qint64 taille = 0;
    qint64 modification = 0;  // nanoseconds, of its bytes
    qint64 changement = 0;  // nanoseconds, of anything about it

    bool operator==(const FichierTrouve&) const = default;
};

enum class Remplacement { Fait, Change, Echec };

// Replaces the file as remplacerFichier does, only when it still holds the
// bytes that `lu` prints, or is gone (nothing of it is lost), or, with
// `accepte`, is still as a save found it. Looking and replacing are one step
// against any other save of the file through here. Change otherwise (also
// when the file cannot be read: what it holds is unknown), with what was found
// in `trouve`; Echec with the reason. Fait leaves in `erreur` what the system
// could not confirm, as remplacerFichier does.
Remplacement remplacerFichierInchange(const QString& chemin, const QByteArray& octets, const EmpreinteFichier& lu,
                                      const std::optional<FichierTrouve>& accepte, FichierTrouve* trouve,
                                      QString* erreur = nullptr);
