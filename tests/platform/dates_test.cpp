#include "platform/dates.h"

#include "support/locale_guard.h"
#include "support/zone_systeme_guard.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

QDateTime instant(int a, int m, int j, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(a, m, j), QTime(h, mi, s, ms));
}

TEST(Dates, ValeursConnues)
{
    const struct
    {
        const char* nom;
        QDateTime instant;
        double valeur;
    } cas[] = {
        {"origine", instant(1899, 12, 30), 0},
        {"midi du 1er janvier 2000", instant(2000, 1, 1, 12), 36526.5},
        {"avant l'origine, compte simple de jours", instant(1899, 12, 29, 6), -0.75},
        {"1er janvier 1998", instant(1998, 1, 1), 35796},
        {"six heures", instant(2026, 12, 14, 6), 46370.25},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(versDateValeur(c.instant), c.valeur);
        EXPECT_EQ(depuisDateValeur(c.valeur), c.instant);
    }
}

TEST(Dates, AllerRetourSansDerive)
{
    // Every second of a day, and odd milliseconds, come back exactly.
    for (int s = 0; s < 86400; s += 7) {
        const QDateTime t = instant(2026, 3, 29).addSecs(s).addMSecs(s % 1000);
        ASSERT_EQ(depuisDateValeur(versDateValeur(t)), t) << s;
    }
    for (const QDateTime& t : {instant(1, 1, 1, 23, 59, 59, 999), instant(1850, 6, 1, 13, 1, 1, 1),
                               instant(9999, 12, 31, 23, 59, 59, 999)})
        EXPECT_EQ(depuisDateValeur(versDateValeur(t)), t) << t.toString(Qt::ISODateWithMs).toStdString();
}

TEST(Dates, ArrondiAuMillisecondeAvecRetenue)
{
    // Half a millisecond before midnight rounds to the next day, not to 24:00 of this one.
    EXPECT_EQ(depuisDateValeur(36526.0 - 0.4 / 86'400'000), instant(2000, 1, 1));
    EXPECT_EQ(depuisDateValeur(36525.0 + 0.9999999999999), instant(2000, 1, 1));
    for (double horsDesDates : {std::nan(""), 1e300, -1e300, HUGE_VAL, 9.3e18})
        EXPECT_FALSE(depuisDateValeur(horsDesDates).isValid()) << horsDesDates;
    EXPECT_EQ(versDateValeur(QDateTime()), 0);
}

// A date value is a wall date and time: the system's zone has no say in its
// texts, not even for a time that a daylight-saving change skips there (2:30
// on 29 March 2026 in Paris, midnight of 6 September 2026 in Santiago).
TEST(Dates, TextesHorsDuFuseauDuSysteme)
{
    const std::optional<double> paris = lireDateCourte(QStringLiteral("29/03/2026 2:30"), 2026);
    const std::optional<double> santiago = lireDateCourte(QStringLiteral("06/09/2026"), 2026);
    ASSERT_TRUE(paris && santiago);
    for (const char* zone : {"Europe/Paris", "America/Santiago"}) {
        SCOPED_TRACE(zone);
        ZoneSystemeGuard fuseau(zone);
        EXPECT_EQ(texteDateCourte(*paris), QStringLiteral("29/03/2026"));
        EXPECT_EQ(heureDe(*paris), QTime(2, 30));
        EXPECT_EQ(texteDateCourte(*santiago), QStringLiteral("06/09/2026"));
        EXPECT_EQ(heureDe(*santiago), QTime(0, 0));
        EXPECT_EQ(anneeDe(*santiago), 2026);
    }
}

