#pragma once
// Another program acting between two steps of this one, in the process that
// runs them: the test's own definitions of the system's calls below stand
// before the C library's in a test program that uses this, and let through
// every call but the one watched.
#include <QByteArray>

#include <functional>

// The calls watched: open and openat; rename, renameat and renameat2.
enum class Appel { Ouvrir, Renommer };
enum class Moment { Avant, Apres };

// Runs `action` once, just before or just after this process's next call of
// that kind on an entry whose last name is `nom`; a `*` in `nom` stands for
// any letters (a temporary file's random ones). Set in the child that works.
void entreDeuxAppels(Appel appel, const QByteArray& nom, Moment moment, std::function<void()> action);
