#pragma once
// The one way the program writes a file: every save goes through here.
#include <QByteArray>
#include <QString>

// Writes a whole file through a temporary one beside it, then puts it in the
// old one's place: a failed, interrupted or killed save leaves the old file as
// it was, byte for byte. A save reports success only once every byte is on the
// disk and the folder knows the new file. False with the system's reason
// otherwise (a full disk, a protected file or folder...).
//
// The temporary file is named ".<name>.<6 letters or digits>.partiel"; a save
// first removes those of earlier saves of the same file that were killed (a
// running save holds its own locked, so it is left alone). A link is followed:
// the file it names is replaced and the link stays. An existing file keeps its
// permissions.
bool remplacerFichier(const QString& chemin, const QByteArray& octets, QString* erreur = nullptr);

// What the navigator is told of a save that did not go through.
QString messageEnregistrementImpossible(const QString& chemin, const QString& erreur);
