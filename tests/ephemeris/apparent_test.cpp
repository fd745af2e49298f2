/*
 * Tests positionApparente one output at a time. The helper corpsImmobile places a body at rest,
 * with the Earth at the origin without velocity, so no light-time or aberration enters. The cases
 * cover magnitude from distance, diameter and parallax from radius, right ascension and
 * declination from direction, name padding, fields left at zero, and, in the last case, aberration
 * from the Earth's velocity alone.
 */
#include "ephemeris/apparent.h"
#include "series/constantes.h"
#include "support/angles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Default-constructed Matrice3 shared by every call below.
const Matrice3 identite;

// A geocentric body at rest (no light-time displacement), on the ecliptic of J2000.
Astre corpsImmobile(const Vecteur3& position, double rayon = 0, double obliquite = 0)
{
    return positionApparente(2451545.0, identite, Vecteur3{}, Vecteur3{},
                             VecteurEtat{position.x, position.y, position.z, 0, 0, 0}, obliquite, rayon,
                             QStringLiteral("Corps"));
}

TEST(PositionApparente, MagnitudeFromDistance)
{
    const struct
    {
        double ua, magnitude;
    } cas[] = {{1, -27}, {10, -22}, {0.1, -32}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.ua);
        // Each tenfold distance adds 5 magnitudes to -27 at 1 AU: 10 AU gives -22 and 0.1 AU gives
        // -32.
        EXPECT_NEAR(corpsImmobile({c.ua * KM_PAR_UA, 0, 0}).magnitude, c.magnitude, 1e-12);
    }
}

TEST(PositionApparente, DiameterAndParallax)
{
    const Astre soleil = corpsImmobile({KM_PAR_UA, 0, 0}, 696000);
    // The angular diameter 2 × 696000 / 149597870.7 rad is about 9.305e-3 rad, or roughly 1919".
    EXPECT_NEAR(soleil.diametre, 1919.0, 1.0);
    EXPECT_NEAR(soleil.parallaxe, 8.79, 0.01);
    const Astre lune = corpsImmobile({384400, 0, 0}, 1737.4);
    // The angular diameter 2 × 1737.4 / 384400 rad is about 9.04e-3 rad, or roughly 1865".
    EXPECT_NEAR(lune.diametre, 1865.0, 1.0);
    EXPECT_NEAR(lune.parallaxe, 3422.0, 1.0);
}

TEST(PositionApparente, RightAscensionOnTheAxes)
{
    const struct
    {
        const char* nom;
        Vecteur3 r;
        double heures;
    } cas[] = {
        {"+y", {0, 1e6, 0}, 6},
        {"-y", {0, -1e6, 0}, 18},
        {"-x", {-1e6, 0, 0}, 12},
        {"+x", {1e6, 0, 0}, 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // The -y axis must give 18 h rather than -6, so right ascension lies in [0, 24).
        EXPECT_NEAR(corpsImmobile(c.r).ascensionDroite, c.heures, 1e-9);
    }
}

// On the pole the declination is ±90°, not the 0 a bare formula would give.
TEST(PositionApparente, BodyOnTheCelestialPole)
{
    EXPECT_EQ(corpsImmobile({0, 0, 4e5}).declinaison, 90.0);
    EXPECT_EQ(corpsImmobile({0, 0, -4e5}).declinaison, -90.0);
    // A 1 km offset at 4e5 km tilts the direction by about 1.4e-4°, within the 1e-3 tolerance.
    EXPECT_NEAR(corpsImmobile({1, 0, 4e5}).declinaison, 90.0, 1e-3);
}

TEST(PositionApparente, FieldsItDoesNotComputeAreEmpty)
{
    const Astre a = corpsImmobile({1e8, 2e7, 3e6}, 1000);
    // Names are padded with spaces to 18 characters, and longer ones are cut to 18, as the next
    // check shows.
    EXPECT_EQ(a.nom, QStringLiteral("Corps             "));
    EXPECT_TRUE(a.rang.isEmpty());
    EXPECT_TRUE(a.constellation.isEmpty());
    for (double champ : {a.angleHoraire, a.hauteur, a.azimut, a.longitudeEcliptique, a.latitudeEcliptique})
        EXPECT_EQ(champ, 0.0);
    EXPECT_EQ(positionApparente(0, identite, {}, {}, {}, 0, 1, QStringLiteral("Un nom beaucoup trop long")).nom,
              QStringLiteral("Un nom beaucoup tr"));
}

TEST(PositionApparente, JulianDayIsNotRead)
{
    const VecteurEtat etat{2e8, -1e8, 3e6, 10, 20, -1};
    const Vecteur3 terre{1.4e8, 3e7, 0};
    const Vecteur3 vitesseTerre{-5, 29, 0};
    const Astre a = positionApparente(2451545.0, identite, terre, vitesseTerre, etat, 0.409, 3000, "X");
    const Astre b = positionApparente(2500000.0, identite, terre, vitesseTerre, etat, 0.409, 3000, "X");
    // Julian days 2451545 and 2500000 give bit-identical results.
    EXPECT_EQ(a.ascensionDroite, b.ascensionDroite);
    EXPECT_EQ(a.declinaison, b.declinaison);
    EXPECT_EQ(a.diametre, b.diametre);
}

// The Sun comes as a zero state: it is displaced by the aberration of the
// Earth's motion alone, 20.49" back along the ecliptic at 1 AU.
TEST(PositionApparente, SunIsDisplacedByTheAnnualAberration)
{
    // The Earth on the -x axis, moving counter-clockwise seen from the north.
    const Vecteur3 terre{-KM_PAR_UA, 0, 0};
    const Vecteur3 vitesse{0, -29.785, 0};
    const Astre soleil = positionApparente(0, identite, terre, vitesse, VecteurEtat{}, 0, 696000, "Sun");
    // The aberration is 29.785 / 299792.458 rad, about 20.49". The result is signed, so the Sun
    // shows at a right ascension just below 0 h.
    EXPECT_NEAR(ecartAngulaire(soleil.ascensionDroite * 15, 0) * 3600, -20.49, 0.01);
    EXPECT_NEAR(soleil.declinaison, 0.0, 1e-12);
    EXPECT_NEAR(soleil.magnitude, -27.0, 1e-6);
}

}  // namespace
