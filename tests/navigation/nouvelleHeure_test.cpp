#include "navigation/nouvelleHeure.h"

#include "platform/dates.h"

#include <QDateTime>
#include <cmath>
#include <string>
#include <gtest/gtest.h>

namespace {

double instant(int jour, int h, int m, int s, int ms = 0)
{
    return versDateValeur(QDateTime(QDate(2026, 12, jour), QTime(h, m, s, ms)));
}

constexpr double seconde = 1.0 / 86400.0;

} // namespace

TEST(NouvelleHeure, AvanceAvecLHorlogeQuandOnNeLaTouchePas)
{
    NouvelleHeure nouvelle;
    const double ouverture = instant(14, 10, 20, 37);
    EXPECT_EQ(nouvelle.texteHeureBoite(ouverture), QStringLiteral("10:20:37"));
    // Several minutes later the boxes tell the clock's time, not the opening's.
    const double plusTard = instant(14, 10, 27, 2, 600);
    EXPECT_EQ(nouvelle.texteHeureBoite(plusTard), QStringLiteral("10:27:02"));
    EXPECT_EQ(nouvelle.texteDate(plusTard), texteDateCourte(instant(14, 0, 0, 0)));
    EXPECT_EQ(nouvelle.avance(plusTard), 0.0);
}

// A typed time keeps its hours and minutes, its seconds ticking, until "00"
// or "=" starts it: typed ahead for a signal, it waits for the signal.
TEST(NouvelleHeure, SaisieTenueJusquAuSignal)
{
    NouvelleHeure nouvelle;
    // A clock a fraction of a second past 09:00:05 must not turn the typed seconds.
    nouvelle.depuisSaisie(instant(14, 10, 0, 0), instant(14, 9, 0, 5, 700));
    EXPECT_EQ(nouvelle.texteHeureBoite(instant(14, 9, 0, 5, 700)), QStringLiteral("10:00:00"));
    EXPECT_EQ(nouvelle.texteHeureBoite(instant(14, 9, 0, 35, 100)), QStringLiteral("10:00:30"));
    EXPECT_EQ(nouvelle.texteHeureBoite(instant(14, 9, 1, 10, 0)), QStringLiteral("10:00:05"));
    EXPECT_EQ(nouvelle.texteHeureBoite(instant(14, 9, 7, 4, 900)), QStringLiteral("10:00:59"));
    EXPECT_EQ(nouvelle.texteDate(instant(14, 9, 7, 4, 900)), texteDateCourte(instant(14, 0, 0, 0)));

    // 15:58:00 typed at 15:56:00, "00" on the 15:58:00 signal read 15:57:59.4
    // by a clock 0.6 s slow: the new time is the signal's, to the instant.
    NouvelleHeure signal;
    signal.depuisSaisie(instant(14, 15, 58, 0), instant(14, 15, 56, 0));
    EXPECT_EQ(signal.texteHeureBoite(instant(14, 15, 57, 59, 400)), QStringLiteral("15:58:59"));
    signal.secondesAZero(instant(14, 15, 57, 59, 400));
    EXPECT_EQ(signal.texteHeureBoite(instant(14, 15, 57, 59, 400)), QStringLiteral("15:58:00"));
    EXPECT_NEAR(signal.valeur(instant(14, 16, 0, 2, 400)), instant(14, 16, 0, 3), 1e-3 * seconde);
    EXPECT_NEAR(signal.avance(instant(14, 15, 58, 2, 400)), 0.6 * seconde, 1e-3 * seconde);
}

