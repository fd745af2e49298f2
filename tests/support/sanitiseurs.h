#pragma once
// Whether this build runs under the sanitizers, where every test runs several
// times slower: the longest sweeps check a spread sample there and the whole
// in the plain build.
#ifdef SV_SANITIZERS
inline constexpr bool sousSanitiseurs = true;
#else
inline constexpr bool sousSanitiseurs = false;
#endif
