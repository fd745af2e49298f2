#include "ephemeris/etats.h"
#include "series/constantes.h"
#include "series/series.h"
#include "support/jeux_instructions.h"
#include "support/nombres_texte.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

void attendreZero(const VecteurEtat& e)
{
    for (double c : {e.x, e.y, e.z, e.vx, e.vy, e.vz})
        EXPECT_EQ(c, 0.0);
}

::testing::AssertionResult memeEtat(const VecteurEtat& a, const VecteurEtat& b)
{
    const double ca[] = {a.x, a.y, a.z, a.vx, a.vy, a.vz}, cb[] = {b.x, b.y, b.z, b.vx, b.vy, b.vz};
    for (int i = 0; i < 6; ++i)
        if (!memesBits(ca[i], cb[i]))
            return ::testing::AssertionFailure() << "component " << i << ": " << ca[i] << " / " << cb[i];
    return ::testing::AssertionSuccess();
}

using EtatsParJeu = ParJeu;
SV_SUR_CHAQUE_JEU(EtatsParJeu);

// Every body at once, from one pass over all the tables, to the bit as each body entry alone;
// the last three days have a term of Mars' or Venus' tables next to a whole turn.
TEST_P(EtatsParJeu, TousEnsembleCommeChacun)
{
    for (double jj : {2426704.5, 2451545.0, 2461041.5, 2460000.123456, 2474730.25, 2461375.5, 2462438.5, 2462724.5}) {
        SCOPED_TRACE(texteNombre(jj));
        const EtatsHeliocentriques e = etatsHeliocentriques(jj);
        EXPECT_TRUE(memeEtat(e.terre, etatTerre(jj)));
        VecteurEtat b;
        etatBarycentre(jj, b.x, b.y, b.z, b.vx, b.vy, b.vz);
        EXPECT_TRUE(memeEtat(e.barycentre, b));
        for (int n = 0; n < 10; ++n)
            EXPECT_TRUE(memeEtat(e.planetes[std::size_t(n)], n == 1 ? VecteurEtat{} : etatHeliocentrique(jj, n)))
                << "body " << n;
    }
}

TEST(EtatHeliocentrique, NumbersWithoutAnEntryGiveZeros)
{
    for (int n : {0, 7, 10, 219, -1}) {
        SCOPED_TRACE(n);
        attendreZero(etatHeliocentrique(2451545.0, n));
    }
    const double jj = 2460000.5;
    const VecteurEtat a = etatHeliocentrique(jj, 1);
    const VecteurEtat b = etatTerre(jj);
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.vz, b.vz);
}

// At T = 0 only the tables of powers 0 and 1 count; the published constant of the
// Earth's X at T^0 with its periodic terms sums to -0.177135458587 AU.
TEST(CoordonneeTerreX, AtJ2000)
{
    double x = 0, vx = 0;
    coordonneeTerreX(0, x, vx);
    EXPECT_NEAR(x, -0.177135458587 * KM_PAR_UA, 1e-3);
    double s0, ds0, s1, ds1;
    serieTerreX0a(0, s0, ds0);
    serieTerreX0b(0, s0, ds0);
    serieTerreX0c(0, s0, ds0);
    serieTerreX1a(0, s1, ds1);
    serieTerreX1b(0, s1, ds1);
    EXPECT_DOUBLE_EQ(vx, (KM_PAR_UA * (ds0 + s1)) / SECONDES_PAR_MILLENAIRE);
}

