#pragma once
// Network file systems, played in a test's own process and its children:
// while `verrousReseau` is set, an exclusive lock on a file open for reading
// alone fails with EBADF, as over NFS; while `sansVerrous` is set, every lock
// fails with ENOLCK, as on a network folder without its lock service. Every
// other lock is the system's.
#include <atomic>

extern std::atomic<bool> verrousReseau;
extern std::atomic<bool> sansVerrous;

// Sets one for its own lifetime.
template <std::atomic<bool>& drapeau>
class DrapeauVerrous
{
public:
    DrapeauVerrous() { drapeau = true; }
    ~DrapeauVerrous() { drapeau = false; }
    DrapeauVerrous(const DrapeauVerrous&) = delete;
    DrapeauVerrous& operator=(const DrapeauVerrous&) = delete;
};

using VerrousReseau = DrapeauVerrous<verrousReseau>;
using SansVerrous = DrapeauVerrous<sansVerrous>;
