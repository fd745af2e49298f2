/*
 * Checks the formatters and readers declared in texts/textes.h against exact expected strings.
 * Most tests put their cases in a table and loop over it with SCOPED_TRACE, so a failure names its
 * case. The angle texts are checked under an English and a French locale, which shows which
 * outputs follow the user's decimal sign and which keep a point. Positions are also written and
 * read back under both locales, and the place-by-place readers, hour-zone texts and fixed-width
 * numbers each get their own edge cases.
 */
#include "texts/textes.h"
#include "support/locale_guard.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const QLocale ANGLAIS(QLocale::English, QLocale::UnitedStates);
const QLocale FRANCAIS(QLocale::French, QLocale::France);

// One table row: the name shown on failure, the one-argument formatter under test, its input, and
// the exact text expected as a char16_t literal, so the degree sign needs no encoding step.
struct CasTexte
{
    const char* nom;
    std::function<QString(double)> format;
    double valeur;
    const char16_t* attendu;
};

// Under ANGLAIS the decimal sign is a point, so every expected minute text here uses "." as its
// separator. The rows cover hemisphere letters, negative zero, the carry of 45.99999 (59.9994',
// shown as 60.00) into 46°, and the half-to-even rounding of formatTroisChiffres: 2.5 gives "002"
// and 3.5 gives "004".
TEST(TextesDAngles, SousUneLocaleAPoint)
{
    LocaleGuard anglais(ANGLAIS);
    const CasTexte cas[] = {
        {"latitude", formatLatitude, 48.5, u"48°30.00 N"},
        {"latitudeSud", formatLatitude, -33.8675, u"33°52.05 S"},
        {"latitudePole", formatLatitude, 90, u"90°00.00 N"},
        {"latitudeJusteSud", formatLatitude, -0.001, u"00°00.06 S"},
        {"latitudeZeroNegatif", formatLatitude, -0.0, u"00°00.00 N"},
        // Minutes that round up to 60 carry into the degrees, to the hemisphere's bound.
        {"latitudeSoixanteMinutes", formatLatitude, 45.99999, u"46°00.00 N"},
        {"latitudeSoixanteMinutesSud", formatLatitude, -45.99999, u"46°00.00 S"},
        {"latitudeVersLePole", formatLatitude, 89.99999, u"90°00.00 N"},
        {"longitudeSoixanteMinutes", formatLongitude, 120.99999, u"121°00.00 W"},
        {"longitudeVersLAntimeridien", formatLongitude, -179.99999, u"180°00.00 E"},
        {"longitudeJusteSousLaRetenue", formatLongitude, 120.999915, u"120°59.99 W"},
        {"hauteurSoixanteMinutes", formatHauteur, -0.99999, u"-01°00.00"},
        {"longitude", formatLongitude, 4.5, u"004°30.00 W"},
        {"longitudeEst", formatLongitude, -151.2093, u"151°12.56 E"},
        {"longitudeAntimeridien", formatLongitude, -180, u"180°00.00 E"},
        {"longitudeZero", formatLongitude, 0, u"000°00.00 W"},
        {"hauteur", formatHauteur, 35.2525, u"35°15.15"},
        {"hauteurNegativeSignee", formatHauteur, -0.5, u"-00°30.00"},
        {"hauteurNegativeDegres", formatHauteur, -12.25, u"-12°15.00"},
        {"hauteurNegativeAffichantZero", formatHauteur, -0.00001, u"00°00.00"},
        {"minutes", formatMinutes, 12.5083, u"30.50"},
        {"minutesSoixante", formatMinutes, 45.99999, u"60.00"},
        {"minutesSansSigne", formatMinutes, -12.5083, u"30.50"},
        {"minutesTronquees", formatMinutesTronquees, 12.5083, u"30.49"},
        {"minutesTronqueesDouble", formatMinutesTronquees, 35.2525, u"15.14"},
        {"minutesTronqueesJamaisSoixante", formatMinutesTronquees, 45.99999, u"59.99"},
        {"troisChiffres", formatTroisChiffres, 7.4, u"007"},
        {"troisChiffresRetenue", formatTroisChiffres, 9.7, u"010"},
        {"troisChiffresDeux", formatTroisChiffres, 45.6, u"046"},
        {"troisChiffresTrois", formatTroisChiffres, 123.4, u"123"},
        {"troisChiffresMoitiePaire", formatTroisChiffres, 2.5, u"002"},
        {"troisChiffresMoitieImpaire", formatTroisChiffres, 3.5, u"004"},
        {"troisChiffresTroisCentSoixante", formatTroisChiffres, 359.6, u"360"},
    };
    for (const CasTexte& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(c.format(c.valeur), QString::fromUtf16(c.attendu));
    }
}

