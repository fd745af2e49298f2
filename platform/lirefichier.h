#pragma once
// The one way the program reads a file: every reader goes through here.
// Whatever stands under the name, another program's FIFO, a device that never
// ends or a file of any size, the read neither waits nor swamps the program.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

// The bytes of the regular file that `chemin` names, links followed as
// fichierVise follows them. Anything
// else (a FIFO, a device, a folder, a socket) is refused at once, without
// waiting for another program; a file of more than `tailleMax` bytes is
// refused too, and no read goes past that size, even for a file that grows
// while it is read. Nothing, with the reason (the system's, or "ce n'est pas
// un fichier."...), when the file cannot be read whole.
std::optional<QByteArray> lireFichier(const QString& chemin, qint64 tailleMax, QString* raison = nullptr);

// The same for a reader that takes the start of a file alone: its first
// `longueur` bytes (fewer in a shorter file); what follows is neither read
// nor refused.
std::optional<QByteArray> lireDebutFichier(const QString& chemin, qint64 longueur, QString* raison = nullptr);

// The file that a path names, as an absolute path with its links followed to
// the end, even when the last one names a file not made yet. In a folder that
// others may write, only a link of this user's or of the folder's owner is
// followed, as the system does in a shared temporary folder: another user's
// link would have the program read or write wherever he chose. Nothing, with
// the reason (the link not followed named, or the system's), otherwise.
std::optional<QByteArray> fichierVise(const QString& chemin, QString* raison);

// The system's words for an error number (errno), as the messages quote them.
QString raisonSysteme(int numero);

// What the navigator is told of a file that could not be read.
QString messageOuvertureImpossible(const QString& chemin, const QString& raison);