// The velocities are the analytic derivatives of the series: a central
// difference of positions about three minutes apart must agree with them. A power left
// out or a rate assembled wrongly shows here at once.
TEST(EtatsDesCorps, VelocityIsTheDerivativeOfPosition)
{
    const struct
    {
        const char* nom;
        VecteurEtat (*etat)(double);
    } corps[] = {
        {"Earth", etatTerre},     {"Mercury", etatMercure}, {"Venus", etatVenus},
        {"Mars", etatMars},       {"Jupiter", etatJupiter}, {"Saturn", etatSaturne},
        {"Uranus", etatUranus},   {"Neptune", etatNeptune},
    };
    // A power of two, so that jj ± h is exact: a Julian day carries only some
    // 40 µs of resolution, which would swamp the difference.
    const double h = 1.0 / 1024.0;
    const double secondes = 2 * h * 86400.0;
    for (double jj : {2451545.0 - 300 * 365.25, 2460000.5, 2451545.0 + 400 * 365.25}) {
        for (const auto& c : corps) {
            SCOPED_TRACE(testing::Message() << c.nom << " at " << jj);
            const VecteurEtat e = c.etat(jj);
            const VecteurEtat avant = c.etat(jj - h);
            const VecteurEtat apres = c.etat(jj + h);
            EXPECT_NEAR((apres.x - avant.x) / secondes, e.vx, 1e-6);
            EXPECT_NEAR((apres.y - avant.y) / secondes, e.vy, 1e-6);
            EXPECT_NEAR((apres.z - avant.z) / secondes, e.vz, 1e-6);
        }
    }
    // The Moon, whose factor of 82 magnifies any fault of the Earth or the barycentre.
    const double jj = 2460000.5;
    const VecteurEtat lune = etatLune(jj, etatTerre(jj));
    const VecteurEtat avant = etatLune(jj - h, etatTerre(jj - h));
    const VecteurEtat apres = etatLune(jj + h, etatTerre(jj + h));
    EXPECT_NEAR((apres.x - avant.x) / secondes, lune.vx, 1e-6);
    EXPECT_NEAR((apres.y - avant.y) / secondes, lune.vy, 1e-6);
    EXPECT_NEAR((apres.z - avant.z) / secondes, lune.vz, 1e-6);
}

TEST(EtatsDesCorps, PlausibleOrbits)
{
    const double jj = 2460000.5;
    const struct
    {
        const char* nom;
        int numero;
        double rayonMinUA, rayonMaxUA;
    } corps[] = {{"Earth", 1, 0.983, 1.017}, {"Mercury", 2, 0.307, 0.467}, {"Venus", 3, 0.718, 0.729},
                 {"Mars", 4, 1.38, 1.67},   {"Jupiter", 5, 4.95, 5.46},  {"Saturn", 6, 9.0, 10.1},
                 {"Uranus", 8, 18.2, 20.1}, {"Neptune", 9, 29.8, 30.4}};
    for (const auto& c : corps) {
        SCOPED_TRACE(c.nom);
        const double r = norme(positionDe(etatHeliocentrique(jj, c.numero))) / KM_PAR_UA;
        EXPECT_GT(r, c.rayonMinUA);
        EXPECT_LT(r, c.rayonMaxUA);
    }
    // The Moon's geocentric distance, km.
    const double d = norme(positionDe(etatLune(jj, etatTerre(jj))));
    EXPECT_GT(d, 356000.0);
    EXPECT_LT(d, 407000.0);
}

TEST(EtatLune, EarthAtTheBarycentreGivesZeros)
{
    VecteurEtat b;
    etatBarycentre(2455000.5, b.x, b.y, b.z, b.vx, b.vy, b.vz);
    attendreZero(etatLune(2455000.5, b));
}

TEST(AgeLune, QuartersAndTheNewMoonBoundary)
{
    const VecteurEtat terre{1e8, 0, 0, 0, 0, 0};
    const struct
    {
        const char* nom;
        double x, y, attendu;
    } cas[] = {
        {"along the Earth's direction (full)", 4e5, 0, 14.765},
        {"90 degrees counter-clockwise", 0, 4e5, 22.1475},
        {"90 degrees clockwise", 0, -4e5, 7.3825},
        {"opposite (new): 29.53, never 0", -4e5, 0, 29.53},
        {"at the Earth's centre", 0, 0, 7.3825},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_NEAR(ageLune(terre, VecteurEtat{c.x, c.y, 1e4, 0, 0, 0}), c.attendu, 1e-9);
    }
}

// The frame rotation of every body entry, seen through the difference between
// an entry and its raw coordinates.
TEST(EtatsDesCorps, SmallFrameRotation)
{
    const double jj = 2455000.5;
    const double T = (jj - J2000) / JOURS_PAR_MILLENAIRE;
    double x, y, z, vx, vy, vz;
    coordonneeMarsX(T, x, vx);
    coordonneeMarsY(T, y, vy);
    coordonneeMarsZ(T, z, vz);
    const VecteurEtat e = etatMars(jj);
    EXPECT_DOUBLE_EQ(e.x, x + (440291 * y - 190889 * z) / 1e12);
    EXPECT_DOUBLE_EQ(e.y, y + (188593 * z - 440291 * x) / 1e12);
    EXPECT_DOUBLE_EQ(e.z, z + (190889 * x - 188593 * y) / 1e12);
    EXPECT_DOUBLE_EQ(e.vz, vz + (190889 * vx - 188593 * vy) / 1e12);
}

}  // namespace