// Under FRANCAIS the minutes shown by formatLatitude, formatLongitude, formatHauteur and
// formatMinutes take a comma, while formatMinutesTronquees keeps its literal point.
TEST(TextesDAngles, MinutesAfficheesAvecLeSeparateurDeLUtilisateur)
{
    LocaleGuard francais(FRANCAIS);
    EXPECT_EQ(formatLatitude(48.5), u"48°30,00 N");
    EXPECT_EQ(formatLongitude(-151.2093), u"151°12,56 E");
    EXPECT_EQ(formatHauteur(-0.5), u"-00°30,00");
    EXPECT_EQ(formatMinutes(12.5083), u"30,50");
    // Boxes read back as numbers keep the point.
    EXPECT_EQ(formatMinutesTronquees(12.5083), u"30.49");
}

// Each value is formatted and then read back under both locales; this works because lirePosition
// reads fixed character places and never reads the separator between minutes and hundredths.
TEST(LecturePositions, RelitLesTextesEcritsSousToutesLesLocales)
{
    for (const QLocale& locale : {ANGLAIS, FRANCAIS}) {
        LocaleGuard garde(locale);
        SCOPED_TRACE(locale.name().toStdString());
        for (double latitude : {48.5, -33.8675, 90.0, -0.001, 0.0, 12.25}) {
            SCOPED_TRACE(latitude);
            // The tolerance 0.005/60 degrees is half a hundredth of a minute, the most that a
            // two-decimal minute display can lose.
            EXPECT_NEAR(lireLatitude(formatLatitude(latitude)), latitude, 0.005 / 60.0);
        }
        for (double longitude : {4.5, -151.2093, -180.0, 0.0, 179.99}) {
            SCOPED_TRACE(longitude);
            EXPECT_NEAR(lireLongitude(formatLongitude(longitude)), longitude, 0.005 / 60.0);
        }
        // Sixty minutes after the lower degree read back as the whole degree.
        EXPECT_DOUBLE_EQ(lireLatitude(formatLatitude(45.99999)), 46.0);
    }
}

// The readers take characters by place: a latitude has its degrees at places 1-2, minutes at 4-5
// and hundredths at 7-8, and a longitude shifts each of these by one.
TEST(LecturePositions, ParPlaceDeCaractere)
{
    // "151°12.56 E" reads as 151 + 12/60 + 56/6000 degrees, negated because the text ends in "E".
    EXPECT_DOUBLE_EQ(lireLongitude(QStringLiteral("151°12.56 E")), -(151.0 + 12.0 / 60.0 + 56.0 / 6000.0));
    EXPECT_DOUBLE_EQ(lireLatitude(QStringLiteral("48°30,00 N")), 48.5);
    EXPECT_EQ(lireLatitude(QString()), 0.0);
    EXPECT_EQ(lireLatitude(QStringLiteral("48°30")), 48.5);   // missing characters read 0
    // Places that hold no digits read as 0 and the final "S" negates that zero; EXPECT_EQ passes
    // because -0.0 == 0.0.
    EXPECT_EQ(lireLatitude(QStringLiteral("ab°cd.ef S")), -0.0);
    EXPECT_DOUBLE_EQ(lireLatitude(QStringLiteral("10°00.00 s")), 10.0);   // only "S" is South
}

