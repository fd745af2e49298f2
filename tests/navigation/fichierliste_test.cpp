/*
 * Tests the fixed-width list of sights. ecrireListe turns Mesure rows into 74-byte records, and
 * lireListe parses bytes back into a LectureListe holding the count in the bytes, the records
 * read, and the index and reason of the first unreadable record. troisHauteurs builds rows as the
 * window shows them, with the locale's decimal sign, while enregistrementBrut builds raw records
 * byte by byte so that one field can be spoiled at a time. Rows are written under one locale and
 * read under another to check dates, decimal signs, record counts and refusals, then through files
 * with enregistrerListe and chargerListe.
 */
#include "navigation/fichierliste.h"

#include "platform/dates.h"
#include "support/enfant_borne.h"
#include "support/fichiers.h"
#include "support/locale_guard.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Expected dates come from the program's own date value and short formatter rather than a fixed
// pattern, so they follow whatever locale the test has set.
QString dateCourte(int annee, int mois, int jour)
{
    return texteDateCourte(versDateValeur(QDateTime(QDate(annee, mois, jour), QTime(0, 0))));
}

// Three sights as the list shows them: the Sun, the Moon, a star.
QList<Mesure> troisHauteurs()
{
    // Widths as the window pads them: body name 18 characters, time with its zone, body number led
    // by a space. The record keeps only 12 name characters and 2 number characters, so " 45" reads
    // back as "45".
    const QString degre = QStringLiteral("\u00B0");
    QList<Mesure> mesures = {
        {QStringLiteral("Sun               "), dateCourte(2026, 3, 4), QStringLiteral("09:15:02  -05"),
         QStringLiteral("32") + degre + QStringLiteral("14,50"), QStringLiteral("47") + degre + QStringLiteral("30,25 N"),
         QStringLiteral("004") + degre + QStringLiteral("12,00 W"), QStringLiteral(" 1"), {}, {}},
        {QStringLiteral("Moon              "), dateCourte(2026, 3, 4), QStringLiteral("11:40:59  00 "),
         QStringLiteral("21") + degre + QStringLiteral("03,07"), QStringLiteral("47") + degre + QStringLiteral("31,00 N"),
         QStringLiteral("004") + degre + QStringLiteral("10,40 W"), QStringLiteral(" 7"), {}, {}},
        {QStringLiteral("Alpheratz         "), dateCourte(2026, 12, 13), QStringLiteral("18:02:00  12 "),
         QStringLiteral("45") + degre + QStringLiteral("00,00"), QStringLiteral("12") + degre + QStringLiteral("00,00 S"),
         QStringLiteral("150") + degre + QStringLiteral("00,00 E"), QStringLiteral(" 45"), {}, {}},
    };
    // The minutes with the user's decimal sign, as the window writes them.
    for (Mesure& m : mesures)
        for (QString* cellule : {&m.hauteurVraie, &m.latitude, &m.longitude})
            cellule->replace(QLatin1Char(','), QLocale().decimalPoint());
    return mesures;
}

// Total width traced: name 13 + date 11 + time 14 + altitude 9 + latitude 11 + longitude 12 +
// number 2 + CRLF 2 = 74 bytes. A time that is not 14 bytes or a number that is not 2 bytes gives
// a record of another length. Angles use a point and the single byte 0xB0 for the degree sign, as
// in Windows-1252.
QByteArray enregistrementBrut(const QByteArray& date, const QByteArray& heure = "09:15:02  -05 ",
                              const QByteArray& numero = " 1")
{
    QByteArray r = QByteArray("Sun          ") + date.leftJustified(11, ' ') + heure + "32\xB0" "14.50 "
                   + "47\xB0" "30.25 N " + "004\xB0" "12.00 W " + numero + "\r\n";
    return r;
}

} // namespace

// Checks the field offsets 0, 13, 24, 38 and 70 that the readers slice.
TEST(FichierListe, RecordsAreFixedSeventyFourByteLines)
{
    const QByteArray octets = ecrireListe(troisHauteurs());
    // Three rows give exactly three records, with nothing before or after them.
    ASSERT_EQ(octets.size(), 3 * tailleEnregistrementListe);
    const QByteArray premier = octets.left(tailleEnregistrementListe);
    EXPECT_EQ(premier.mid(0, 13), QByteArray("Sun          "));
    // The date is written day first: 4 March 2026 becomes 04/03/2026, whatever the short date form
    // of the locale.
    EXPECT_EQ(premier.mid(13, 11), QByteArray("04/03/2026 "));
    EXPECT_EQ(premier.mid(24, 14), QByteArray("09:15:02  -05 "));
    // The expected comma ties this check to a run whose locale uses a comma as its decimal sign.
    EXPECT_EQ(premier.mid(38, 9), QByteArray("32\xB0" "14,50 "));
    EXPECT_EQ(premier.mid(70, 4), QByteArray(" 1\r\n"));
    // The third record's number field is at 2 × 74 + 70; " 45" has been cut to its last two
    // characters.
    EXPECT_EQ(octets.mid(tailleEnregistrementListe * 2 + 70, 2), QByteArray("45"));
    // "Alpheratz" padded to 18 is cut to 12 characters, and a separating space makes 13.
    EXPECT_EQ(octets.mid(tailleEnregistrementListe * 2, 13), QByteArray("Alpheratz    "));
}

