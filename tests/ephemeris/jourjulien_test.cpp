/*
 * Tests the conversion of the platform's date value to a Julian day, sidereal time with and
 * without nutation, and the fold of the Greenwich hour angle. Each test walks a table of cases
 * under SCOPED_TRACE, so a failure names its case. Sidereal time is checked with zero nutation,
 * with a unit nutation in longitude, for range before 2000 and against textbook values.
 */
#include "ephemeris/jourjulien.h"
#include "ephemeris/nutation.h"
#include "platform/dates.h"
#include "support/angles.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QTime>
#include <cmath>

namespace {

// Builds the value that jourJulien takes from calendar fields, so each case states its instant as
// a date; the time defaults to midnight.
double dateValeur(int annee, int mois, int jour, int h = 0, int m = 0, int s = 0)
{
    return versDateValeur(QDateTime(QDate(annee, mois, jour), QTime(h, m, s)));
}

struct CasJourJulien
{
    const char* nom;
    double dateValeur;
    double attendu;
};

// Compared with EXPECT_EQ, to the bit: one second is 1/86400 of a day on either side of 2451545.0.
TEST(JourJulien, InstantsAroundJ2000)
{
    const CasJourJulien cas[] = {
        {"J2000", dateValeur(2000, 1, 1, 12), 2451545.0},
        {"midnight before", dateValeur(2000, 1, 1), 2451544.5},
        {"a day before", dateValeur(1999, 12, 31, 12), 2451544.0},
        {"one second after", dateValeur(2000, 1, 1, 12, 0, 1), 2451545.0 + 1.0 / 86400.0},
        {"one second before", dateValeur(2000, 1, 1, 11, 59, 59), 2451545.0 - 1.0 / 86400.0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(jourJulien(c.dateValeur), c.attendu);
    }
}

TEST(JourJulien, RoundingErrorCountsAsTheWholeSecond)
{
    const double exact = dateValeur(2024, 3, 5, 17, 42, 9);
    // Offsets of 1e-11 either way stand for rounding in the date value and must give the same day
    // as the exact second.
    for (double decalage : {-1e-11, 1e-11}) {
        SCOPED_TRACE(decalage);
        EXPECT_EQ(jourJulien(exact + decalage), jourJulien(exact));
    }
    // 1987-04-10 19:21:00 UT is JD 2446896.30625 (Meeus, Astronomical Algorithms, ex. 12.b).
    EXPECT_NEAR(jourJulien(dateValeur(1987, 4, 10, 19, 21)), 2446896.30625, 1e-9);
}

// A 32-bit count of seconds would wrap outside 1931-12-14 .. 2068-01-19.
TEST(JourJulien, InstantsBeyondA32BitCountOfSeconds)
{
    const CasJourJulien cas[] = {
        {"1900-01-01 12h", dateValeur(1900, 1, 1, 12), 2415021.0},
        {"1931-12-13", dateValeur(1931, 12, 13), 2426688.5},
        {"2068-01-20", dateValeur(2068, 1, 20), 2476400.5},
        {"2100-01-01", dateValeur(2100, 1, 1), 2488069.5},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(jourJulien(c.dateValeur), c.attendu);
    }
}

// Nutation{} gives the mean sidereal time, in degrees.
TEST(TempsSideral, ZeroNutation)
{
    const struct
    {
        const char* nom;
        double jj;
        double attendu;
    } cas[] = {
        {"J2000 noon", 2451545.0, 280.460618375},
        {"0h UT", 2451544.5, 99.9677946919},
        {"18h UT, day fraction negative", 2451545.25, 10.7070302166},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_NEAR(tempsSideral(c.jj, Nutation{}), c.attendu, 1e-9);
    }
}

TEST(TempsSideral, NutationInLongitudeAddsTheEquationOfTheEquinoxes)
{
    const double jj = 2451545.0;
    const double epsilon = obliquiteVraie(jj, Nutation{0, 0});
    // A nutation in longitude of 1" moves the time by cos ε arcseconds, so by cos ε / 3600
    // degrees.
    const double ecart = tempsSideral(jj, Nutation{1.0, 0}) - tempsSideral(jj, Nutation{});
    EXPECT_NEAR(ecart, std::cos(epsilon) / 3600.0, 1e-12);
    // The nutation in obliquity only acts through cos ε: a tiny change.
    EXPECT_NEAR(tempsSideral(jj, Nutation{0, 10.0}), tempsSideral(jj, Nutation{}), 1e-9);
}

TEST(TempsSideral, StaysInOneTurnBefore2000)
{
    // Dates from 1900 and earlier, where the time argument is negative, must still fold into [0,
    // 360).
    for (double jj : {2415020.0, 2415020.3, 2433282.75, 2451544.9, 2378496.5}) {
        SCOPED_TRACE(jj);
        const double theta = tempsSideral(jj, calculerNutation(jj));
        EXPECT_GE(theta, 0.0);
        EXPECT_LT(theta, 360.0);
    }
}

// J. Meeus, Astronomical Algorithms, 2nd ed. (1998), examples 12.a and 12.b:
// 1987-04-10 0h UT, mean 13h10m46.3668s, apparent 13h10m46.1351s;
// 1987-04-10 19h21m UT, mean 8h34m57.0896s.
TEST(TempsSideral, AgreesWithTextbook)
{
    // Dividing by 15 turns degrees into hours for sexagesimal; 0.0002 s is given in hours.
    EXPECT_NEAR(tempsSideral(2446895.5, Nutation{}) / 15.0, sexagesimal(13, 10, 46.3668), 0.0002 / 3600);
    EXPECT_NEAR(tempsSideral(2446896.30625, Nutation{}) / 15.0, sexagesimal(8, 34, 57.0896), 0.0002 / 3600);
    // Apparent: with the nutation of that day, to the 0.001 s of the source.
    EXPECT_NEAR(tempsSideral(2446895.5, calculerNutation(2446895.5)) / 15.0, sexagesimal(13, 10, 46.1351),
                0.002 / 3600);
}

TEST(AngleHoraireGreenwich, FoldsIntoOneTurnKeeping360)
{
    // alpha is in hours and theta in degrees: 100 − 2·15 = 70 and 10 − 12·15 = −170 → 190. A
    // difference of exactly 0 gives 360, while 0 − 24·15 = −360 gives 0.
    const struct
    {
        double theta, alpha, attendu;
    } cas[] = {
        {0, 0, 360}, {100, 2, 70}, {350, 23, 5}, {10, 12, 190}, {0, 24, 0}, {359.5, 0, 359.5},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << "theta " << c.theta << ", alpha " << c.alpha);
        EXPECT_NEAR(angleHoraireGreenwich(c.theta, c.alpha), c.attendu, 1e-12);
    }
}

}  // namespace