// A comma ends the read of the minutes, so "30,5" gives 48 + 30/60 = 48.5, while "30.5" gives
// about 48.5083.
TEST(DegresDecimaux, DegresPlusMinutesSurSoixante)
{
    EXPECT_DOUBLE_EQ(degresDecimaux(QStringLiteral("48"), QStringLiteral("30.5")), 48.0 + 30.5 / 60.0);
    EXPECT_DOUBLE_EQ(degresDecimaux(QStringLiteral("48"), QStringLiteral("30,5")), 48.5);
    EXPECT_EQ(degresDecimaux(QString(), QString()), 0.0);
}

// minutesDArc drops the sign, so 12.25 and -12.25 both give 15, and a whole degree gives exactly
// 0.
TEST(MinutesDArc, PartieFractionnaireSansSigne)
{
    EXPECT_DOUBLE_EQ(minutesDArc(-12.25), 15.0);
    EXPECT_DOUBLE_EQ(minutesDArc(12.25), 15.0);
    EXPECT_EQ(minutesDArc(30.0), 0.0);
}

// Hour and minute always come out on two characters: "9" becomes "09", an empty field becomes
// "00", and the zone letter follows after a blank.
TEST(FormatHeureFuseau, DeuxCaracteresParChamp)
{
    const struct
    {
        const char* heure;
        const char* minute;
        const char* zone;
        const char* attendu;
    } cas[] = {
        {"9", "5", "Z", "0905 Z"},
        {"14", "30", "B", "1430 B"},
        {"0", "0", "Z", "0000 Z"},
        {"09", "05", "Z", "0905 Z"},
        {"", "", "Z", "0000 Z"},
        {"23", "59", "Y", "2359 Y"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.attendu);
        EXPECT_EQ(formatHeureFuseau(QString::fromLatin1(c.heure), QString::fromLatin1(c.minute),
                                    QString::fromLatin1(c.zone)),
                  QString::fromLatin1(c.attendu));
    }
}

// The fraction is floored, so a positive value loses digits past the last decimal while a negative
// one gains a unit in magnitude: -0.0034722222222222 gives -0.00347223. A zero whole part still
// shows the minus, negative zero shows none, and the whole part is zero-padded to `entiers`
// digits.
TEST(FormatNombre, DecimalesVersMoinsLInfiniAvecRetenue)
{
    const struct
    {
        double valeur;
        qint16 entiers;
        qint16 decimales;
        const char* attendu;
    } cas[] = {
        {0.0104166666666667, 1, 8, "0.01041666"},
        {-0.0034722222222222, 1, 8, "-0.00347223"},
        {-1.5, 1, 8, "-1.50000000"},
        {2.75, 1, 8, "2.75000000"},
        {0.0, 1, 8, "0.00000000"},
        {-0.0, 1, 8, "0.00000000"},
        {12.5, 1, 8, "12.50000000"},
        {3.25, 3, 2, "003.25"},
        {-3.25, 3, 2, "-003.25"},
        // The raised last decimal carries into the whole part.
        {-0.999999999, 1, 8, "-1.00000000"},
        {-1.999999999, 1, 8, "-2.00000000"},
        {-0.96, 1, 1, "-1.0"},
        {0.999999999, 1, 8, "0.99999999"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.attendu);
        EXPECT_EQ(formatNombre(c.valeur, c.entiers, c.decimales), QString::fromLatin1(c.attendu));
    }
}

// formatNombre writes a point even under FRANCAIS, whose decimal sign is a comma.
TEST(FormatNombre, ToujoursUnPoint)
{
    LocaleGuard francais(FRANCAIS);
    EXPECT_EQ(formatNombre(-0.5, 1, 8), u"-0.50000000");
}

} // namespace
