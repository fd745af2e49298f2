/*
 * Tests the number helpers, which read and write numbers without looking at the toolkit's or the C
 * library's locale. lireNombre reads the longest number at the start of a text and reports whether
 * it found one; formatMotif writes a value after a pattern of zeros and a point; texteNombre15
 * writes at most 15 significant digits; arrondiPair rounds to an integer; versEntier converts to
 * an integer type within bounds. The guards from the support header set a locale for one scope, so
 * that the results with a point can be compared with those that ask for the user's separator.
 */
#include "platform/nombres.h"
#include "support/locale_guard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// One row of the reading table: the name shown in a failure, the text, the value expected and
// whether a number should be found at all.
struct CasLecture
{
    const char* nom;
    const char16_t* texte;
    double attendu;
    bool trouve;
};

// The table pins down the grammar. Blanks (space, tab, LF, but not CR) are skipped anywhere. One
// sign is allowed, then digits with at most one point, then an optional exponent. Reading stops at
// the first character that fits none of these: "1.5.3" gives 1.5 and "23h59" gives 23. An exponent
// without digits is dropped, so "7e-" still gives 7. A lone sign, a lone point or a non-ASCII
// digit gives nothing.
TEST(LireNombre, SuitLaRegleUnique)
{
    const CasLecture cas[] = {
        {"vide", u"", 0.0, false},
        {"lettres", u"abc", 0.0, false},
        {"entier", u"48", 48.0, true},
        {"decimal", u"30.5", 30.5, true},
        {"virguleNonDecimale", u"30,5", 30.0, true},
        {"blancsDevant", u"   12", 12.0, true},
        {"blancsPartout", u" 1 2 . 5 ", 12.5, true},
        {"tabulationEtSautDeLigne", u"\t1\n2", 12.0, true},
        {"signeMoins", u"-3", -3.0, true},
        {"signePlus", u"+7.25", 7.25, true},
        {"signeSepareParBlanc", u"- 5", -5.0, true},
        {"deuxSignes", u"--5", 0.0, false},
        {"signeSeul", u"-", 0.0, false},
        {"pointSeul", u".", 0.0, false},
        {"pointDevant", u".5", 0.5, true},
        {"pointDerriere", u"5.", 5.0, true},
        {"secondPointArrete", u"1.5.3", 1.5, true},
        {"chiffresPuisLettres", u"23h59", 23.0, true},
        {"exposant", u"1.5e3", 1500.0, true},
        {"exposantMajusculeNegatif", u"25E-1", 2.5, true},
        {"exposantSansChiffre", u"7e", 7.0, true},
        {"exposantSigneSansChiffre", u"7e-", 7.0, true},
        {"exposantSansMantisse", u"e5", 0.0, false},
        {"deuxiemeExposantArrete", u"1e2e3", 100.0, true},
        {"retourChariotArrete", u"1\r2", 1.0, true},
        {"chiffreNonAscii", u"\u0663", 0.0, false},
    };
    for (const CasLecture& c : cas) {
        SCOPED_TRACE(c.nom);
        // trouve starts as the opposite of the expected flag, so a call that never sets it fails
        // the check below.
        bool trouve = !c.trouve;
        EXPECT_EQ(lireNombre(QStringView(c.texte), &trouve), c.attendu);
        EXPECT_EQ(trouve, c.trouve);
    }
}

