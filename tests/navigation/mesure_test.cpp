/*
 * Checks how one row of the sight list is written to text cells and read back. `ecrireMesure`
 * turns typed `ValeursMesure` into the cells, and the `lire*` functions parse those cells back.
 * The table-driven round trip runs under French and US locales, so the decimal separator changes.
 * Further tests cover the intercept and azimuth texts, reading by position, the body number range,
 * the zone in the time cell, unreadable dates, access by column and the hemisphere letter.
 */
#include "navigation/mesure.h"

#include "support/locale_guard.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QLocale>

namespace {

// 2026-12-14 as a date value (days from 1899-12-30).
const double jour = QDate(1899, 12, 30).daysTo(QDate(2026, 12, 14));

// One round-trip case: the typed values and the exact cell texts `ecrireMesure` must produce from
// them.
struct CasMesure
{
    const char* nom;
    ValeursMesure valeurs;
    const char* heure;
    const char* hauteur;      // with "#" for the decimal separator
    // The latitude and longitude patterns also use "#" for the separator and end with the
    // hemisphere letter.
    const char* latitude;
    const char* longitude;
};

// Turns a pattern into the expected cell by replacing every "#" with the separator, so "45°12#34"
// with "," gives "45°12,34".
QString avecSeparateur(const char* motif, const QString& separateur)
{
    return QString::fromUtf8(motif).replace(u'#', separateur);
}

// Builds the values of a Sun sight on `jour`; `sud` marks a south latitude and `est` an east
// longitude.
ValeursMesure valeurs(double h, double m, double s, int fuseau, double hvD, double hvM, double latD,
                      double latM, bool sud, double lonD, double lonM, bool est, int numero)
{
    ValeursMesure v;
    v.nomAstre = QStringLiteral("Soleil");
    v.numeroAstre = numero;
    v.date = jour + 0.75;  // the time of day in the value is not written
    v.heures = h, v.minutes = m, v.secondes = s, v.fuseau = fuseau;
    v.hvDegres = hvD, v.hvMinutes = hvM;
    v.latDegres = latD, v.latMinutes = latM, v.sud = sud;
    v.longDegres = lonD, v.longMinutes = lonM, v.est = est;
    return v;
}

// The time cell is always LARGEUR_HEURE_MESURE wide: a non-negative zone gets a trailing space to
// match the width of a minus sign. Minutes keep two decimals, so 0.004' is written "00#00".
const CasMesure cas[] = {
    {"nord_ouest_zone_nulle", valeurs(5, 7, 9, 0, 45, 12.34, 47, 30.25, false, 4, 5.5, false, 1),
     "05:07:09  00 ", "45°12#34", "47°30#25 N", "004°05#50 W"},
    {"sud_est_zone_negative", valeurs(23, 30, 0, -2, 8, 0.004, 33, 59.99, true, 151, 12.3, true, 7),
     "23:30:00  -02", "08°00#00", "33°59#99 S", "151°12#30 E"},
    {"zone_douze", valeurs(0, 0, 59, 12, 89, 59.99, 0, 0, false, 180, 0, false, 219),
     "00:00:59  12 ", "89°59#99", "00°00#00 N", "180°00#00 W"},
    {"zone_moins_douze", valeurs(12, 0, 0, -12, 1, 0, 89, 0, true, 0, 0.01, true, 0),
     "12:00:00  -12", "01°00#00", "89°00#00 S", "000°00#01 E"},
    // Typed minutes that round to 60 carry into the degrees.
    {"minutes_retenues", valeurs(6, 0, 0, 0, 44, 59.996, 47, 59.999, false, 120, 59.995, false, 1),
     "06:00:00  00 ", "45°00#00", "48°00#00 N", "121°00#00 W"},
};

}  // namespace

