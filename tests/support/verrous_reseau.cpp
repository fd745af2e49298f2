#include "support/verrous_reseau.h"

#include <cerrno>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>

std::atomic<bool> verrousReseau{false};
std::atomic<bool> sansVerrous{false};

// Linked into a test program that uses the flags, it stands before the C
// library's own for the whole program.
extern "C" int flock(int fd, int operation)
{
    static const auto systeme = reinterpret_cast<int (*)(int, int)>(::dlsym(RTLD_NEXT, "flock"));
    if (sansVerrous && !(operation & LOCK_UN)) {
        errno = ENOLCK;
        return -1;
    }
    if (verrousReseau && (operation & LOCK_EX) && (::fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDONLY) {
        errno = EBADF;
        return -1;
    }
    return systeme(fd, operation);
}