TEST(FichierListe, RoundTripUnderEachLocale)
{
    // Pashto and Arabic add decimal signs that are neither a comma nor a point.
    for (const QLocale& locale : {QLocale(QLocale::French, QLocale::France), QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::Pashto, QLocale::Afghanistan), QLocale(QLocale::Arabic, QLocale::Egypt)}) {
        SCOPED_TRACE(locale.name().toStdString());
        LocaleGuard garde(locale);
        const QList<Mesure> liste = troisHauteurs();
        const QByteArray octets = ecrireListe(liste);
        EXPECT_EQ(octets.mid(13, 10), QByteArray("04/03/2026"));  // day first whatever the locale
        const LectureListe lecture = lireListe(octets);
        EXPECT_EQ(lecture.nombreDansFichier, 3);
        EXPECT_FALSE(lecture.enregistrementIllisible);
        ASSERT_EQ(lecture.enregistrements.size(), 3);
        for (int i = 0; i < 3; ++i) {
            const Mesure& a = liste[i];
            const Mesure& b = lecture.enregistrements[i];
            // Only the first 12 name characters survive the record, so the comparison cuts the
            // source the same way.
            EXPECT_EQ(b.astre, a.astre.left(12));
            EXPECT_EQ(b.date, a.date);
            EXPECT_EQ(b.heure, a.heure);
            EXPECT_EQ(b.hauteurVraie, a.hauteurVraie);
            EXPECT_EQ(b.latitude, a.latitude);
            EXPECT_EQ(b.longitude, a.longitude);
            // The number field is two bytes wide, so " 7" and " 45" compare by their last two
            // characters.
            EXPECT_EQ(b.numeroAstre, a.numeroAstre.right(2));
        }
    }
}

// The file holds a comma or a point; each desktop shows its own sign, at the
// place the readers take the minutes from.
TEST(FichierListe, AnglesShownWithTheReadersDecimalSign)
{
    QByteArray octets;
    {
        // The list is written under a locale whose decimal sign Windows-1252 cannot hold, so the
        // writer must fall back to a point.
        LocaleGuard pachto(QLocale(QLocale::Pashto, QLocale::Afghanistan));
        octets = ecrireListe(troisHauteurs());
    }
    EXPECT_EQ(octets.mid(38, 9), QByteArray("32\xB0" "14.50 "));  // no "?" for a sign 1252 lacks
    const QString degre = QStringLiteral("\u00B0");
    // The same bytes are read under three locales, and each must show its own sign, including
    // U+066B for Arabic.
    for (const auto& [locale, signe] : {std::pair{QLocale(QLocale::French, QLocale::France), QStringLiteral(",")},
                                        std::pair{QLocale(QLocale::English, QLocale::UnitedStates), QStringLiteral(".")},
                                        std::pair{QLocale(QLocale::Arabic, QLocale::Egypt), QStringLiteral("\u066B")}}) {
        SCOPED_TRACE(locale.name().toStdString());
        LocaleGuard garde(locale);
        const LectureListe lecture = lireListe(octets);
        ASSERT_EQ(lecture.enregistrements.size(), 3);
        EXPECT_EQ(lecture.enregistrements[0].hauteurVraie, QStringLiteral("32") + degre + QStringLiteral("14") + signe + QStringLiteral("50"));
        EXPECT_EQ(lecture.enregistrements[2].longitude, QStringLiteral("150") + degre + QStringLiteral("00") + signe + QStringLiteral("00 E"));
    }
}

// If day and month swapped under an English reader, 04/03 would turn into April 3, and 13/12 would
// be refused.
TEST(FichierListe, FrenchListReadUnderEnglishKeepsDayAndMonth)
{
    QByteArray octets;
    {
        LocaleGuard francais(QLocale(QLocale::French, QLocale::France));
        octets = ecrireListe(troisHauteurs());
    }
    LocaleGuard anglais(QLocale(QLocale::English, QLocale::UnitedStates));
    const LectureListe lecture = lireListe(octets);
    ASSERT_EQ(lecture.enregistrements.size(), 3);
    EXPECT_EQ(lecture.enregistrements[0].date, dateCourte(2026, 3, 4));
    EXPECT_EQ(lecture.enregistrements[2].date, dateCourte(2026, 12, 13));
}

