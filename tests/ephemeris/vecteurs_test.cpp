/*
 * Checks the vector and precession helpers. `arcTan2` uses the program's own pi,
 * `matricePrecession` builds a rotation for a Julian day with a nutation term in arcseconds, and
 * `anglesPrecession` gives the precession angles. `versEquateur` turns the difference of two
 * vectors about the x axis by the obliquity, and the remaining tests cover the state-vector
 * accessors and the unit-vector builders.
 */
#include "ephemeris/vecteurs.h"
#include "series/constantes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(ArcTan2, QuadrantsAndAxesWithTheProgramsPi)
{
    const struct
    {
        const char* nom;
        double y, x, attendu;
    } cas[] = {
        {"origin", 0, 0, -1.57079632675},
        {"positive y axis", 1, 0, 1.57079632675},
        {"negative y axis", -1, 0, -1.57079632675},
        {"negative x axis", 0, -1, 3.1415926535},
        {"third quadrant", -1, -1, std::atan(1.0) - 3.1415926535},
        {"second quadrant", 1, -1, std::atan(-1.0) + 3.1415926535},
        {"first quadrant", 1, 1, std::atan(1.0)},
        {"fourth quadrant", -1, 1, -std::atan(1.0)},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_DOUBLE_EQ(arcTan2(c.y, c.x), c.attendu);
    }
}

void attendreMatrice(const Matrice3& m, const double (&lignes)[3][3], double tolerance)
{
    // The fields are laid out by row so that a failure names the element `m` row column.
    const double obtenu[3][3] = {{m.m11, m.m12, m.m13}, {m.m21, m.m22, m.m23}, {m.m31, m.m32, m.m33}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(obtenu[i][j], lignes[i][j], tolerance) << "m" << i + 1 << j + 1;
}

TEST(MatricePrecession, AtJ2000ItIsTheNutationAlone)
{
    // At J2000 with no nutation, the matrix is the identity.
    attendreMatrice(matricePrecession(J2000, 0), {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, 1e-15);

    const double dPsi = 20.0;  // arcseconds
    // Arcseconds to radians: 648000 is 180 × 3600, the number of arcseconds in pi.
    const double a = dPsi * PI / 648000;
    attendreMatrice(matricePrecession(J2000, dPsi),
                    {{std::cos(a), -std::sin(a), 0}, {std::sin(a), std::cos(a), 0}, {0, 0, 1}}, 1e-15);
    // It adds dPsi to a longitude.
    const Vecteur3 v = produitMatriceVecteur(matricePrecession(J2000, dPsi), vecteurUnitaire(0.3, 0.2));
    // A turn about the pole by `a` adds `a` to the longitude and leaves the latitude unchanged.
    EXPECT_NEAR(std::atan2(v.y, v.x), 0.3 + a, 1e-15);
    EXPECT_NEAR(std::asin(v.z), 0.2, 1e-15);
}

TEST(AnglesPrecession, OneMillenniumEitherSide)
{
    const struct
    {
        double jj, petitPi, pA, grandPi;
    } cas[] = {{2816795, 466.787, 50402.073, 620860.429}, {2086295, -473.391, -50179.847, 638256.607}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.jj);
        const AnglesPrecession a = anglesPrecession(c.jj);
        EXPECT_NEAR(a.petitPi, c.petitPi, 1e-9);
        EXPECT_NEAR(a.pA, c.pA, 1e-9);
        EXPECT_NEAR(a.grandPi, c.grandPi, 1e-9);
    }
}

TEST(MatricePrecession, IsARotation)
{
    const Matrice3 m = matricePrecession(2816795, 15.0);
    const double l[3][3] = {{m.m11, m.m12, m.m13}, {m.m21, m.m22, m.m23}, {m.m31, m.m32, m.m33}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // The rows must be orthonormal: a row dotted with itself gives 1, and with another row
            // gives 0.
            double produit = 0;
            for (int k = 0; k < 3; ++k)
                produit += l[i][k] * l[j][k];
            EXPECT_NEAR(produit, i == j ? 1.0 : 0.0, 1e-15) << "row " << i << " . row " << j;
        }
}

// J. Meeus, Astronomical Algorithms, 2nd ed. (1998), example 21.c: the ecliptic
// position λ0 = 149.48194°, β0 = 1.76549° of J2000 carried to -214 June 30
// (JDE 1643074.5) is λ = 118.704151°, β = 1.615329°. Over 22 centuries the two
// agree to better than 0.1".
TEST(MatricePrecession, AgreesWithTextbookEclipticPrecession)
{
    const double deg = PI / 180;
    const Vecteur3 v =
        produitMatriceVecteur(matricePrecession(1643074.5, 0), vecteurUnitaire(149.48194 * deg, 1.76549 * deg));
    EXPECT_NEAR(std::atan2(v.y, v.x) / deg, 118.704151, 0.1 / 3600);
    EXPECT_NEAR(std::asin(v.z) / deg, 1.615329, 0.1 / 3600);
}

TEST(VersEquateur, DifferenceTurnedAboutX)
{
    const Vecteur3 a{1, 2, 3};
    const Vecteur3 b{0.5, -1, 4};
    const Vecteur3 nul = versEquateur(a, a, 0.4);
    EXPECT_EQ(norme(nul), 0.0);
    // With zero obliquity there is no turn, and the result is just a - b = (0.5, 3, -1).
    const Vecteur3 d = versEquateur(a, b, 0);
    EXPECT_EQ(d.x, 0.5);
    EXPECT_EQ(d.y, 3.0);
    EXPECT_EQ(d.z, -1.0);
    // The ecliptic pole goes to declination 90° - ε.
    const double eps = 0.409;
    const Vecteur3 pole = versEquateur(Vecteur3{0, 0, 1}, Vecteur3{}, eps);
    // The ecliptic pole (0, 0, 1) goes to (0, -sin ε, cos ε).
    EXPECT_NEAR(pole.y, -std::sin(eps), 1e-15);
    EXPECT_NEAR(pole.z, std::cos(eps), 1e-15);
}

TEST(Vecteurs, ComponentsNormAndUnitVector)
{
    // The first three values are the position and the last three the velocity.
    const VecteurEtat e{1, 2, 3, 4, 5, 6};
    EXPECT_EQ(positionDe(e).z, 3.0);
    EXPECT_EQ(vitesseDe(e).x, 4.0);
    EXPECT_EQ(norme(Vecteur3{}), 0.0);
    EXPECT_EQ(norme(Vecteur3{3, 4, 12}), 13.0);
    const Vecteur3 u = vecteurUnitaire(PI / 2, 0);
    // Only 1e-10 here, because the cosine of a floating-point PI/2 is not exactly zero.
    EXPECT_NEAR(u.x, 0, 1e-10);
    EXPECT_NEAR(u.y, 1, 1e-15);
    EXPECT_NEAR(norme(vecteurUnitaire(2.1, -0.7)), 1.0, 1e-15);
}

}  // namespace
