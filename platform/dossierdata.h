#pragma once
// The folder of the working files (the logbook's working copy, the sextant
// corrections): "data" in the program folder.
#include <QString>

#include <optional>

QString dossierData();

// Creates the folder when the program folder holds no entry of that name.
// False when it cannot be created or reached, with the reason (the system's,
// or a link another user put there, named).
bool creerDossierData(QString* erreur = nullptr);

// Makes the data folder this copy of the program's own for as long as it
// runs: creates it when missing, checks that files can be written there, and
// holds it, so that a second copy started from the same program folder keeps
// out of the first one's working copy, over a network folder too, whichever
// member of a group that shares the folder started it. The folder is reached
// as every file of the program is (see atteindreFichier): a link another user
// put at its name is refused. On a file system that keeps no locks, the file
// ".occupe" in it holds it, naming the machine (by its name, and by the
// identity of the machine and of its last start where the system gives them)
// and the process, until a normal end removes it, while it is still the mark
// this copy wrote: one whose process no longer runs on this machine (ended,
// killed and not yet reaped, or from before the machine's last start) is
// taken over, only while it is still the mark read, and never over a mark
// made meanwhile; one of another machine, of the same name too, which cannot
// be told from here, keeps the folder from this copy. Nothing when the working
// copy of the logbook can be kept there; otherwise the reason ("Permission
// denied", that another copy holds it, on which machine, or why the lock
// file ".verrou" in it cannot be taken: then no copy can tell of another).
std::optional<QString> reserverDossierData();
// True once the data folder was refused to this copy: the logbook is then kept
// in the program alone, until the navigator saves it.
bool dossierDataRefuse();