TEST(FichierListe, DateInTheUsersShortFormIsStillRead)
{
    LocaleGuard anglais(QLocale(QLocale::English, QLocale::UnitedStates));
    // The date field holds the English short form rather than day/month/year, and the reader still
    // accepts it.
    const LectureListe lecture = lireListe(enregistrementBrut(dateCourte(2026, 12, 13).toLatin1()));
    ASSERT_EQ(lecture.enregistrements.size(), 1);
    EXPECT_EQ(lecture.enregistrements[0].date, dateCourte(2026, 12, 13));
}

// The count is the length divided by 74, dropping any rest: 73 bytes give 0 and 150 bytes give 2.
// Only 19 records are read even when the file holds more, as the 25-record case shows.
TEST(FichierListe, LengthDecidesTheCount)
{
    const QByteArray un = enregistrementBrut("04/03/2026");
    ASSERT_EQ(un.size(), tailleEnregistrementListe);
    struct Cas { const char* nom; QByteArray octets; int dansFichier; int lus; };
    const Cas cas[] = {
        {"empty", QByteArray(), 0, 0},
        {"73 bytes", un.left(73), 0, 0},
        {"150 bytes", un + un + "xx", 2, 2},
        {"19 records", un.repeated(19), 19, 19},
        {"25 records: the first 19", un.repeated(25), 25, 19},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const LectureListe lecture = lireListe(c.octets);
        EXPECT_EQ(lecture.nombreDansFichier, c.dansFichier);
        EXPECT_EQ(lecture.enregistrements.size(), c.lus);
    }
}

// 31 February does not exist: the reader keeps record 0, reports index 1, and reads nothing after
// it, even the valid 5 March.
TEST(FichierListe, BadDateStopsAtThatRecord)
{
    const QByteArray octets = enregistrementBrut("04/03/2026") + enregistrementBrut("31/02/2026")
                              + enregistrementBrut("05/03/2026");
    const LectureListe lecture = lireListe(octets);
    EXPECT_EQ(lecture.enregistrements.size(), 1);
    ASSERT_TRUE(lecture.enregistrementIllisible);
    EXPECT_EQ(*lecture.enregistrementIllisible, 1);
    EXPECT_EQ(lecture.raisonIllisible, QStringLiteral("date « 31/02/2026 » illisible"));
}

// A record whose time, zone or body is none is refused as read, naming its
// field: computed, it would give a fix labelled with that time.
TEST(FichierListe, ATimeThatIsNoneStopsAtThatRecord)
{
    // Each spoiled time keeps 14 bytes and each number 2 bytes, so the record length stays 74. The
    // allowed ranges are zone -12 to 12, hour 0 to 23, minutes and seconds 0 to 59, body 0 to 219.
    // "1e1" is refused although ten is in range, so exponent forms are not taken as numbers. A
    // blank zone is quoted as empty, and "%1" must appear literally in the reason.
    const struct
    {
        const char* heure;
        const char* numero;
        const char* raison;
    } cas[] = {
        {"17:20:40  13  ", " 1", "fuseau « 13 » hors limites (de -12 à 12)"},
        {"17:20:40  -13 ", " 1", "fuseau « -13 » hors limites (de -12 à 12)"},
        {"17:20:40  1e1 ", " 1", "fuseau « 1e1 » hors limites (de -12 à 12)"},
        {"17:20:40      ", " 1", "fuseau «  » hors limites (de -12 à 12)"},
        {"17:20:40  %1  ", " 1", "fuseau « %1 » hors limites (de -12 à 12)"},
        {"24:00:00  00  ", " 1", "heure « 24 » hors limites (de 0 à 23)"},
        {"17:60:40  00  ", " 1", "minutes « 60 » hors limites (de 0 à 59)"},
        {"17:20:60  00  ", " 1", "secondes « 60 » hors limites (de 0 à 59)"},
        {"17:2x:40  00  ", " 1", "minutes « 2x » hors limites (de 0 à 59)"},
        {"17:20:40  00  ", "-1", "numéro d'astre « -1 » hors limites (de 0 à 219)"},
        {"17:20:40  00  ", "ab", "numéro d'astre « ab » hors limites (de 0 à 219)"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.heure);
        const QByteArray octets = enregistrementBrut("04/03/2026")
                                  + enregistrementBrut("04/03/2026", c.heure, c.numero)
                                  + enregistrementBrut("05/03/2026");
        const LectureListe lecture = lireListe(octets);
        EXPECT_EQ(lecture.enregistrements.size(), 1);
        ASSERT_TRUE(lecture.enregistrementIllisible);
        EXPECT_EQ(*lecture.enregistrementIllisible, 1);
        EXPECT_EQ(lecture.raisonIllisible, QString::fromUtf8(c.raison));
    }
    // The limits themselves are times, and a zone of one digit is one.
    for (const char* heure : {"23:59:59  12  ", "00:00:00  -12 ", "00:00:00  -5  ", " 9: 5: 7  00  "}) {
        SCOPED_TRACE(heure);
        const LectureListe lecture = lireListe(enregistrementBrut("04/03/2026", heure));
        EXPECT_EQ(lecture.enregistrements.size(), 1);
        EXPECT_FALSE(lecture.enregistrementIllisible);
    }
}

