#include "ephemeris/nutation.h"
#include "support/angles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(CalculerNutation, AtJ2000)
{
    const Nutation n = calculerNutation(2451545.0);
    EXPECT_NEAR(n.dPsi, -13.924, 0.001);
    EXPECT_NEAR(n.dEpsilon, -5.774, 0.001);
    // A separate evaluation of both published tables (data/nutation/README.md)
    // gives -13.923646" and -5.773784"; at this tolerance even a slip in one of
    // the smallest rows, 0.00001", mostly shows.
    EXPECT_NEAR(n.dPsi, -13.923646, 2e-6);
    EXPECT_NEAR(n.dEpsilon, -5.773784, 2e-6);
}

// J. Meeus, Astronomical Algorithms, 2nd ed. (1998), example 22.a, 1987-04-10 0h:
// Δψ = -3.788", Δε = +9.443", ε0 = 23°26'27.407", ε = 23°26'36.850".
// The source rounds to the 0.001".
TEST(CalculerNutation, AgreesWithTextbookBefore2000)
{
    const double jj = 2446895.5;
    const Nutation n = calculerNutation(jj);
    EXPECT_NEAR(n.dPsi, -3.788, 0.0015);
    EXPECT_NEAR(n.dEpsilon, 9.443, 0.0015);
    EXPECT_NEAR(obliquiteMoyenne(jj), 23 * 3600 + 26 * 60 + 27.407, 0.001);
    EXPECT_NEAR(obliquiteVraie(jj, n) * 180 / M_PI * 3600, 23 * 3600 + 26 * 60 + 36.850, 0.002);
}

TEST(CalculerNutation, BoundedAndSmoothFarFromJ2000)
{
    // The arguments of distant dates are large and negative before 2000; the
    // reduction must keep the result continuous and within the theory's range.
    for (double jj : {2378496.5, 2415020.0, 2488069.5, 2524594.5}) {
        SCOPED_TRACE(jj);
        const Nutation n = calculerNutation(jj);
        const Nutation voisin = calculerNutation(jj + 1e-4);
        EXPECT_LT(std::fabs(n.dPsi), 20.0);
        EXPECT_LT(std::fabs(n.dEpsilon), 10.5);
        EXPECT_NEAR(voisin.dPsi, n.dPsi, 1e-4);
        EXPECT_NEAR(voisin.dEpsilon, n.dEpsilon, 1e-4);
    }
}

}  // namespace