TEST(Dates, TexteCourtAvecAnneeSurQuatreChiffres)
{
    const double valeur = versDateValeur(instant(2026, 1, 5, 18, 30));
    const struct
    {
        QLocale locale;
        const char* texte;
    } cas[] = {
        {QLocale(QLocale::French, QLocale::France), "05/01/2026"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "1/5/2026"},
        {QLocale(QLocale::German, QLocale::Germany), "05.01.2026"},
        {QLocale(QLocale::Hungarian, QLocale::Hungary), "2026. 01. 05."},
        // Locales with digits of their own and direction marks in the pattern:
        // the digits 0-9 that the boxes take, and no invisible mark.
        {QLocale(QLocale::Arabic, QLocale::Egypt), "5/1/2026"},
        {QLocale(QLocale::Persian, QLocale::Iran), "2026/1/5"},
        {QLocale(QLocale::Marathi, QLocale::India), "5/1/2026"},
        // A word of the pattern after the date.
        {QLocale(QLocale::Bulgarian, QLocale::Bulgaria), "5.01.2026 \u0433."},
        // Its own short form names the month, which no reader takes back.
        {QLocale::c(), "05/01/2026"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.locale.name().toStdString());
        LocaleGuard locale(c.locale);
        EXPECT_EQ(texteDateCourte(valeur), QString::fromUtf8(c.texte));
        // Read back as the date alone, at midnight.
        EXPECT_EQ(lireDateCourte(texteDateCourte(valeur), 2026), std::floor(valeur));
    }
}

TEST(Dates, LectureDUnTexte)
{
    const double jour = versDateValeur(instant(2026, 12, 14));
    const struct
    {
        const char* texte;
        std::optional<double> valeur;
    } cas[] = {
        {"14/12/2026", jour},
        {" 4/2/2026 ", versDateValeur(instant(2026, 2, 4))},
        {"14/12/26", jour},
        {"1/1/45", versDateValeur(instant(2045, 1, 1))},
        {"14/12/2026  14: 5: 7", versDateValeur(instant(2026, 12, 14, 14, 5, 7))},
        {"14/12/2026 9:30", versDateValeur(instant(2026, 12, 14, 9, 30))},
        {"14-12-2026", jour},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"14/12", std::nullopt},
        {"31/02/2026", std::nullopt},
        {"14/13/2026", std::nullopt},
        {"14/12/2026 24:00", std::nullopt},
        {"14/12/2026 12:60", std::nullopt},
        {"14/12/2026 12", std::nullopt},
        {"14/12/2026x", std::nullopt},
        {"14/12/202", std::nullopt},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        EXPECT_EQ(lireDateCourte(QString::fromUtf8(c.texte), 2026), c.valeur);
    }
}

// A short year falls in the century nearest the reference year: "32" typed in
// 2026 is 2032, not 1932 (a list of sights a century out is thousands of miles out).
TEST(Dates, AnneeCourteLaPlusProche)
{
    const struct
    {
        const char* texte;
        int reference;
        int annee;
    } cas[] = {
        {"23/11/32", 2026, 2032},   {"23/11/76", 2026, 1976},  // exactly 50 years: the earlier
        {"23/11/75", 2026, 2075},   {"23/11/77", 2026, 1977},  {"23/11/99", 2026, 1999},
        {"23/11/00", 2026, 2000},   {"23/11/5", 2026, 2005},   {"23/11/98", 2001, 1998},
        {"23/11/02", 2098, 2102},   {"23/11/1932", 2026, 1932},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        const std::optional<double> lue = lireDateCourte(QString::fromUtf8(c.texte), c.reference);
        ASSERT_TRUE(lue);
        EXPECT_EQ(anneeDe(*lue), c.annee);
    }
}

