#pragma once
// A piece of the program run in a child process that is stopped after a few
// seconds, and, outside the sanitizer build, past 1 GiB of memory: a reader
// that waits on a FIFO or reads a device without end fails its test instead
// of hanging or swamping the suite. The child checks nothing itself: it hands
// back a text that the test checks.
#include <QString>

#include <functional>
#include <optional>

// The text that `travail` gave, when the child ended by itself in time;
// nothing when it had to be stopped.
std::optional<QString> dansUnEnfant(const std::function<QString()>& travail, unsigned secondes = 10);

// A FIFO made at that path, for a test to put where a file is read.
void creerFifo(const QString& chemin);
