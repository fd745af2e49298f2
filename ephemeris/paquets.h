#pragma once
// Spans worked in packets small enough for arrays on the stack, each packet
// handing its values to the vector routines of the series at once.
#include <algorithm>
#include <cstddef>

inline constexpr std::size_t TAILLE_PAQUET = 64;

// f(debut, taille) for each packet of at most TAILLE_PAQUET of n values, in order.
template <class F>
void parPaquets(std::size_t n, F f)
{
    for (std::size_t debut = 0; debut < n; debut += TAILLE_PAQUET)
        f(debut, std::min(TAILLE_PAQUET, n - debut));
}
