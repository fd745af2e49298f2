/*
 * Sends each flag's read and write to the installed holder, or, with none installed, to three
 * plain values kept here.
 */
#include "platform/drapeaux.h"

#include <array>

namespace {

PorteurDrapeaux* porteurCourant = nullptr;
// Indexed by the enum's value, from 0 to 2, so its size must match the number of Drapeau entries.
std::array<bool, 3> valeursSeules{};

} // namespace

void installerPorteurDrapeaux(PorteurDrapeaux* porteur)
{
    porteurCourant = porteur;
}

bool drapeau(Drapeau d)
{
    if (porteurCourant)
        return porteurCourant->drapeau(d);
    return valeursSeules[static_cast<int>(d)];
}

void definirDrapeau(Drapeau d, bool valeur)
{
    // Without a holder, no menu entries move; only the plain value changes.
    if (porteurCourant)
        porteurCourant->definirDrapeau(d, valeur);
    else
        valeursSeules[static_cast<int>(d)] = valeur;
}
