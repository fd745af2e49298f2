#pragma once
// Heliocentric states of the Earth, the Earth-Moon barycentre and the planets
// from their series, the Moon's geocentric state and its age.
#include "ephemeris/vecteurs.h"

#include <array>

// Coordinate procedures: one coordinate at T (Julian millennia from J2000) in
// km, and its rate in km/s, in the frame of the series (before the small frame
// rotation of the body entries). The Earth's and the barycentre's tables take the
// correctly rounded sine and cosine, the planets' the quick ones (evaluerSerieRapide).
void coordonneeTerreX(double T, double& position, double& vitesse);
void coordonneeTerreY(double T, double& position, double& vitesse);
void coordonneeTerreZ(double T, double& position, double& vitesse);
void coordonneeBarycentreX(double T, double& position, double& vitesse);
void coordonneeBarycentreY(double T, double& position, double& vitesse);
void coordonneeBarycentreZ(double T, double& position, double& vitesse);
void coordonneeMercureX(double T, double& position, double& vitesse);
void coordonneeMercureY(double T, double& position, double& vitesse);
void coordonneeMercureZ(double T, double& position, double& vitesse);
void coordonneeVenusX(double T, double& position, double& vitesse);
void coordonneeVenusY(double T, double& position, double& vitesse);
void coordonneeVenusZ(double T, double& position, double& vitesse);
void coordonneeMarsX(double T, double& position, double& vitesse);
void coordonneeMarsY(double T, double& position, double& vitesse);
void coordonneeMarsZ(double T, double& position, double& vitesse);
void coordonneeJupiterX(double T, double& position, double& vitesse);
void coordonneeJupiterY(double T, double& position, double& vitesse);
void coordonneeJupiterZ(double T, double& position, double& vitesse);
void coordonneeSaturneX(double T, double& position, double& vitesse);
void coordonneeSaturneY(double T, double& position, double& vitesse);
void coordonneeSaturneZ(double T, double& position, double& vitesse);
void coordonneeUranusX(double T, double& position, double& vitesse);
void coordonneeUranusY(double T, double& position, double& vitesse);
void coordonneeUranusZ(double T, double& position, double& vitesse);
void coordonneeNeptuneX(double T, double& position, double& vitesse);
void coordonneeNeptuneY(double T, double& position, double& vitesse);
void coordonneeNeptuneZ(double T, double& position, double& vitesse);

// Body entries: heliocentric state at a Julian day (UT, taken as dynamical
// time), ecliptic and equinox of J2000.
VecteurEtat etatTerre(double jj);
VecteurEtat etatMercure(double jj);
VecteurEtat etatVenus(double jj);
VecteurEtat etatMars(double jj);
VecteurEtat etatJupiter(double jj);
VecteurEtat etatSaturne(double jj);
VecteurEtat etatUranus(double jj);
VecteurEtat etatNeptune(double jj);
void etatBarycentre(double jj, double& x, double& y, double& z, double& vx, double& vy, double& vz);

// By body number: 1 the Earth, 2 to 6 and 8, 9 the planets; any other number,
// the Moon's 7 included, gives six zeros and evaluates nothing.
VecteurEtat etatHeliocentrique(double jj, int numeroAstre);

// Every body entry at once, the planets' tables side by side in one pass: the
// same bits as each entry alone, in a fraction of their time.
struct EtatsHeliocentriques
{
    VecteurEtat terre;
    VecteurEtat barycentre;                // the Earth-Moon barycentre
    std::array<VecteurEtat, 10> planetes;  // by body number, 2 to 6, 8 and 9; the others zero
};
EtatsHeliocentriques etatsHeliocentriques(double jj);

// The Moon's share of the Earth-Moon mass: 615001 parts of 50615001.
inline constexpr double PARTS_LUNE = 615001.0;
inline constexpr double PARTS_TERRE_LUNE = 50615001.0;

// The Moon's geocentric state from the barycentre and the Earth's state that
// etatTerre gives for the same day.
VecteurEtat etatLune(double jj, const VecteurEtat& terre);
// The same from the barycentre's state of that day.
VecteurEtat etatLune(const VecteurEtat& barycentre, const VecteurEtat& terre);

// The Moon's age in days, 0 to 29.53, from the Earth's heliocentric and the
// Moon's geocentric position in the ecliptic plane (only x and y are read).
double ageLune(const VecteurEtat& terre, const VecteurEtat& lune);
