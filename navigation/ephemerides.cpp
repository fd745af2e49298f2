/*
 * Runs the instant's ephemeris chain once, copies its nutation, obliquity, sidereal time, Earth
 * velocity, Moon age and bodies from Sun to Moon into the page, then places catalogue entry 67
 * with that same precession, obliquity and velocity.
 */
#include "navigation/ephemerides.h"

#include "ephemeris/etoiles.h"

Ephemerides calculerEphemerides(double jj)
{
    const CorpsALInstant c = calculerCorpsALInstant(jj);
    Ephemerides e;
    e.jourJulien = jj;
    e.dPsi = c.dPsi;
    e.obliquite = c.obliquite;
    e.tempsSideral = c.tempsSideral;
    e.vitesseTerre = c.vitesseTerre;
    e.ageLune = c.ageLune;
    for (int n = ASTRE_SOLEIL; n <= ASTRE_LUNE; ++n)
        e.corps[static_cast<std::size_t>(n)] = c.corps[static_cast<std::size_t>(n)];
    const PositionEquatoriale etoile =
        positionApparenteEtoile(astres()[ETOILE_EPHEMERIDES], c.precession, c.obliquite, c.vitesseTerre);
    e.ascensionDroiteEtoile = etoile.ascensionDroite;
    e.declinaisonEtoile = etoile.declinaison;
    return e;
}