TEST(LireNombre, LitLaValeurLaPlusProcheSansDependreDeLaLocale)
{
    // Under French the decimal sign is ",", yet "0.1" must give the nearest double exactly and
    // "0,1" stops at the comma and gives 0.
    LocaleGuard francais(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(lireNombre(u"0.1"), 0.1);
    EXPECT_EQ(lireNombre(u"-33.8675"), -33.8675);
    EXPECT_EQ(lireNombre(u"0,1"), 0.0);
}

// Values past the double range give signed infinity and values below the least subnormal give zero
// with the sign kept. For example, 1.7976931348623159e308 lies past the point where rounding still
// reaches the largest double. An exponent too large for any integer, as in
// "1e-99999999999999999999", must still give 0.
TEST(LireNombre, HorsDesLimitesDUnDouble)
{
    const double infini = std::numeric_limits<double>::infinity();
    const struct
    {
        const char16_t* texte;
        double attendu;
    } cas[] = {
        {u"1e400", infini},
        {u"+1e400", infini},
        {u"-1e400", -infini},
        {u"1.7976931348623159e308", infini},
        {u"123456789e305", infini},
        {u"0.00001e-320", 0.0},
        {u"1e-400", 0.0},
        {u"-1e-400", -0.0},
        {u"1e-99999999999999999999", 0.0},
        {u"0e999999", 0.0},
        {u"4e-324", 4.9406564584124654e-324},   // the least subnormal stays
        {u"1.7976931348623157e308", 1.7976931348623157e308},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(QString::fromUtf16(c.texte).toStdString());
        const double lu = lireNombre(QStringView(c.texte));
        EXPECT_EQ(lu, c.attendu);
        // EXPECT_EQ takes -0.0 and 0.0 as equal, so the sign is compared on its own.
        EXPECT_EQ(std::signbit(lu), std::signbit(c.attendu));
    }
}

// The toolkit sets the C library's locale from the desktop: under French the
// C library's decimal sign is ",", under Pashto a two-byte one. Numbers read
// and written to be read back must not see it.
TEST(Nombres, SansLaLocaleDeLaBibliothequeC)
{
    for (const char* nom : {"fr_FR.UTF-8", "ps_AF.UTF-8"}) {
        SCOPED_TRACE(nom);
        LocaleCGuard locale(nom);
        // A system without that locale installed skips it rather than failing.
        if (!locale.ok())
            continue;
        EXPECT_EQ(lireNombre(u"30.5"), 30.5);
        EXPECT_EQ(lireNombre(u"-33.8675"), -33.8675);
        EXPECT_EQ(lireNombre(u"14.309144"), 14.309144);
        EXPECT_EQ(lireNombre(u"2.5e-3"), 0.0025);
        EXPECT_EQ(formatMotif(30.5, u"00.00"), u"30.50");
        EXPECT_EQ(formatMotif(48.5, u"0.0"), u"48.5");
        // 2.675 is stored a little below 2.675, yet the text expected is 2.68, as the value was
        // typed.
        EXPECT_EQ(formatMotif(2.675, u"0.00"), u"2.68");
        EXPECT_EQ(formatMotif(0.041666666, u"0.00000000"), u"0.04166667");
        EXPECT_EQ(texteNombre15(0.1), u"0.1");
        EXPECT_EQ(texteNombre15(-2.5e-5), u"-2.5E-05");
        EXPECT_EQ(texteNombre15(1.0 / 3.0), u"0.333333333333333");
        // 15 digits cut 48.508333333333333 to 48.5083333333333, and reading that text back must
        // give that shorter value exactly.
        EXPECT_EQ(lireNombre(texteNombre15(48.508333333333333)), 48.5083333333333);
    }
}

// The user's sign comes from the toolkit's locale, whatever its length.
TEST(Nombres, SigneDecimalDeLUtilisateurDeToutesLongueurs)
{
    LocaleGuard pachto(QLocale(QLocale::Pashto, QLocale::Afghanistan));
    const QString signe = QLocale().decimalPoint();
    // Without a sign other than "." this test would prove nothing, so it stops here.
    ASSERT_NE(signe, u".");
    EXPECT_EQ(formatMotif(30.5, u"00.00", Separateur::Utilisateur), QStringLiteral("30") + signe + QStringLiteral("50"));
    EXPECT_EQ(texteNombre15(-2.5, Separateur::Utilisateur), QStringLiteral("-2") + signe + QStringLiteral("5"));
    // With no separator given, the point is used even under Pashto.
    EXPECT_EQ(formatMotif(30.5, u"00.00"), u"30.50");
}

// One formatting row: name, value, pattern and the text expected.
struct CasMotif
{
    const char* nom;
    double valeur;
    const char16_t* motif;
    const char16_t* attendu;
};

// The zeros before the point set a least count of integer digits, never a cap: 123 with "00" stays
// "123". The zeros after it set the exact count of decimals. Halves go away from zero, and a carry
// runs through every digit: 999.9999 gives "1000.00". A negative value that rounds to zero loses
// its sign ("0.00"), and ".00" writes no integer digit.
TEST(FormatMotif, ArrondiLesMoitiesLoinDeZero)
{
    const CasMotif cas[] = {
        {"deuxChiffres", 7.0, u"00", u"07"},
        {"plusDeChiffresQueLeMotif", 123.0, u"00", u"123"},
        {"troisChiffres", 4.0, u"000", u"004"},
        {"minutes", 30.498, u"00.00", u"30.50"},
        {"moitieHaute", 0.125, u"0.00", u"0.13"},
        {"moitieNegative", -0.125, u"0.00", u"-0.13"},
        {"moitieEntiere", 2.5, u"0", u"3"},
        {"moitieEntiereNegative", -2.5, u"0", u"-3"},
        {"commeSaisi", 2.675, u"0.00", u"2.68"},
        {"commeSaisi2", 1.005, u"0.00", u"1.01"},
        {"retenueJusquaSoixante", 59.995, u"00.00", u"60.00"},
        {"retenueCalculee", 60.0 * (45.99999 - 45.0), u"00.00", u"60.00"},
        {"justeSousLaMoitie", 59.9949, u"00.00", u"59.99"},
        {"retenueEnCascade", 999.9999, u"0.00", u"1000.00"},
        {"zero", 0.0, u"00.00", u"00.00"},
        {"zeroNegatif", -0.0, u"0.00", u"0.00"},
        {"negatifArrondiAZero", -0.001, u"0.00", u"0.00"},
        {"tresPetit", 1e-20, u"0.00", u"0.00"},
        {"grand", 1e20, u"0", u"100000000000000000000"},
        {"huitDecimales", 0.0104166666666667, u"0.00000000", u"0.01041667"},
        {"sansEntiers", 0.5, u".00", u".50"},
    };
    for (const CasMotif& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(formatMotif(c.valeur, QStringView(c.motif)), QString::fromUtf16(c.attendu));
    }
}

TEST(FormatMotif, SeparateurDeLUtilisateurSeulementSurDemande)
{
    {
        LocaleGuard francais(QLocale(QLocale::French, QLocale::France));
        EXPECT_EQ(formatMotif(30.5, u"00.00", Separateur::Utilisateur), u"30,50");
        EXPECT_EQ(formatMotif(30.5, u"00.00", Separateur::Point), u"30.50");
        EXPECT_EQ(formatMotif(-30.5, u"00.00"), u"-30.50");
    }
    {
        LocaleGuard anglais(QLocale(QLocale::English, QLocale::UnitedStates));
        EXPECT_EQ(formatMotif(30.5, u"00.00", Separateur::Utilisateur), u"30.50");
        EXPECT_EQ(formatMotif(1234.5, u"0.0", Separateur::Utilisateur), u"1234.5");
    }
}

// Halves go to the even integer (2.5 to 2, 3.5 to 4); 2.5000001 lies above the half and goes to 3.
TEST(ArrondiPair, MoitiesVersLePair)
{
    const double cas[][2] = {
        {2.5, 2.0}, {3.5, 4.0}, {-2.5, -2.0}, {-3.5, -4.0}, {0.5, 0.0},
        {359.6, 360.0}, {45.4, 45.0}, {2.5000001, 3.0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c[0]);
        EXPECT_EQ(arrondiPair(c[0]), c[1]);
    }
}

// At most 15 significant digits, with trailing zeros dropped. The exponent form "E±dd" appears
// only for 1E-05 and smaller or 1E+15 and larger. 999999999999999.9 rounds up to 16 digits, so it
// becomes "1E+15". -0.0 is written "0".
TEST(TexteNombre15, TexteGeneralDUnDouble)
{
    const struct
    {
        double valeur;
        const char* attendu;
    } cas[] = {
        {0.1, "0.1"},
        {-2.5, "-2.5"},
        {0.0, "0"},
        {-0.0, "0"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {-2.5e-5, "-2.5E-05"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {999999999999999.9, "1E+15"},
        {156137.475984799, "156137.475984799"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.attendu);
        EXPECT_EQ(texteNombre15(c.valeur), QString::fromLatin1(c.attendu));
    }
}

TEST(TexteNombre15, RelitLaMemeValeurA15Chiffres)
{
    for (double v : {0.1, -33.8675, 48.508333333333333, 6.42876260563162e-05, 1e300}) {
        SCOPED_TRACE(v);
        const double relu = lireNombre(texteNombre15(v));
        // 15 digits cannot hold every double, so the value read back is compared within 1e-14 of
        // its size.
        EXPECT_NEAR(relu, v, std::fabs(v) * 1e-14);
    }
}

TEST(TexteNombre15, SeparateurDeLUtilisateur)
{
    LocaleGuard francais(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(texteNombre15(-2.5, Separateur::Utilisateur), u"-2,5");
    EXPECT_EQ(texteNombre15(-2.5e-5, Separateur::Utilisateur), u"-2,5E-05");
    EXPECT_EQ(texteNombre15(-2.5), u"-2.5");
}

} // namespace

TEST(VersEntier, CoupeVersZeroDansLesBornesDuType)
{
    constexpr double deux63 = 9223372036854775808.0;
    EXPECT_EQ(versEntier<qint16>(32767.9), qint16(32767));
    EXPECT_EQ(versEntier<qint16>(-32768.9), qint16(-32768));
    EXPECT_EQ(versEntier<qint16>(-2.7), qint16(-2));
    EXPECT_EQ(versEntier<quint8>(-0.5), quint8(0));
    EXPECT_EQ(versEntier<qint64>(-deux63), std::numeric_limits<qint64>::min());
    // Doubles this large step by 1024, so this is the largest qint64 value a double can reach.
    EXPECT_EQ(versEntier<qint64>(std::nextafter(deux63, 0.0)), qint64(9223372036854774784));
    EXPECT_EQ(versEntier<int>(12.5, -12, 12), 12);
    EXPECT_EQ(versEntier<int>(-12.5, -12, 12), -12);

    const double dehors[] = {32768, -32769, 1e300, -HUGE_VAL, HUGE_VAL, std::nan("")};
    for (double v : dehors)
        EXPECT_FALSE(versEntier<qint16>(v)) << v;
    EXPECT_FALSE(versEntier<qint64>(deux63));
    EXPECT_FALSE(versEntier<quint8>(-1));
    EXPECT_FALSE(versEntier<int>(13, -12, 12));
    EXPECT_FALSE(versEntier<int>(-13, -12, 12));
}
