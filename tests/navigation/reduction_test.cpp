/*
 * Tests the reduction of sight rows: turning zone time into UT, reading a row into a TypeHauteur
 * with the body's hour angle and declination at the sight instant, rejecting malformed rows, and
 * filling in azimuth and intercept. Rows are built by ligne through ecrireMesure and then read
 * back, so each test goes through the written text format. Tests that use the ephemeris call
 * reinitialiserAstres first to reset the body table read through astres().
 */
#include "navigation/reduction.h"

#include "ephemeris/astres.h"
#include "ephemeris/horizon.h"
#include "ephemeris/jourjulien.h"
#include "support/locale_guard.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QLocale>

namespace {

double dateValeur(int annee, int mois, int jour)
{
    // Day count from 30 December 1899, stored as the row's date; adding a fraction of a day to it
    // gives the time of day.
    return QDate(1899, 12, 30).daysTo(QDate(annee, mois, jour));
}

Mesure ligne(int numero, double date, double h, double m, double s, int fuseau)
{
    ValeursMesure v;
    v.nomAstre = QStringLiteral("Soleil");
    v.numeroAstre = numero;
    v.date = date;
    // Comma operators chain the assignments. Altitude, latitude and longitude are the same fixed
    // values in every row, so only body, date, time and zone vary.
    v.heures = h, v.minutes = m, v.secondes = s, v.fuseau = fuseau;
    v.hvDegres = 30, v.hvMinutes = 15.5;
    v.latDegres = 45, v.latMinutes = 12.34;
    v.longDegres = 4, v.longMinutes = 30;
    return ecrireMesure(v);
}

}  // namespace

// Zone time plus the zone number: east of Greenwich the UT is earlier, and the
// day follows when the sum leaves 0 to 24 hours.
TEST(Reduction, InstantUTParLeFuseau)
{
    const double jour = dateValeur(2026, 12, 14);
    const struct
    {
        const char* nom;
        int fuseau;
        double attendu;
    } cas[] = {
        {"fuseau_est", -2, jour + 21.5 / 24},
        {"fuseau_douze_lendemain", 12, jour + 1 + 11.5 / 24},
        {"greenwich", 0, jour + 23.5 / 24},
    };
    // Each case is 23:30 zone time. Zone -2 gives 21:30 the same day, zone 12 gives 35:30, which
    // is 11:30 the next day, and zone 0 leaves 23:30.
    for (const auto& c : cas) {
        const std::optional<double> ut = instantUTMesure(ligne(1, jour, 23, 30, 0, c.fuseau));
        ASSERT_TRUE(ut) << c.nom;
        EXPECT_NEAR(*ut, c.attendu, 1e-9) << c.nom;
    }
    // 00:30 in zone -3 gives -2.5 h, so the instant falls on the previous day.
    const std::optional<double> tot = instantUTMesure(ligne(1, jour, 0, 30, 0, -3));
    ASSERT_TRUE(tot);
    EXPECT_NEAR(*tot, jour - 2.5 / 24, 1e-9);
}

TEST(Reduction, LireHauteurDonneLAstreALHeureDeLaVisee)
{
    reinitialiserAstres();
    const double jour = dateValeur(2026, 3, 20);
    // 14:00 in zone -2 is 12:00 UT, hence jour + 0.5 below.
    Mesure m = ligne(ASTRE_SOLEIL, jour, 14, 0, 0, -2);
    m.latitude = QStringLiteral("33°51,60 S");
    m.longitude = QStringLiteral("151°12,50 E");
    const std::optional<TypeHauteur> h = lireHauteur(m);
    ASSERT_TRUE(h);
    // A south latitude reads as negative, and so does an east longitude.
    EXPECT_NEAR(h->latitude, -(33 + 51.6 / 60), 1e-12);
    EXPECT_NEAR(h->longitude, -(151 + 12.5 / 60), 1e-12);
    EXPECT_NEAR(h->hauteurVraie, 30 + 15.5 / 60, 1e-12);

    // The body as the ephemeris gives it for 12:00 UT, asked afresh.
    reinitialiserAstres();
    calculerAstre(jourJulien(jour + 0.5), ASTRE_SOLEIL);
    // Exact equality requires lireHauteur to compute the body at this same Julian day.
    EXPECT_EQ(h->angleHoraire, astres()[ASTRE_SOLEIL].angleHoraire);
    EXPECT_EQ(h->declinaison, astres()[ASTRE_SOLEIL].declinaison);
    // Near the March equinox, at noon UT the Sun stands near Greenwich.
    EXPECT_NEAR(h->declinaison, 0, 0.5);
    EXPECT_NEAR(std::remainder(h->angleHoraire, 360), 0, 3);
}