// A time typed under the date the dialog wrote goes on the date that puts it
// nearest the clock, told in the zone of the boxes: the midnight signal typed
// at 23:58 is the coming one.
TEST(NouvelleHeure, UneHeureSansSaDateVaAuJourLePlusProche)
{
    const struct
    {
        const char* nom;
        double horloge;
        qint16 fuseau;  // of the boxes, from zone Z
        double saisie;  // the typed time under the date written
        double attendu;
    } cas[] = {
        {"le minuit qui vient", instant(16, 23, 58, 0), 0, instant(16, 0, 0, 0), instant(17, 0, 0, 0)},
        {"le minuit passé", instant(17, 0, 1, 0), 0, instant(17, 23, 59, 0), instant(16, 23, 59, 0)},
        {"onze heures plus tard, le même jour", instant(16, 11, 0, 0), 0, instant(16, 22, 0, 0),
         instant(16, 22, 0, 0)},
        {"dans le fuseau des cases", instant(16, 10, 0, 0), -12, instant(16, 22, 5, 0), instant(16, 22, 5, 0)},
        {"dans le fuseau des cases, la veille", instant(16, 10, 0, 0), 12, instant(15, 21, 55, 0),
         instant(15, 21, 55, 0)},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        NouvelleHeure nouvelle;
        nouvelle.changerFuseau(0, c.fuseau);
        nouvelle.depuisHeureSaisie(c.saisie, c.horloge);
        EXPECT_EQ(nouvelle.texteDate(c.horloge), texteDateCourte(c.attendu));
        EXPECT_EQ(nouvelle.texteHeureBoite(c.horloge), texteHeure(c.attendu));
    }
}

// Untouched, or once "00" or "=" started it, the new time runs whole with the
// clock: a dialog left open never sets the clock back.
TEST(NouvelleHeure, DemarreeElleAvanceEntiere)
{
    NouvelleHeure nouvelle;
    EXPECT_EQ(nouvelle.avance(instant(14, 10, 20, 37)), 0.0);
    nouvelle.secondesAZero(instant(14, 10, 20, 37));
    EXPECT_EQ(nouvelle.texteHeureBoite(instant(14, 10, 27, 37)), QStringLiteral("10:28:00"));
    EXPECT_NEAR(nouvelle.avance(instant(14, 10, 27, 37)), 23 * seconde, 1e-3 * seconde);

    NouvelleHeure egale;
    egale.depuisSaisie(instant(14, 11, 0, 0), instant(14, 10, 20, 37, 250));
    egale.egaliserSecondes(instant(14, 10, 20, 40, 250));
    EXPECT_EQ(egale.texteHeureBoite(instant(14, 10, 25, 50)), QStringLiteral("11:05:50"));
    EXPECT_NEAR(egale.avance(instant(14, 10, 25, 50)), 40 * 60 * seconde, 1e-3 * seconde);
}