// Cells are written with the user's separator and read back by position, so a
// row gives the same values under either locale.
TEST(Mesure, EcritureEtRelectureSousDeuxLocales)
{
    for (const QLocale& locale : {QLocale(QLocale::French, QLocale::France),
                                  QLocale(QLocale::English, QLocale::UnitedStates)}) {
        LocaleGuard garde(locale);
        // The expected separator comes from the same locale the guard sets, "," in French and "."
        // in US English.
        const QString sep = locale.decimalPoint();
        for (const CasMesure& c : cas) {
            SCOPED_TRACE(std::string(c.nom) + " " + locale.name().toStdString());
            const Mesure m = ecrireMesure(c.valeurs);
            // The body name is padded with spaces after "Soleil".
            EXPECT_EQ(m.astre, QStringLiteral("Soleil            "));
            EXPECT_EQ(m.heure, QString::fromUtf8(c.heure));
            EXPECT_EQ(m.heure.size(), LARGEUR_HEURE_MESURE);
            EXPECT_EQ(m.hauteurVraie, avecSeparateur(c.hauteur, sep));
            EXPECT_EQ(m.latitude, avecSeparateur(c.latitude, sep));
            EXPECT_EQ(m.longitude, avecSeparateur(c.longitude, sep));
            // The body number is written after a leading space.
            EXPECT_EQ(m.numeroAstre, u' ' + QString::number(c.valeurs.numeroAstre));
            // `ecrireMesure` leaves the azimuth and intercept cells empty.
            EXPECT_TRUE(m.azimut.isEmpty());
            EXPECT_TRUE(m.intercept.isEmpty());

            const std::optional<double> date = lireDateMesure(m);
            ASSERT_TRUE(date);
            // Only the whole day comes back: the 0.75 added in `valeurs` is dropped.
            EXPECT_EQ(*date, jour);
            const std::optional<HeureMesure> h = lireHeureMesure(m.heure);
            ASSERT_TRUE(h);
            EXPECT_EQ(h->heures, c.valeurs.heures);
            EXPECT_EQ(h->minutes, c.valeurs.minutes);
            EXPECT_EQ(h->secondes, c.valeurs.secondes);
            EXPECT_EQ(h->fuseau, c.valeurs.fuseau);

            // Rounds the typed minutes to hundredths, as the cells keep them, then converts to
            // degrees. For example, 59.996' gives round(5999.6)/6000 = 1, so 44° becomes 45°, as
            // in the carry case.
            const auto angle = [](double d, double mn) { return d + std::round(mn * 100) / 6000; };
            EXPECT_NEAR(lireHauteurMesure(m.hauteurVraie), angle(c.valeurs.hvDegres, c.valeurs.hvMinutes), 1e-12);
            const double lat = angle(c.valeurs.latDegres, c.valeurs.latMinutes);
            // A south latitude reads as negative.
            EXPECT_NEAR(lireLatitudeMesure(m.latitude), c.valeurs.sud ? -lat : lat, 1e-12);
            const double lon = angle(c.valeurs.longDegres, c.valeurs.longMinutes);
            // An east longitude reads as negative, so west is positive.
            EXPECT_NEAR(lireLongitudeMesure(m.longitude), c.valeurs.est ? -lon : lon, 1e-12);
            EXPECT_EQ(lireNumeroAstreMesure(m.numeroAstre), c.valeurs.numeroAstre);
        }
    }
}

TEST(Mesure, AzimutEtInterceptSousDeuxLocales)
{
    struct Cas
    {
        double intercept;
        const char* francais;
        const char* anglais;
    } const interceptions[] = {
        {0, "0,00", "0.00"}, {-3.254, "-3,25", "-3.25"}, {12.345, "12,35", "12.35"}, {-0.004, "0,00", "0.00"},
    };
    // Intercepts are written with two decimals, and -0.004 shows "0,00" with no minus sign. The
    // 0.005 tolerance is half of that last digit.
    for (const Cas& c : interceptions) {
        SCOPED_TRACE(c.intercept);
        {
            LocaleGuard garde(QLocale(QLocale::French, QLocale::France));
            EXPECT_EQ(texteInterceptMesure(c.intercept), QString::fromUtf8(c.francais));
            EXPECT_NEAR(lireInterceptMesure(QString::fromUtf8(c.francais)), c.intercept, 0.005);
        }
        // This guard is created only after the French block has closed, so the two guards never
        // overlap.
        LocaleGuard garde(QLocale(QLocale::English, QLocale::UnitedStates));
        EXPECT_EQ(texteInterceptMesure(c.intercept), QString::fromUtf8(c.anglais));
        EXPECT_NEAR(lireInterceptMesure(QString::fromUtf8(c.anglais)), c.intercept, 0.005);
    }
    // Azimuths are rounded to whole degrees and padded to three digits, so 311.5 gives "312".
    EXPECT_EQ(texteAzimutMesure(45.4), QStringLiteral("045"));
    EXPECT_EQ(texteAzimutMesure(311.5), QStringLiteral("312"));
    EXPECT_EQ(lireAzimutMesure(QStringLiteral("045")), 45);
}