TEST(Reduction, LignesRefusees)
{
    const double jour = dateValeur(2026, 3, 20);
    Mesure dateIllisible = ligne(ASTRE_SOLEIL, jour, 14, 0, 0, 0);
    dateIllisible.date = QStringLiteral("pas une date");
    Mesure numeroHorsTable = ligne(ASTRE_SOLEIL, jour, 14, 0, 0, 0);
    // The leading space and the out-of-range number 250 must still lead to rejection, and so must
    // a negative number and a zone too large for any time.
    numeroHorsTable.numeroAstre = QStringLiteral(" 250");
    Mesure numeroNegatif = numeroHorsTable;
    numeroNegatif.numeroAstre = QStringLiteral("-3");
    Mesure fuseauEnorme = ligne(ASTRE_SOLEIL, jour, 14, 0, 0, 0);
    fuseauEnorme.heure = QStringLiteral("14:00:00  9e99");
    // Each bad row must fail both readings, and completerMesure must leave azimuth and intercept
    // empty.
    for (const Mesure& m : {dateIllisible, numeroHorsTable, numeroNegatif, fuseauEnorme}) {
        EXPECT_FALSE(lireHauteur(m)) << m.date.toStdString() << m.numeroAstre.toStdString();
        Mesure copie = m;
        EXPECT_FALSE(completerMesure(copie));
        EXPECT_TRUE(copie.azimut.isEmpty());
        EXPECT_TRUE(copie.intercept.isEmpty());
    }
}

// The intercept is positive toward the body: an observed altitude 6' above
// the computed one gives +6.00 nautical miles, in the user's number format.
TEST(Reduction, CompleterMesureAzimutEtIntercept)
{
    reinitialiserAstres();
    const double jour = dateValeur(2026, 3, 20);
    Mesure m = ligne(ASTRE_POINT_VERNAL, jour, 10, 0, 0, 0);
    m.latitude = QStringLiteral("45°00,00 N");
    m.longitude = QStringLiteral("000°00,00 W");
    const std::optional<TypeHauteur> h = lireHauteur(m);
    ASSERT_TRUE(h);
    const double hc = hauteurCalculee(*h);
    // The computed altitude is 90° minus the angular distance between the observer at 45° N, 0°
    // and the body.
    EXPECT_NEAR(hc, 90 - distanceAngulaire(45, 0, h->declinaison, h->angleHoraire), 1e-12);

    for (const QLocale& locale : {QLocale(QLocale::French, QLocale::France),
                                  QLocale(QLocale::English, QLocale::UnitedStates)}) {
        LocaleGuard garde(locale);
        m.date = ligne(ASTRE_POINT_VERNAL, jour, 10, 0, 0, 0).date;  // rows are read in the locale that wrote them
        // 0.1° is 6', the +6 nautical miles expected below.
        const double hv = hc + 0.1;
        // Split into whole degrees and the remaining minutes for the text cell.
        m.hauteurVraie = texteHauteurMesure(std::floor(hv), (hv - std::floor(hv)) * 60);
        ASSERT_TRUE(completerMesure(m));
        // The cell keeps the altitude to 0.01', hence the tolerance.
        EXPECT_NEAR(lireInterceptMesure(m.intercept), 6, 0.01);
        // The second character must be the current locale's decimal separator, which is a comma in
        // French and a point in US English.
        EXPECT_EQ(m.intercept.mid(1, 1), locale.decimalPoint());
        EXPECT_EQ(m.azimut, texteAzimutMesure(calculerAzimut(45, 0, h->declinaison, h->angleHoraire, hc)));
        // The azimuth text is always three characters wide.
        EXPECT_EQ(m.azimut.size(), 3);
    }
}
