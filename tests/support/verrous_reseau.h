#pragma once
// A network file system, played in a test's own process and its children:
// while `verrousReseau` is set, an exclusive lock on a file open for reading
// alone fails with EBADF, as over NFS. Every other lock is the system's.
#include <atomic>

extern std::atomic<bool> verrousReseau;

// Sets it for its own lifetime.
class VerrousReseau
{
public:
    VerrousReseau() { verrousReseau = true; }
    ~VerrousReseau() { verrousReseau = false; }
    VerrousReseau(const VerrousReseau&) = delete;
    VerrousReseau& operator=(const VerrousReseau&) = delete;
};
