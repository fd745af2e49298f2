// The C library's inline wrappers of open would stand in the way of the definitions below.
#undef _FORTIFY_SOURCE
#include "support/entre_deux_appels.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <utility>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/types.h>

namespace {

// The single watch holds the kind of call, the last path name or its pattern, the moment and the
// action. An empty action means nothing is watched.
struct Guet
{
    Appel appel = Appel::Ouvrir;
    QByteArray nom;
    Moment moment = Moment::Avant;
    std::function<void()> action;
};

Guet& guet()
{
    // A function-local static is built on first use, so it exists even when open is called before
    // other globals are set up.
    static Guet g;
    return g;
}

// Runs the action when this call is the one watched, at this moment; once.
void surveiller(Appel appel, const char* chemin, Moment moment)
{
    Guet& g = guet();
    if (!g.action || g.appel != appel || g.moment != moment || !chemin)
        return;
    const QByteArray vu(chemin);
    const QByteArray nom = vu.mid(vu.lastIndexOf('/') + 1);
    const qsizetype etoile = g.nom.indexOf('*');
    // Only the first star is a wildcard. The size test keeps prefix and suffix from overlapping:
    // with pattern "ab*ba", the name "aba" starts with "ab" and ends with "ba" but has 3 letters,
    // fewer than 4, so it is not chosen.
    const bool choisi = etoile < 0 ? nom == g.nom
                                   : nom.size() >= g.nom.size() - 1 && nom.startsWith(g.nom.left(etoile))
                                         && nom.endsWith(g.nom.mid(etoile + 1));
    if (!choisi)
        return;
    // Clearing the action before running it makes it fire once, and keeps calls that the action
    // makes itself from firing it again.
    const std::function<void()> action = std::exchange(g.action, {});
    // errno is saved around the action so that the caller sees the value left by the real call.
    const int numero = errno;
    action();
    errno = numero;
}

template <class F>
F systeme(const char* nom)
{
    // RTLD_NEXT finds the next definition after this one in lookup order, which is the C
    // library's.
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, nom));
}

mode_t modeDe(int options, va_list& arguments)
{
    // The mode argument is passed only with O_CREAT or O_TMPFILE. O_TMPFILE shares bits with
    // O_DIRECTORY, so all its bits must be set. The mode is read as int, its promoted type.
    return (options & O_CREAT) || (options & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(arguments, int)) : 0;
}

} // namespace

void entreDeuxAppels(Appel appel, const QByteArray& nom, Moment moment, std::function<void()> action)
{
    guet() = {appel, nom, moment, std::move(action)};
}

extern "C" int open(const char* chemin, int options, ...)
{
    static const auto vrai = systeme<int (*)(const char*, int, ...)>("open");
    va_list arguments;
    va_start(arguments, options);
    const mode_t mode = modeDe(options, arguments);
    va_end(arguments);
    surveiller(Appel::Ouvrir, chemin, Moment::Avant);
    const int fd = vrai(chemin, options, mode);
    surveiller(Appel::Ouvrir, chemin, Moment::Apres);
    return fd;
}

extern "C" int openat(int dossier, const char* chemin, int options, ...)
{
    static const auto vrai = systeme<int (*)(int, const char*, int, ...)>("openat");
    va_list arguments;
    va_start(arguments, options);
    const mode_t mode = modeDe(options, arguments);
    va_end(arguments);
    surveiller(Appel::Ouvrir, chemin, Moment::Avant);
    const int fd = vrai(dossier, chemin, options, mode);
    surveiller(Appel::Ouvrir, chemin, Moment::Apres);
    return fd;
}

extern "C" int rename(const char* de, const char* vers)
{
    static const auto vrai = systeme<int (*)(const char*, const char*)>("rename");
    // Only the source name is matched, never the destination.
    surveiller(Appel::Renommer, de, Moment::Avant);
    const int fait = vrai(de, vers);
    surveiller(Appel::Renommer, de, Moment::Apres);
    return fait;
}

extern "C" int renameat(int dossierDe, const char* de, int dossierVers, const char* vers)
{
    static const auto vrai = systeme<int (*)(int, const char*, int, const char*)>("renameat");
    surveiller(Appel::Renommer, de, Moment::Avant);
    const int fait = vrai(dossierDe, de, dossierVers, vers);
    surveiller(Appel::Renommer, de, Moment::Apres);
    return fait;
}

extern "C" int renameat2(int dossierDe, const char* de, int dossierVers, const char* vers, unsigned options)
{
    static const auto vrai = systeme<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    surveiller(Appel::Renommer, de, Moment::Avant);
    const int fait = vrai(dossierDe, de, dossierVers, vers, options);
    surveiller(Appel::Renommer, de, Moment::Apres);
    return fait;
}
