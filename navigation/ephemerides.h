#pragma once
// The almanac page of one instant: the ephemeris chain run for the Sun, the
// Moon and the five classical planets into a table of its own, apart from the
// shared body table.
#include "ephemeris/astres.h"
#include "ephemeris/vecteurs.h"

#include <array>

struct Ephemerides
{
    double jourJulien = 0;
    double dPsi = 0;             // nutation in longitude, arcseconds
    double obliquite = 0;        // true obliquity, radians
    Vecteur3 vitesseTerre;       // the Earth's barycentric velocity over c, true equator of date
    double tempsSideral = 0;     // apparent, degrees
    double ageLune = 0;          // days
    // Entries 1 to 7 by body number (Sun, Mercury to Saturn, Moon); entry 0 unused.
    std::array<Astre, 8> corps{};
    // Catalogue entry 67 at the instant.
    double ascensionDroiteEtoile = 0;  // hours
    double declinaisonEtoile = 0;      // degrees
};

// The page of a Julian day (UT). Reads the radii and catalogue entry 67 of the
// body table, writes nothing of it.
Ephemerides calculerEphemerides(double jourJulien);

// Catalogue entry read by the page, whatever the star.
inline constexpr int ETOILE_EPHEMERIDES = 67;