// Any separator, or none, between the minutes and the hundredths reads alike.
TEST(Mesure, LectureParPositionSeulement)
{
    // 45°12.34', read from degrees, minutes and hundredths at fixed positions.
    const double attendu = 45 + 12.0 / 60 + 34.0 / 6000;
    for (const char* texte : {"45°12.34 N", "45°12,34 N", "45°12 34 N"})
        EXPECT_NEAR(lireLatitudeMesure(QString::fromUtf8(texte)), attendu, 1e-12) << texte;
    EXPECT_NEAR(lireLongitudeMesure(QString::fromUtf8("004°30,50 E")), -(4 + 30.5 / 60), 1e-12);
    EXPECT_NEAR(lireHauteurMesure(QString::fromUtf8("08°00,01")), 8 + 1.0 / 6000, 1e-12);
}

TEST(Mesure, NumeroAstreHorsDeLaTableRefuse)
{
    const struct
    {
        const char* texte;
        std::optional<int> numero;
    } cas[] = {
        {" 7", 7}, {"12", 12}, {" 0", 0}, {" 219", 219}, {" 220", std::nullopt},
        {"-1", std::nullopt}, {"", std::nullopt}, {"ab", std::nullopt}, {"99999", std::nullopt},
    };
    // Numbers 0 to 219 are accepted. A value of 220 or more, a negative value, an empty cell or
    // letters give no number.
    for (const auto& c : cas)
        EXPECT_EQ(lireNumeroAstreMesure(QString::fromUtf8(c.texte)), c.numero) << c.texte;
}

// A foreign file can end the time cell with any number: one that no zone
// number holds makes the time unreadable instead of an undefined cast.
TEST(Mesure, FuseauHorsDesEntiersRefuse)
{
    // Exponent forms are read: 9999 and -1e4 are kept as zones, while 4e4, -1e9 and larger are
    // refused.
    const struct
    {
        const char* heure;
        std::optional<int> fuseau;
    } cas[] = {
        {"05:07:09  -05", -5}, {"05:07:09  9999", 9999}, {"05:07:09  -1e4", -10000},
        {"05:07:09  9e99", std::nullopt}, {"05:07:09  1E21", std::nullopt},
        {"05:07:09  -1e9", std::nullopt}, {"05:07:09  4e4", std::nullopt},
    };
    for (const auto& c : cas) {
        const std::optional<HeureMesure> h = lireHeureMesure(QString::fromLatin1(c.heure));
        // Presence is asserted first, so the value is compared only when both sides have one.
        ASSERT_EQ(h.has_value(), c.fuseau.has_value()) << c.heure;
        if (h) {
            EXPECT_EQ(h->fuseau, *c.fuseau) << c.heure;
        }
    }
}

TEST(Mesure, DateIllisible)
{
    Mesure m;
    // Day 32 and month 13 make the date unreadable, and so does an empty cell.
    m.date = QStringLiteral("32/13/2026");
    EXPECT_FALSE(lireDateMesure(m));
    m.date.clear();
    EXPECT_FALSE(lireDateMesure(m));
}

TEST(Mesure, CellulesParColonne)
{
    Mesure m;
    // There are nine columns, 0 to 8: column 0 is the body name, 6 the body number and 8 the
    // intercept. Column 9 and any negative column fall outside them.
    for (int colonne = 0; colonne < NOMBRE_COLONNES_MESURE; ++colonne)
        definirCelluleMesure(m, colonne, QString::number(colonne));
    EXPECT_EQ(m.astre, QStringLiteral("0"));
    EXPECT_EQ(m.numeroAstre, QStringLiteral("6"));
    EXPECT_EQ(m.intercept, QStringLiteral("8"));
    for (int colonne = 0; colonne < NOMBRE_COLONNES_MESURE; ++colonne)
        EXPECT_EQ(celluleMesure(m, colonne), QString::number(colonne));
    // Reading a column past the last one gives an empty text.
    EXPECT_TRUE(celluleMesure(m, 9).isEmpty());
    // Writing to a negative column changes nothing.
    definirCelluleMesure(m, -1, QStringLiteral("x"));
    EXPECT_EQ(m.astre, QStringLiteral("0"));
}

// A letter typed into the hemisphere box counts as typed.
TEST(Mesure, HemisphereSelonLeTexteDeLaBoite)
{
    const struct
    {
        const char* texte;
        bool sud, est;
    } cas[] = {{"S", true, false}, {"s ", true, false}, {"N", false, false}, {"E", false, true},
               {" e", false, true}, {"W", false, false}, {"", false, false}};
    for (const auto& c : cas) {
        EXPECT_EQ(hemisphereSud(QString::fromUtf8(c.texte)), c.sud) << c.texte;
        EXPECT_EQ(hemisphereEst(QString::fromUtf8(c.texte)), c.est) << c.texte;
    }
}
