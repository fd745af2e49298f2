#include "ephemeris/horizon.h"
#include "series/constantes.h"
#include "support/angles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(DistanceAngulaire, SpecialPoints)
{
    const struct
    {
        const char* nom;
        double lat1, lon1, lat2, lon2, attendu, tolerance;
    } cas[] = {
        {"same point", 47.5, -3.2, 47.5, -3.2, 0, 1e-6},
        {"antipode", 30, 10, -30, 190, 180, 1e-6},
        {"longitudes 0 and 360", 20, 0, 20, 360, 0, 1e-6},
        {"quarter circle, short by the program's pi", 0, 0, 0, 90, 89.9999999974, 1e-9},
        {"pole to equator", 90, 0, 0, 45, 90, 1e-6},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_NEAR(distanceAngulaire(c.lat1, c.lon1, c.lat2, c.lon2), c.attendu, c.tolerance);
    }
}

TEST(CalculerAzimut, SidesOfTheMeridianAndDegenerateQuotients)
{
    // The altitude is an argument of its own: with latitude 0 and declination 0
    // N is 0, so the quotient is 0 and Z is 90°; only the side of the meridian
    // decides between 90 and 270.
    const struct
    {
        const char* nom;
        double lat, lon, dec, gha, h, attendu;
    } cas[] = {
        {"east of the meridian", 0, 0, 0, 270, 0, 90},
        {"west of the meridian", 0, 0, 0, 90, 0, 270},
        {"H = 180 is not folded and counts as west", 0, 0, 0, 180, 30, 270},
        {"H = -180 counts as east", 0, 0, 0, -180, 30, 90},
        {"H = 330 folds to -30: east", 0, 20, 0, 350, 30, 90},
        {"H = 370 folds to 10: west", 0, -20, 0, 350, 30, 270},
        {"quotient of 1 or more gives 0, not 360", 40, 0, 60, 30, 0, 0},
        {"quotient of exactly -1 gives 180", 0, 0, -90, 0, 0, 180},
        // arcCos clamps: an overshoot past -1 stays due south on either side.
        {"quotient below -1 west of the meridian", 0, 0, -90, 10, 60, 180},
        {"quotient below -1 east of the meridian", 0, 0, -90, 350, 60, 180},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_NEAR(calculerAzimut(c.lat, c.lon, c.dec, c.gha, c.h), c.attendu, 1e-6);
    }
}

// J. Meeus, Astronomical Algorithms, 2nd ed. (1998), example 13.b: Venus at
// Washington (38°55'17" N, 77°03'56" W), 1987-04-10 19h21m UT, apparent sidereal
// time 8h34m56.853s, α = 23h09m16.641s, δ = -6°43'11.61": altitude 15.1249°,
// azimuth 68.0337° from the south westward.
TEST(HauteurAzimut, AgreesWithTextbook)
{
    const double latitude = sexagesimal(38, 55, 17);
    const double longitude = sexagesimal(77, 3, 56);
    const double theta = sexagesimal(8, 34, 56.853) * 15;
    const double alpha = sexagesimal(23, 9, 16.641) * 15;
    const double declinaison = sexagesimal(6, 43, 11.61, -1);
    const double gha = std::fmod(theta - alpha + 360, 360);
    const double hauteur = 90 - distanceAngulaire(latitude, longitude, declinaison, gha);
    EXPECT_ANGLE(hauteur, 15.1249, 0.5);
    EXPECT_ANGLE_ECHELLE(calculerAzimut(latitude, longitude, declinaison, gha, hauteur), 68.0337 + 180, 0.5,
                         std::cos(hauteur * M_PI / 180));
}

TEST(ArcCosArcSin, ValeursEtBornes)
{
    const double demiPi = PI / 2.0;
    EXPECT_EQ(arcCos(1.0), 0.0);
    EXPECT_EQ(arcCos(-1.0), PI);
    EXPECT_EQ(arcCos(0.0), demiPi);
    EXPECT_NEAR(arcCos(0.5), 1.047197551151701, 1e-15);
    EXPECT_EQ(arcSin(1.0), demiPi);
    EXPECT_EQ(arcSin(-1.0), -demiPi);
    EXPECT_NEAR(arcSin(0.5), 0.5235987755982989, 1e-15);
    EXPECT_EQ(arcSin(0.0), 0.0);
}

TEST(ArcCosArcSin, UnDepassementDArrondiResteDuCoteDeSaBorne)
{
    // A body due South gives a cosine a hair below -1: it must stay at 180°, not 0°.
    const double sousMoinsUn = std::nextafter(-1.0, -2.0);
    const double surUn = std::nextafter(1.0, 2.0);
    EXPECT_EQ(arcCos(sousMoinsUn), PI);
    EXPECT_EQ(arcCos(surUn), 0.0);
    EXPECT_EQ(arcCos(1.0000001), 0.0);
    EXPECT_EQ(arcSin(sousMoinsUn), -PI / 2.0);
    EXPECT_EQ(arcSin(surUn), PI / 2.0);
    EXPECT_EQ(arcSin(-2.0), -PI / 2.0);
}

}  // namespace
