#pragma once
// Angle comparisons for the accuracy tests: differences wrap at a full turn, a
// longitude-like error is scaled by the cosine of its latitude-like partner, and
// failures speak in arcseconds.
#include <gtest/gtest.h>

#include <cmath>

// Difference a - b of two angles in degrees, folded into (-180, 180].
inline double ecartAngulaire(double a, double b)
{
    double d = std::fmod(a - b, 360.0);
    if (d > 180.0)
        d -= 360.0;
    if (d <= -180.0)
        d += 360.0;
    return d;
}

// Degrees, with the tolerance in arcseconds; `echelle` is the cosine that scales
// the error on the sky (cos δ for a right ascension, cos h for an azimuth).
inline ::testing::AssertionResult angleProche(const char* exprA, const char* exprB, const char*,
                                              const char*, double a, double b, double toleranceSecondes,
                                              double echelle)
{
    if (!std::isfinite(a) || !std::isfinite(b))
        return ::testing::AssertionFailure() << exprA << " = " << a << ", " << exprB << " = " << b
                                             << ": not finite";
    const double ecart = std::fabs(ecartAngulaire(a, b)) * 3600.0 * echelle;
    if (ecart <= toleranceSecondes)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << exprA << " = " << a << "°, " << exprB << " = " << b
                                         << "°: off by " << ecart << "\" on the sky, tolerance "
                                         << toleranceSecondes << "\"";
}

#define EXPECT_ANGLE(a, b, toleranceSecondes) \
    EXPECT_PRED_FORMAT4(angleProche, a, b, toleranceSecondes, 1.0)
#define EXPECT_ANGLE_ECHELLE(a, b, toleranceSecondes, echelle) \
    EXPECT_PRED_FORMAT4(angleProche, a, b, toleranceSecondes, echelle)

// Sexagesimal to decimal hours or degrees; the sign comes apart, so that
// -0° 30' can be written.
inline double sexagesimal(double entier, double minutes, double secondes, int signe = 1)
{
    return signe * (std::fabs(entier) + minutes / 60.0 + secondes / 3600.0);
}
