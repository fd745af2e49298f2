#pragma once
// Apparent places of the catalogue stars: no proper motion, no parallax.
#include "ephemeris/astres.h"
#include "ephemeris/vecteurs.h"

#include <array>
#include <span>

struct PositionEquatoriale
{
    double ascensionDroite = 0;  // hours, [0, 24)
    double declinaison = 0;      // degrees, North positive
};

// The Earth's velocity relative to the solar-system barycentre over c, in the
// true equator and equinox of date. vitesseTerre: the Earth's heliocentric
// velocity (km/s, J2000 ecliptic, not rotated); etats: the states of bodies 2 to
// 9 in order, heliocentric but for the Moon (index 5), geocentric. Only
// velocities are read.
Vecteur3 vitesseBarycentriqueTerre(const Matrice3& precession, double obliquite,
                                   const Vecteur3& vitesseTerre,
                                   const std::array<VecteurEtat, 8>& etats);

// A star's catalogue direction (its ecliptic longitude and latitude of J2000)
// carried to the true equator of date, with the aberration vector added.
PositionEquatoriale positionApparenteEtoile(const Astre& etoile, const Matrice3& precession,
                                            double obliquite, const Vecteur3& aberration);
// The same in two steps, for many stars at once with the same bits as one at a
// time: the catalogue's directions, which change only with the catalogue, then
// their apparent places.
void directionsCatalogue(std::span<const Astre> etoiles, std::span<Vecteur3> directions);
void positionsApparentesEtoiles(std::span<const Vecteur3> directions, const Matrice3& precession, double obliquite,
                                const Vecteur3& aberration, std::span<PositionEquatoriale> positions);
