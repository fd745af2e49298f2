#pragma once
// A piece of the program run in a child process that is stopped after a few
// seconds, and, outside the sanitizer build, past 1 GiB of memory: a reader
// that waits on a FIFO or reads a device without end fails its test instead
// of hanging or swamping the suite. The child checks nothing itself: it hands
// back a text that the test checks.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

// The text that `travail` gave, when the child ended by itself in time;
// nothing when it had to be stopped.
std::optional<QString> dansUnEnfant(const std::function<QString()>& travail, unsigned secondes = 10);

// What a descriptor gives until its end (a pipe: until every writer closed it).
QByteArray lireJusquAuBout(int fd);

// A line that another process writes on a pipe, without its end: what it said
// before it ended or stopped writing, whatever other process holds the pipe.
QByteArray lireLigne(int fd);
// In a child only: a line written on a pipe; the child ends when it cannot be.
void ecrireLigne(int fd, const QByteArray& ligne);

// A FIFO made at that path, for a test to put where a file is read.
void creerFifo(const QString& chemin);

// What a reader must refuse at once, made in a folder under names ending in
// `extension`: a FIFO that no program writes, and a link to /dev/zero.
QStringList pasDesFichiers(const QString& dossier, const QString& extension);

// A reader of files: true when it read the file, else false with its reason.
using Lecteur = std::function<bool(const QString& chemin, QString* raison)>;

// What a reader says of a file, run in such a child: its reason, or "lu" when
// it read the file; nothing when it had to be stopped.
std::optional<QString> refusDe(const Lecteur& lecteur, const QString& chemin);

// Checks that the reader refuses at once the FIFO and the device of
// pasDesFichiers(dossier, extension), and says of each file of `autres` what
// is given with it.
void verifierRefus(const Lecteur& lecteur, const QString& dossier, const QString& extension,
                   const std::vector<std::pair<QString, QString>>& autres = {});

// The texts these tests compare, shown as text when they differ.
inline void PrintTo(const QString& texte, std::ostream* flux)
{
    *flux << '"' << texte.toStdString() << '"';
}