// Texts as the desktop itself writes them: invisible marks around the
// separators, digits of its own script, words of its pattern, two-digit years.
TEST(Dates, LesTextesDuBureau)
{
    const double jour = versDateValeur(instant(2026, 12, 14));
    const double top = versDateValeur(instant(2026, 12, 14, 10, 45, 15));
    const struct
    {
        QLocale locale;
        const char* texte;
        std::optional<double> valeur;
    } cas[] = {
        {QLocale(QLocale::Arabic, QLocale::Egypt), "14\u200F/12\u200F/2026", jour},
        {QLocale(QLocale::Arabic, QLocale::Egypt), "\u200E14/12/2026\u061C", jour},
        {QLocale(QLocale::Arabic, QLocale::Egypt), "\u0661\u0664\u200F/\u0661\u0662\u200F/\u0662\u0660\u0662\u0666", jour},
        {QLocale(QLocale::Persian, QLocale::Iran), "\u06F2\u06F0\u06F2\u06F6/\u06F1\u06F2/\u06F1\u06F4", jour},
        {QLocale(QLocale::Pashto, QLocale::Afghanistan), "\u06F2\u06F0\u06F2\u06F6/\u06F1\u06F2/\u06F1\u06F4 \u06F1\u06F0:\u06F4\u06F5:\u06F1\u06F5", top},
        {QLocale(QLocale::Bulgarian, QLocale::Bulgaria), "14.12.2026 \u0433.", jour},
        {QLocale(QLocale::Bulgarian, QLocale::Bulgaria), "14.12.26 \u0433.", jour},
        {QLocale(QLocale::Bulgarian, QLocale::Bulgaria), "14.12.2026 \u0433. 10: 45: 15", top},
        {QLocale(QLocale::Bulgarian, QLocale::Bulgaria), "14.12.2026 \u0413.", jour},
        {QLocale(QLocale::Bulgarian, QLocale::Bulgaria), "14.12.2026 10:45:15", top},
        {QLocale(QLocale::Bulgarian, QLocale::Bulgaria), "14.12.2026 \u0433", std::nullopt},
        {QLocale(QLocale::Bulgarian, QLocale::Bulgaria), "14.12.2026 \u0433.x", std::nullopt},
        {QLocale(QLocale::Bulgarian, QLocale::Bulgaria), "14.12.2026 \u0433.10:45", std::nullopt},
        {QLocale(QLocale::Hungarian, QLocale::Hungary), "2026. 12. 14. 10:45:15", top},
        {QLocale(QLocale::Korean, QLocale::SouthKorea), "26. 12. 14.", jour},
        // Two separators of its own: "14/12 2026".
        {QLocale(QLocale::Kako, QLocale::Cameroon), "14/12 2026 10:45:15", top},
        {QLocale(QLocale::Kako, QLocale::Cameroon), "14/12/2026", jour},
        {QLocale(QLocale::Kako, QLocale::Cameroon), "14 12/2026", std::nullopt},
    };
    for (const auto& c : cas) {
        LocaleGuard locale(c.locale);
        SCOPED_TRACE(c.locale.name().toStdString() + " " + c.texte);
        EXPECT_EQ(lireDateCourte(QString::fromUtf8(c.texte), 2026), c.valeur);
    }
}

// Every locale: the date the program writes reads back, alone and with a time
// after it, and so does the desktop's own short text (its digits, marks and
// two-digit year).
TEST(Dates, ChaqueLocaleRelitSesDates)
{
    const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    ASSERT_GT(locales.size(), 100);
    for (const QDate& date : {QDate(2026, 12, 16), QDate(2026, 1, 5)}) {
        const double jour = versDateValeur(QDateTime(date, QTime(0, 0)));
        const double top = versDateValeur(QDateTime(date, QTime(10, 45, 15)));
        for (const QLocale& l : locales) {
            LocaleGuard locale(l);
            SCOPED_TRACE(l.name().toStdString() + " " + l.dateFormat(QLocale::ShortFormat).toStdString());
            const QString ecrite = texteDateCourte(jour);
            EXPECT_EQ(lireDateCourte(ecrite, 2026), jour) << ecrite.toStdString();
            EXPECT_EQ(lireDateCourte(ecrite + QStringLiteral("  10: 45: 15"), 2026), top);
            EXPECT_EQ(lireDateCourte(ecrite + QStringLiteral(" 10:45:15"), 2026), top);
            if (l.language() == QLocale::C)
                continue;  // its short form names the month
            const QString bureau = l.toString(date, QLocale::ShortFormat);
            EXPECT_EQ(lireDateCourte(bureau, 2026), jour) << bureau.toStdString();
            EXPECT_EQ(lireDateCourte(bureau + u' ' + l.toString(QTime(10, 45, 15), QStringLiteral("H:mm:ss")), 2026),
                      top);
        }
    }
}

TEST(Dates, LectureSelonLOrdreDeLaLocale)
{
    LocaleGuard locale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(lireDateCourte(QStringLiteral("12/14/2026"), 2026), versDateValeur(instant(2026, 12, 14)));
    EXPECT_EQ(lireDateCourte(QStringLiteral("14/12/2026"), 2026), std::nullopt);
}

}  // namespace