TEST(NouvelleHeure, BoutonsDesSecondes)
{
    struct Cas {
        const char* nom;
        double horloge;
        double saisie;  // 0: none
        bool zero;      // "00" rather than "="
        const char* aussitot;
        const char* cinqSecondesPlusTard;
    };
    const Cas cas[] = {
        {"00 sans saisie", instant(14, 10, 20, 17), 0, true, "10:20:00", "10:20:05"},
        {"00 sans saisie, 30 s et plus vont à la minute suivante", instant(14, 10, 20, 37), 0, true, "10:21:00",
         "10:21:05"},
        {"00 après saisie", instant(14, 9, 0, 5), instant(14, 10, 0, 37), true, "10:00:00", "10:00:05"},
        {"= après saisie", instant(14, 9, 0, 5), instant(14, 10, 0, 37), false, "10:00:05", "10:00:10"},
        {"= garde la minute affichée", instant(14, 9, 0, 50), instant(14, 9, 1, 10), false, "09:01:50", "09:01:55"},
        {"= sans saisie ne change rien", instant(14, 10, 20, 37), 0, false, "10:20:37", "10:20:42"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        NouvelleHeure nouvelle;
        if (c.saisie != 0)
            nouvelle.depuisSaisie(c.saisie, c.horloge);
        if (c.zero)
            nouvelle.secondesAZero(c.horloge);
        else
            nouvelle.egaliserSecondes(c.horloge);
        EXPECT_EQ(nouvelle.texteHeureBoite(c.horloge), QString::fromUtf8(c.aussitot));
        EXPECT_EQ(nouvelle.texteHeureBoite(c.horloge + 5 * seconde), QString::fromUtf8(c.cinqSecondesPlusTard));
    }
}

// "00" on a time nobody typed takes the nearest whole minute, as a watch's
// seconds reset: on the signal a computer a fraction of a second slow shows
// the minute before at 59 s. A minute typed for the signal stays, whatever
// its seconds have run to.
TEST(NouvelleHeure, ZeroALaMinuteLaPlusProcheSaufUneMinuteTapee)
{
    const double dixHeures = instant(14, 10, 0, 0);
    const struct
    {
        const char* nom;
        double tapee;        // time typed, 0: none
        double typage;       // clock when it was typed
        double dateTapee;    // date typed over the time shown, 0: none
        double appui;        // clock at the press of "00"
        double attendu;      // the new time at that instant
    } cas[] = {
        {"ordinateur 0,6 s en retard", 0, 0, 0, instant(14, 9, 59, 59, 400), dixHeures},
        {"ordinateur 0,6 s en avance", 0, 0, 0, instant(14, 10, 0, 0, 600), dixHeures},
        {"29,9 s", 0, 0, 0, instant(14, 10, 0, 29, 900), dixHeures},
        {"30 s", 0, 0, 0, instant(14, 10, 0, 30), instant(14, 10, 1, 0)},
        {"minuit du 31 décembre, au lendemain", 0, 0, 0, instant(31, 23, 59, 59, 400), instant(31, 0, 0, 0) + 1},
        {"date tapée seule, ordinateur en retard", 0, 0, instant(20, 0, 0, 0), instant(14, 9, 59, 59, 400),
         instant(20, 10, 0, 0)},
        {"minute tapée, ses secondes à 59", dixHeures, instant(14, 9, 58, 0), 0, instant(14, 9, 59, 59, 400),
         dixHeures},
        {"minute tapée, ses secondes à 40", dixHeures, instant(14, 9, 59, 0), 0, instant(14, 9, 59, 40), dixHeures},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        NouvelleHeure nouvelle;
        if (c.tapee != 0)
            nouvelle.depuisSaisie(c.tapee, c.typage);
        if (c.dateTapee != 0)
            nouvelle.depuisDateSaisie(c.dateTapee, c.appui - 2 * seconde);
        nouvelle.secondesAZero(c.appui);
        EXPECT_NEAR(nouvelle.valeur(c.appui), c.attendu, 1e-3 * seconde);
        EXPECT_EQ(nouvelle.texteDate(c.appui), texteDateCourte(c.attendu));
        EXPECT_NEAR(nouvelle.valeur(c.appui + 3600 * seconde), c.attendu + 3600 * seconde, 1e-3 * seconde);
    }
}

// A date typed over a time nobody typed moves that time to the date, to the
// fraction of a second: the time box, not rewritten while the date is
// typed, may show a time seconds old.
TEST(NouvelleHeure, UneDateTapeeGardeLHeureQuiCourt)
{
    NouvelleHeure nouvelle;
    nouvelle.depuisDateSaisie(instant(20, 0, 0, 0), instant(14, 10, 20, 37, 250));
    EXPECT_NEAR(nouvelle.avance(instant(14, 10, 27, 2, 600)), 6.0, 1e-3 * seconde);
    EXPECT_EQ(nouvelle.texteHeureBoite(instant(14, 10, 27, 2, 600)), QStringLiteral("10:27:02"));

    // A typed minute goes to the date typed and still waits for its signal.
    NouvelleHeure tapee;
    tapee.depuisHeureSaisie(instant(14, 16, 0, 0), instant(14, 15, 58, 10));
    tapee.depuisDateSaisie(instant(20, 0, 0, 0), instant(14, 15, 58, 20));
    EXPECT_EQ(tapee.texteHeureBoite(instant(14, 16, 1, 15)), QStringLiteral("16:00:05"));
    EXPECT_EQ(tapee.texteDate(instant(14, 16, 1, 15)), texteDateCourte(instant(20, 0, 0, 0)));
}

// With the time kept across a change of zone, the midnight signal typed
// alone at 23:58 of the new zone is its coming midnight, typed before the
// change or after it, a day or more of zones away on either side.
TEST(NouvelleHeure, HeureGardeeSurUnAutreFuseau)
{
    const double minuit = instant(31, 0, 0, 0) + 1;
    const struct
    {
        const char* nom;
        qint16 ancien;
        qint16 nouveau;
        double horloge;  // in the old zone, at 23:58 of the new one
    } cas[] = {
        {"R vers I", 5, -9, instant(31, 9, 58, 0)},
        {"Z vers M", 0, -12, instant(31, 11, 58, 0)},
        {"I vers R", -9, 5, instant(31, 13, 58, 0) + 1},
        {"Y vers M", 12, -12, instant(30, 23, 58, 0)},
        {"M vers Y", -12, 12, instant(31, 23, 58, 0) + 1},
    };
    for (const auto& c : cas) {
        for (const bool avant : {false, true}) {
            SCOPED_TRACE(std::string(c.nom) + (avant ? ", tapé avant" : ", tapé après"));
            NouvelleHeure nouvelle;
            // Under the date the boxes show, the old zone's.
            const double saisie = std::floor(c.horloge);
            if (avant)
                nouvelle.depuisHeureSaisie(saisie, c.horloge);
            nouvelle.garderHeure(c.ancien, c.nouveau, c.horloge);
            if (!avant)
                nouvelle.depuisHeureSaisie(saisie, c.horloge);
            const double top = c.horloge + 120 * seconde;
            nouvelle.secondesAZero(top);
            EXPECT_NEAR(nouvelle.valeur(top), minuit, 1e-3 * seconde);
        }
    }
    // A date he typed stays his.
    NouvelleHeure datee;
    datee.depuisSaisie(instant(31, 0, 0, 0), instant(31, 9, 58, 0));
    datee.garderHeure(5, -9, instant(31, 9, 58, 0));
    EXPECT_EQ(datee.texteDate(instant(31, 9, 58, 0)), texteDateCourte(instant(31, 0, 0, 0)));
}

TEST(NouvelleHeure, ChangementDeFuseauMemeInstantUT)
{
    struct Cas {
        const char* nom;
        double heure;
        qint16 ancien;
        qint16 nouveau;
        double attendu;
    };
    const Cas cas[] = {
        {"Z vers A", instant(14, 12, 0, 0), 0, -1, instant(14, 13, 0, 0)},
        {"passage au lendemain", instant(14, 23, 30, 0), 0, -1, instant(15, 0, 30, 0)},
        {"N vers Z", instant(14, 0, 30, 0), 1, 0, instant(14, 1, 30, 0)},
        {"Y vers M, le lendemain", instant(14, 5, 0, 0), 12, -12, instant(15, 5, 0, 0)},
        {"Z vers Y, la veille", instant(14, 5, 0, 0), 0, 12, instant(13, 17, 0, 0)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        NouvelleHeure nouvelle;
        nouvelle.changerFuseau(c.ancien, c.nouveau);
        EXPECT_EQ(nouvelle.texteHeureBoite(c.heure), texteHeure(c.attendu));
        EXPECT_EQ(nouvelle.texteDate(c.heure), texteDateCourte(c.attendu));
        // A typed time waiting for its signal moves with the zone too.
        NouvelleHeure tapee;
        tapee.depuisSaisie(c.heure, c.heure - 3600 * seconde);
        tapee.changerFuseau(c.ancien, c.nouveau);
        EXPECT_EQ(tapee.texteHeureBoite(c.heure - 3600 * seconde), texteHeure(c.attendu));
        EXPECT_EQ(tapee.texteDate(c.heure - 3600 * seconde), texteDateCourte(c.attendu));
    }
}

TEST(NouvelleHeure, LectureDesHeures)
{
    EXPECT_EQ(lireHeure(QStringLiteral("10:20:37")), (10 * 3600 + 20 * 60 + 37) * seconde);
    EXPECT_EQ(lireHeure(QStringLiteral("9:05")), (9 * 3600 + 5 * 60) * seconde);
    for (const char* faux : {"", "24:00:00", "12:60:00", "12:00:60", "12", "ab:cd", "12:00:00:00", "-1:00"}) {
        SCOPED_TRACE(faux);
        EXPECT_FALSE(lireHeure(QString::fromUtf8(faux)).has_value());
    }
    EXPECT_EQ(texteHeure(instant(14, 7, 3, 9)), QStringLiteral("07:03:09"));
}
