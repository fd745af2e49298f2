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
// as every file of the program is (see atteindreFichier): a link at its name,
// in a program folder others may write, is refused. On a file system that
// keeps no locks, the file ".occupe" in it holds it, naming the machine (by
// its name, and by the identity of the machine and of its last start where
// the system gives them) and the process, until a normal end removes it,
// wherever another copy left it, while it is still the mark this copy wrote.
// One machine is one name and one identity; where either mark or machine has
// no identity, the name alone. A mark whose process no longer runs on this
// machine (ended, killed and not yet reaped, or from before the machine's last
// start) is taken over, only while it is still the mark read: no other mark is
// ever removed. One of another machine, of the same name too, which cannot be
// told from here, keeps the folder from this copy. Nothing when the working
// copy of the logbook can be kept there; otherwise the reason ("Permission
// denied", that a process holds its lock file ".verrou", named where the
// system tells it, which may be another copy or any other program; that
// another copy holds it by its mark, which one, on which machine; or why the
// lock file cannot be taken: then no copy can tell of another). Made by this
// member, or his own from an earlier version, the folder gives nobody
// outside its group any right (see equipage.h).
std::optional<QString> reserverDossierData();
// Asked before each write of the working copy and its marks: the folder at
// the data folder's path may no longer be the one this copy holds (moved,
// removed, another put in its place, or its lock file replaced, which
// another copy may have taken since), with locks or without; and on a file
// system that keeps no locks, another copy may have taken the folder since
// (its mark in place of this copy's). Nothing while this copy still holds it,
// or never asked for it; otherwise, once, the reason, naming the folder it
// holds now where it is elsewhere, or the copy that uses it now, and from
// then on the folder is refused to this copy.
std::optional<QString> dossierDataPerdu();
bool dossierDataRefuse();
