#pragma once
// Apparent geocentric place of date of the Sun, the Moon or a planet.
#include "ephemeris/astres.h"
#include "ephemeris/vecteurs.h"

#include <QString>
#include <span>

inline constexpr double VITESSE_LUMIERE = 299792.458;  // km/s
inline constexpr double RAYON_EQUATORIAL_TERRE = 6378.137;  // km

// Right ascension and declination on the true equator and equinox of date,
// with light time and aberration, the full apparent diameter, the horizontal
// parallax and 5 log10(distance in AU) - 27 as magnitude. The frame quantities
// come from the caller: the precession matrix of the date, the Earth's
// heliocentric position and velocity already multiplied by it (zero vectors for
// the Moon, whose state is geocentric), the true obliquity in radians. The Sun
// comes as a zero state. Every field not named above is empty or 0; at zero
// distance the diameter, parallax and magnitude are 0. The Julian day is not read.
Astre positionApparente(double jj, const Matrice3& precession, const Vecteur3& positionTerre,
                        const Vecteur3& vitesseTerre, const VecteurEtat& etat, double obliquite,
                        double rayon, const QString& nom);

// Declination in degrees of a direction of the equator of date; on the pole
// (x = y = 0) it is ±90 by the sign of z.
double declinaisonDe(const Vecteur3& direction);
// Right ascension in hours, [0, 24).
double ascensionDroiteDe(const Vecteur3& direction);
// Both for many directions at once, with the same bits as one at a time.
void declinaisonsDe(std::span<const Vecteur3> directions, std::span<double> declinaisons);
void ascensionsDroitesDe(std::span<const Vecteur3> directions, std::span<double> ascensionsDroites);
