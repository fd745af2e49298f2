#include "ephemeris/etoiles.h"
#include "ephemeris/apparent.h"
#include "series/constantes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double EPSILON = 0.4090928;  // radians, about 23.44°

Astre etoile(double longitude, double latitude)
{
    Astre a;
    a.longitudeEcliptique = longitude;
    a.latitudeEcliptique = latitude;
    return a;
}

TEST(PositionApparenteEtoile, WithoutNutationOrAberration)
{
    const Matrice3 m = matricePrecession(J2000, 0);
    const struct
    {
        const char* nom;
        double longitude, latitude, ascensionDroite, declinaison;
    } cas[] = {
        {"vernal point", 0, 0, 0, 0},
        {"solstice", 90, 0, 6, EPSILON * 180 / PI},
        {"autumn equinox", 180, 0, 12, 0},
        {"ecliptic pole", 0, 90, 18, 90 - EPSILON * 180 / PI},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const PositionEquatoriale p = positionApparenteEtoile(etoile(c.longitude, c.latitude), m, EPSILON, {});
        EXPECT_NEAR(std::fmod(p.ascensionDroite, 24.0), c.ascensionDroite, 1e-9);
        EXPECT_NEAR(p.declinaison, c.declinaison, 1e-8);
    }
}

// A direction on the celestial pole: right ascension 18 h from arcTan2(0, 0),
// declination ±90° by the sign of z (a bare formula gives 0).
TEST(PositionApparenteEtoile, OnTheCelestialPole)
{
    const Matrice3 m = matricePrecession(J2000, 0);
    // The ecliptic direction of the north celestial pole at longitude 90°.
    const PositionEquatoriale nord =
        positionApparenteEtoile(etoile(90, 90 - EPSILON * 180 / PI), m, EPSILON, {});
    EXPECT_NEAR(nord.declinaison, 90.0, 1e-6);
    const Vecteur3 versPole{0, 0, 1};
    // An aberration vector that cancels the direction exactly puts p on the pole.
    const Vecteur3 u = versEquateur(produitMatriceVecteur(m, vecteurUnitaire(0, 0)), {}, EPSILON);
    const PositionEquatoriale p =
        positionApparenteEtoile(etoile(0, 0), m, EPSILON, {-u.x, -u.y, versPole.z - u.z});
    EXPECT_EQ(p.declinaison, 90.0);
    EXPECT_EQ(p.ascensionDroite, 18.0);
    const PositionEquatoriale s =
        positionApparenteEtoile(etoile(0, 0), m, EPSILON, {-u.x, -u.y, -versPole.z - u.z});
    EXPECT_EQ(s.declinaison, -90.0);
}

TEST(VitesseBarycentriqueTerre, PlanetsAtRestLeaveTheEarthsVelocity)
{
    const Vecteur3 vTerre{-10, 27, 0.001};
    const std::array<VecteurEtat, 8> immobiles{};
    const Vecteur3 w = vitesseBarycentriqueTerre(Matrice3{}, 0, vTerre, immobiles);
    // The Earth-Moon barycentre's term still carries the Earth's own velocity.
    const double facteur = 1 - 8.99701137429188e-10 / 0.000296309273;
    EXPECT_NEAR(w.x, vTerre.x * facteur / VITESSE_LUMIERE, 1e-15);
    EXPECT_NEAR(w.y, vTerre.y * facteur / VITESSE_LUMIERE, 1e-15);
}

TEST(VitesseBarycentriqueTerre, JupiterPullsTheSun)
{
    std::array<VecteurEtat, 8> etats{};
    etats[3].vy = 13.0;  // Jupiter, km/s
    const Vecteur3 w = vitesseBarycentriqueTerre(Matrice3{}, 0, Vecteur3{}, etats);
    // The Sun moves against Jupiter by the mass ratio, about 12.4 m/s.
    EXPECT_NEAR(-w.y * VITESSE_LUMIERE, 13.0 * 2.82534590952423e-7 / 0.000296309273, 1e-12);
    EXPECT_NEAR(w.y * VITESSE_LUMIERE, -0.01240, 1e-4);
}

}  // namespace