TEST(FichierListe, WritesNoMoreThanNineteen)
{
    QList<Mesure> liste;
    // 21 copies of the same row, two more than the writer keeps.
    for (int i = 0; i < 21; ++i)
        liste += troisHauteurs()[0];
    EXPECT_EQ(ecrireListe(liste).size(), MAXIMUM_HAUTEURS * tailleEnregistrementListe);
    // An empty list writes no bytes at all.
    EXPECT_TRUE(ecrireListe({}).isEmpty());
}

TEST(FichierListe, PrintedLineAndCopy)
{
    Mesure e = troisHauteurs()[0];
    e.azimut = QStringLiteral("045");
    e.intercept = QStringLiteral("-1,25");
    // The printed line separates fields with single spaces, keeps the 12-character name, shows the
    // date in its window form, and adds azimuth and intercept after the longitude.
    const QString ligne = ligneListe(e);
    EXPECT_EQ(ligne, QStringLiteral("Sun          ") + e.date + QStringLiteral(" 09:15:02  -05 32\u00B014,50 47\u00B030,25 N "
                                                                             "004\u00B012,00 W 045 -1,25"));
    EXPECT_EQ(ligneListe(troisHauteurs()[2]).left(13), QStringLiteral("Alpheratz    "));

    // Every line ends with the platform's line end, the last one included.
    const QString copie = texteCopie({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
#ifdef Q_OS_WIN
    EXPECT_EQ(copie, QStringLiteral("a\r\nb\r\nc\r\n"));
#else
    EXPECT_EQ(copie, QStringLiteral("a\nb\nc\n"));
#endif
}

// What stands in a list's place and is no list is refused at once; a list
// longer than the program writes still opens, up to a size no list reaches.
TEST(FichierListe, WhatIsNoListIsRefusedAtOnce)
{
    QTemporaryDir dossier;
    // 1000 copies of a 74-byte record make exactly 74000 bytes and still open; 1001 copies make
    // 74074 bytes and are refused with the 74000-byte limit in the reason.
    const QByteArray une = ecrireListe(troisHauteurs().mid(0, 1));
    const QString longue = dossier.filePath(QStringLiteral("longue.ast"));
    const QString tropLongue = dossier.filePath(QStringLiteral("troplongue.ast"));
    ecrireContenu(longue, une.repeated(1000));
    ecrireContenu(tropLongue, une.repeated(1001));
    // The lambda reduces chargerListe to a yes or no plus a reason for verifierRefus.
    verifierRefus([](const QString& chemin, QString* raison) { return bool(chargerListe(chemin, raison)); },
                  dossier.path(), QStringLiteral(".ast"),
                  {{longue, QStringLiteral("lu")},
                   {tropLongue, QStringLiteral("il fait plus de 74000 octets : aucun fichier de ce genre n'est si grand.")}});
}

TEST(FichierListe, SaveAndLoadThroughAFile)
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("liste.ast"));
    ASSERT_TRUE(enregistrerListe(chemin, troisHauteurs()));
    EXPECT_EQ(QFileInfo(chemin).size(), 3 * tailleEnregistrementListe);
    ASSERT_TRUE(enregistrerListe(chemin, troisHauteurs().mid(0, 1)));  // replaces, never appends
    const std::optional<LectureListe> lecture = chargerListe(chemin);
    ASSERT_TRUE(lecture);
    EXPECT_EQ(lecture->enregistrements.size(), 1);

    QString erreur;
    // A file that does not exist gives no reading and fills the error text.
    EXPECT_FALSE(chargerListe(dossier.filePath(QStringLiteral("absente.ast")), &erreur));
    EXPECT_FALSE(erreur.isEmpty());
    // A file whose folder does not exist cannot be saved, and the error text says so.
    EXPECT_FALSE(enregistrerListe(dossier.filePath(QStringLiteral("absent/l.ast")), troisHauteurs(), &erreur));
    EXPECT_FALSE(erreur.isEmpty());
}
