/*
 * Tests start-up settings kept in initialisation.ini: the zone and clock correction in [temps],
 * and the language file in [langue]. initialiserTemps reads them into the globals fuseauCourant,
 * lettreFuseauCourant and correctionHorloge, and returns true when it had to write defaults and
 * false when it read valid values. initialiserLangue sets fichierLangue through choisirLangue,
 * valeurLangue and langueDeValeur. The correction is kept in days against the computer's local
 * clock (systemeLocale), with the local offset from UTC in seconds at write time (decalageUTC).
 * Tests fix the clock and system zone, script the messages, and reset correctionHorloge because
 * the globals outlive each test.
 */
#include "navigation/initialisation.h"

#include "ephemeris/temps.h"
#include "platform/dates.h"
#include "series/constantes.h"
#include "support/enfant_borne.h"
#include "support/programme_temporaire.h"
#include "support/services_doubles.h"
#include "support/zone_systeme_guard.h"
#include "platform/profil.h"
#include "texts/langue.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <functional>

TEST(ReglagesTemps, PremierDemarrageEcritLesDefautsPuisLesRelit)
{
    ProgrammeTemporaire programme(false);
    MessagesScriptes messages;
    // Non-default values are set first, so the test can see that the first start replaces them.
    fuseauCourant = 5;
    correctionHorloge = 1.5;

    EXPECT_TRUE(initialiserTemps());
    EXPECT_EQ(fuseauCourant, 0);
    EXPECT_EQ(lettreFuseauCourant, QStringLiteral("Z"));
    EXPECT_EQ(correctionHorloge, 0.0);
    // Defaults are zone 0 with letter Z, correction 0 and offset 0, written with CRLF line ends.
    EXPECT_EQ(programme.texteIni(),
              QStringLiteral("[temps]\r\nfuseauLettre=Z\r\nfuseauN=0\r\nsystemeLocale=0\r\ndecalageUTC=0\r\n"));

    // The second start finds valid keys, so it reads them, returns false and shows no message.
    EXPECT_FALSE(initialiserTemps());
    EXPECT_EQ(lettreFuseauCourant, QStringLiteral("Z"));
    EXPECT_TRUE(messages.affiches.empty());
}

TEST(ReglagesTemps, LectureDesCasLimites)
{
    ProgrammeTemporaire programme(false);
    struct Cas {
        const char* nom;
        const char* texte;
        std::optional<ReglagesTemps> attendu;
    };
    // When both keys are present, the correction in days is systemeLocale + decalageUTC / 86400.
    // Paris: -0.0625 + 3600/86400 = -0.0625 + 1/24. The zone number wins over a letter that
    // disagrees, so 12 gives Y. About 9000 years (-3287250 days) passes, but 1e300 and an infinite
    // value do not. An empty offset counts as absent, while a fractional offset, one beyond 64800
    // s (18 h), or one with no correction beside it voids the settings.
    const Cas cas[] = {
        {"ordinaire", "[temps]\nfuseauLettre=A\nfuseauN=-1\nsystemeLocale=-0.0625\n",
         ReglagesTemps{-1, QStringLiteral("A"), -0.0625}},
        {"lettre en désaccord: celle du numéro", "[temps]\nfuseauLettre=Z\nfuseauN=12\nsystemeLocale=0\n",
         ReglagesTemps{12, QStringLiteral("Y"), 0}},
        {"fuseau hors limites", "[temps]\nfuseauLettre=Z\nfuseauN=13\nsystemeLocale=0\n", std::nullopt},
        {"fuseau très négatif", "[temps]\nfuseauLettre=Z\nfuseauN=-40000\nsystemeLocale=0\n", std::nullopt},
        {"fuseau au-delà des entiers", "[temps]\nfuseauLettre=Z\nfuseauN=1e10\nsystemeLocale=0\n", std::nullopt},
        {"correction de 9000 ans", "[temps]\nfuseauLettre=Z\nfuseauN=0\nsystemeLocale=-3287250\n",
         ReglagesTemps{0, QStringLiteral("Z"), -3287250}},
        {"correction démesurée", "[temps]\nfuseauLettre=Z\nfuseauN=0\nsystemeLocale=1e300\n", std::nullopt},
        {"correction infinie", "[temps]\nfuseauLettre=Z\nfuseauN=0\nsystemeLocale=-1e999\n", std::nullopt},
        {"clé vide", "[temps]\nfuseauLettre=\nfuseauN=0\nsystemeLocale=0\n", std::nullopt},
        {"clé absente", "[temps]\nfuseauLettre=Z\nfuseauN=0\n", std::nullopt},
        {"autre section", "[langue]\nfuseauLettre=Z\nfuseauN=0\nsystemeLocale=0\n", std::nullopt},
        {"décalage de Paris en hiver", "[temps]\nfuseauLettre=Z\nfuseauN=0\nsystemeLocale=-0.0625\ndecalageUTC=3600\n",
         ReglagesTemps{0, QStringLiteral("Z"), -0.0625 + 1.0 / 24}},
        {"décalage de St John's", "[temps]\nfuseauLettre=Z\nfuseauN=0\nsystemeLocale=0\ndecalageUTC=-12600\n",
         ReglagesTemps{0, QStringLiteral("Z"), -12600.0 / 86400}},
        {"décalage vide: ancien fichier", "[temps]\nfuseauLettre=Z\nfuseauN=0\nsystemeLocale=0.5\ndecalageUTC=\n",
         ReglagesTemps{0, QStringLiteral("Z"), 0.5}},
        {"décalage fractionnaire", "[temps]\nfuseauLettre=Z\nfuseauN=0\nsystemeLocale=0\ndecalageUTC=1.5\n",
         std::nullopt},
        {"décalage au-delà de 18 heures", "[temps]\nfuseauLettre=Z\nfuseauN=0\nsystemeLocale=0\ndecalageUTC=64801\n",
         std::nullopt},
        {"décalage sans nombre", "[temps]\nfuseauLettre=Z\nfuseauN=0\nsystemeLocale=0\ndecalageUTC=abc\n",
         std::nullopt},
        {"décalage seul, sans correction", "[temps]\nfuseauLettre=Z\nfuseauN=0\ndecalageUTC=3600\n",
         std::nullopt},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Each case replaces the whole file, so no key is left over from an earlier case.
        programme.ecrireIni(QString::fromUtf8(c.texte));
        const std::optional<ReglagesTemps> lus = lireReglagesTemps(programme.fichierIni());
        ASSERT_EQ(lus.has_value(), c.attendu.has_value());
        if (lus) {
            EXPECT_EQ(lus->fuseau, c.attendu->fuseau);
            EXPECT_EQ(lus->lettre, c.attendu->lettre);
            EXPECT_DOUBLE_EQ(lus->correction, c.attendu->correction);
        }
    }
}

TEST(ReglagesTemps, FuseauHorsLimitesRemplaceParLesDefauts)
{
    ProgrammeTemporaire programme(false);
    // Zone 25 is out of range, so every value, the correction 0.5 included, goes back to the
    // defaults and the file is rewritten.
    programme.ecrireIni(QStringLiteral("[temps]\r\nfuseauLettre=Q\r\nfuseauN=25\r\nsystemeLocale=0.5\r\n"));
    EXPECT_TRUE(initialiserTemps());
    EXPECT_EQ(fuseauCourant, 0);
    EXPECT_EQ(correctionHorloge, 0.0);
    EXPECT_EQ(programme.texteIni(),
              QStringLiteral("[temps]\r\nfuseauLettre=Z\r\nfuseauN=0\r\nsystemeLocale=0\r\ndecalageUTC=0\r\n"));
}

// -1.5/24 is -0.0625 days, written with eight decimals as -0.06250000, with a point whatever the
// locale.
TEST(ReglagesTemps, CorrectionEcriteSurHuitDecimalesAvecUnPoint)
{
    ProgrammeTemporaire programme(false);
    // The French locale's comma must not reach the file.
    ecrireReglagesTemps(programme.fichierIni(), ReglagesTemps{-1, QStringLiteral("A"), -1.5 / 24});
    EXPECT_EQ(programme.texteIni(),
              QStringLiteral("[temps]\r\nfuseauLettre=A\r\nfuseauN=-1\r\nsystemeLocale=-0.06250000\r\n"
                             "decalageUTC=0\r\n"));
    EXPECT_DOUBLE_EQ(lireReglagesTemps(programme.fichierIni())->correction, -0.0625);
}

// A correction survives a save and a restart to the millisecond, and one of
// whole seconds as an earlier version kept it stays whole: the program clock
// shows the same second before and after (it used to run one second early in
// about four cases of ten, and lower at each save), wherever the computer is.
TEST(ReglagesTemps, CorrectionRelueALaMillisecondePres)
{
    ProgrammeTemporaire programme(false);
    HorlogeFixe horloge(QDateTime(QDate(2026, 12, 14), QTime(10, 20, 37, 450), Qt::UTC));
    // Values in milliseconds: whole seconds, minutes, almost a day, 400 days and 17 s, and values
    // below a second or with odd milliseconds, in both signs.
    const qint64 millisecondes[] = {1000,  37000, 59000, 61000,  3599000, -1000, -37000, -86399000,
                                    (86400LL * 400 + 17) * 1000, (-86400LL * 30 - 1) * 1000,
                                    -600,  600,   83600, -83600, 1,       -1,    999,    -999,
                                    550,   -450,  (86400LL * 400 + 17) * 1000 + 401};
    for (const char* zone : {"UTC", "America/St_Johns"}) {
        ZoneSystemeGuard garde(zone);
        for (const qint64 ms : millisecondes) {
            SCOPED_TRACE(std::string(zone) + " " + QString::number(ms).toStdString() + " ms");
            // The correction in days is milliseconds / 86400000; 1000 ms gives about 0.0000115741.
            correctionHorloge = double(ms) / 86'400'000.0;
            const QString attendue = depuisDateValeur(heureBord()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            // Three rounds of writing and reading must give back the exact same double and the
            // same displayed second, with no drift between saves.
            for (int sauvegarde = 0; sauvegarde < 3; ++sauvegarde) {
                ecrireReglagesTemps(programme.fichierIni(), ReglagesTemps{0, QStringLiteral("Z"), correctionHorloge});
                ASSERT_FALSE(initialiserTemps());
                EXPECT_EQ(correctionHorloge, double(ms) / 86'400'000.0);
                EXPECT_EQ(depuisDateValeur(heureBord()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), attendue);
            }
        }
    }
    correctionHorloge = 0;
}

namespace {

QDateTime utc(int annee, int mois, int jour, int h, int m, int s)
{
    return QDateTime(QDate(annee, mois, jour), QTime(h, m, s), Qt::UTC);
}

// Read as a wall time of no zone: the program clock may show an hour that the
// computer's zone skips.
QString texteHeureBord()
{
    // heureBord is counted in days from midnight on 30 December 1899; rounding to the millisecond
    // and adding in UTC keeps a wall time that no zone gap can shift.
    const qint64 ms = qRound64(heureBord() * 86'400'000.0);
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC)
        .addMSecs(ms)
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

}  // namespace

// A file of an earlier version kept the correction of the computer's local
// clock: the program starts on the time that version showed at that moment,
// then counts real time across the summer-time change, restarted or not.
TEST(ReglagesTemps, AncienneCorrectionGardeLHeureAffichee)
{
    ProgrammeTemporaire programme(false);
    // Without decalageUTC, systemeLocale counts from the local clock when the file is read. St
    // John's in January: 02:00 UTC is 22:30 on the 14th, and -1.25 days gives 16:30 on the 13th.
    // UTC: 0.00001157 days is about 999.648 ms, which rounds to 10:20:38.
    const struct
    {
        const char* nom;
        const char* zone;
        QDateTime instant;
        const char* correction;  // systemeLocale
        const char* affichee;    // local time + correction, as that version showed it
        const char* trenteSecondesPlusTard;
    } cas[] = {
        {"Paris en hiver, avant le changement", "Europe/Paris", utc(2026, 3, 29, 0, 59, 45), "0",
         "2026-03-29 01:59:45", "2026-03-29 02:00:15"},
        {"Paris en été, juste après", "Europe/Paris", utc(2026, 3, 29, 1, 0, 15), "0", "2026-03-29 03:00:15",
         "2026-03-29 03:00:45"},
        {"Paris en été, avant le retour", "Europe/Paris", utc(2026, 10, 25, 0, 59, 45), "-0.06250000",
         "2026-10-25 01:29:45", "2026-10-25 01:30:15"},
        {"St John's en été", "America/St_Johns", utc(2026, 11, 1, 4, 29, 45), "0.50000000",
         "2026-11-01 13:59:45", "2026-11-01 14:00:15"},
        {"St John's en hiver, la veille", "America/St_Johns", utc(2026, 1, 15, 2, 0, 0), "-1.25000000",
         "2026-01-13 16:30:00", "2026-01-13 16:30:30"},
        {"UTC", "UTC", utc(2026, 12, 14, 10, 20, 37), "0.00001157", "2026-12-14 10:20:38", "2026-12-14 10:21:08"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        ZoneSystemeGuard zone(c.zone);
        HorlogeFixe horloge(c.instant);
        programme.ecrireIni(QStringLiteral("[temps]\r\nfuseauLettre=Z\r\nfuseauN=0\r\nsystemeLocale=")
                            + QString::fromLatin1(c.correction) + QStringLiteral("\r\n"));
        // In the Paris winter case, 30 seconds later the local clock has jumped to 03:00:15 while
        // the program shows 02:00:15, so the correction has been tied to UTC.
        ASSERT_FALSE(initialiserTemps());
        EXPECT_EQ(texteHeureBord(), QString::fromLatin1(c.affichee));
        horloge.instant = c.instant.addSecs(30);
        EXPECT_EQ(texteHeureBord(), QString::fromLatin1(c.trenteSecondesPlusTard));
        // Converted once: a start beyond the change shows the same clock.
        ASSERT_FALSE(initialiserTemps());
        EXPECT_EQ(texteHeureBord(), QString::fromLatin1(c.trenteSecondesPlusTard));
    }
    correctionHorloge = 0;
}

// A file this version writes gives the same program clock wherever and
// whenever the computer reads it again; its local-clock correction still
// names the time shown at the moment of writing, for an earlier version.
TEST(ReglagesTemps, RelueDansUneAutreZoneALaMemeHeure)
{
    ProgrammeTemporaire programme(false);
    // Written keys for 1 h 30 min = 0.0625 days: Paris in winter, offset 3600, gives 0.0625 - 1/24
    // = 0.02083333. In summer, offset 7200, about -0.0208333. St John's, offset -12600, gives
    // 0.0625 + 0.1458333 = 0.20833333.
    const struct
    {
        const char* nom;
        const char* zoneEcriture;
        QDateTime ecriture;
        const char* zoneLecture;
        QDateTime lecture;
        const char* cles;  // the correction keys written
    } cas[] = {
        {"Paris, de l'hiver à l'été", "Europe/Paris", utc(2026, 3, 28, 8, 0, 0), "Europe/Paris",
         utc(2026, 3, 30, 8, 0, 0), "systemeLocale=0.02083333\r\ndecalageUTC=3600\r\n"},
        {"Paris en été, relu à St John's", "Europe/Paris", utc(2026, 7, 1, 8, 0, 0), "America/St_Johns",
         utc(2026, 7, 1, 9, 0, 0), "-0.02083334\r\ndecalageUTC=7200\r\n"},
        {"St John's, relu en UTC", "America/St_Johns", utc(2026, 1, 15, 8, 0, 0), "UTC", utc(2026, 1, 16, 8, 0, 0),
         "0.20833333\r\ndecalageUTC=-12600\r\n"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        ZoneSystemeGuard zone(c.zoneEcriture);
        HorlogeFixe horloge(c.ecriture);
        // The program clock 1 h 30 min ahead of UTC.
        correctionHorloge = 5400.0 / SECONDES_PAR_JOUR;
        ecrireReglagesTemps(programme.fichierIni(), ReglagesTemps{0, QStringLiteral("Z"), correctionHorloge});
        EXPECT_TRUE(programme.texteIni().endsWith(QString::fromLatin1(c.cles))) << programme.texteIni().toStdString();

        // The reading zone and instant differ from the writing ones, and the correction must still
        // come back unchanged.
        zone.changer(c.zoneLecture);
        horloge.instant = c.lecture;
        correctionHorloge = 0;
        ASSERT_FALSE(initialiserTemps());
        EXPECT_EQ(correctionHorloge, 5400.0 / SECONDES_PAR_JOUR);
        EXPECT_EQ(texteHeureBord(), c.lecture.addSecs(5400).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }
    correctionHorloge = 0;
}

// A first start is zone Z on the computer's UTC clock, whatever the
// computer's zone; a restart, beyond a summer-time change too, keeps it. The
// local-clock correction written gives UTC to an earlier version as well.
TEST(ReglagesTemps, PremierDemarrageEnUTCQuelleQueSoitLaZone)
{
    // A first start gives correction 0 against UTC, so systemeLocale is minus the local offset in
    // days. Kiritimati, +50400 s, gives about -0.58333. Paris in winter, +3600 s, gives
    // -0.04166667. St John's, -12600 s, gives +0.14583333.
    const struct
    {
        const char* nom;
        const char* zone;
        QDateTime premier;
        QDateTime relance;
        const char* cles;  // the correction keys written
    } cas[] = {
        {"Kiritimati", "Pacific/Kiritimati", utc(2026, 12, 14, 6, 48, 59), utc(2026, 12, 15, 6, 0, 0),
         "systemeLocale=-0.58333334\r\ndecalageUTC=50400\r\n"},
        {"Paris en hiver, relancé en été", "Europe/Paris", utc(2026, 3, 29, 0, 59, 45), utc(2026, 3, 29, 1, 0, 15),
         "systemeLocale=-0.04166667\r\ndecalageUTC=3600\r\n"},
        {"Paris en été, relancé en hiver", "Europe/Paris", utc(2026, 10, 25, 0, 59, 45),
         utc(2026, 10, 25, 1, 0, 15), "systemeLocale=-0.08333334\r\ndecalageUTC=7200\r\n"},
        {"St John's", "America/St_Johns", utc(2026, 12, 14, 6, 49, 0), utc(2027, 7, 1, 6, 49, 0),
         "systemeLocale=0.14583333\r\ndecalageUTC=-12600\r\n"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        ProgrammeTemporaire programme(false);
        MessagesScriptes messages;
        ZoneSystemeGuard zone(c.zone);
        HorlogeFixe horloge(c.premier);
        const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");

        ASSERT_TRUE(initialiserTemps());
        EXPECT_EQ(fuseauCourant, 0);
        EXPECT_EQ(lettreFuseauCourant, QStringLiteral("Z"));
        EXPECT_EQ(texteHeureBord(), c.premier.toString(format));
        EXPECT_EQ(programme.texteIni(), QStringLiteral("[temps]\r\nfuseauLettre=Z\r\nfuseauN=0\r\n")
                                            + QString::fromLatin1(c.cles));

        horloge.instant = c.relance;
        // A wrong correction is set before the restart, so only reading the file can bring the
        // clock back to UTC.
        correctionHorloge = 1;
        ASSERT_FALSE(initialiserTemps());
        EXPECT_EQ(texteHeureBord(), c.relance.toString(format));
        EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'\n').toStdString();
    }
}

TEST(ReglagesTemps, FichierImpossibleAEcrireSignale)
{
    ProgrammeTemporaire programme(false);
    MessagesScriptes messages;
    // A folder in the file's place cannot be written, even by the superuser.
    QDir(programme.dossier()).mkdir(QStringLiteral("initialisation.ini"));

    // Defaults are still applied, and the failure is shown once, naming the file.
    EXPECT_TRUE(initialiserTemps());
    ASSERT_EQ(messages.affiches.size(), 1u);
    EXPECT_TRUE(messages.affiches[0].texte.contains(QStringLiteral("initialisation.ini")));
    // A later write of the language key fails on its own and adds a second message.
    EXPECT_FALSE(ecrireIni(programme.fichierIni(), QStringLiteral("langue"), QStringLiteral("langue"),
                           QStringLiteral("default")));
    EXPECT_EQ(messages.affiches.size(), 2u);
}

// At the start, the writes that fail alike are kept for one message: the
// first one's.
TEST(ReglagesTemps, EchecsDuDemarrageGardesPourUnSeulMessage)
{
    ProgrammeTemporaire programme(true);
    MessagesScriptes messages;
    QDir(programme.dossier()).mkdir(QStringLiteral("initialisation.ini"));
    QString garde;
    // With a holder string, failed start-up writes are gathered there instead of shown. The time
    // and language writes fail alike, and only the first text is kept.
    EXPECT_TRUE(initialiserTemps(&garde));
    initialiserLangue(&garde);
    EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'\n').toStdString();
    EXPECT_EQ(garde, QStringLiteral("Impossible d'enregistrer %1 :\nce n'est pas un fichier.").arg(programme.fichierIni()));
    // The language is still found in the program folder, although its choice could not be stored.
    EXPECT_EQ(fichierLangue, programme.anglais());
}

TEST(ChoixLangue, PremierDemarrage)
{
    for (const bool avecAnglais : {true, false}) {
        SCOPED_TRACE(avecAnglais ? "avec English.lng" : "sans English.lng");
        // With no English.lng in the folder, the choice falls back to "default".
        ProgrammeTemporaire programme(avecAnglais);
        MessagesScriptes messages;
        initialiserLangue();
        EXPECT_EQ(fichierLangue, avecAnglais ? programme.anglais() : QStringLiteral("default"));
        // Kept relative to the program folder, which may move.
        EXPECT_EQ(programme.texteIni(), QStringLiteral("[langue]\r\nlangue=%1\r\n")
                                            .arg(avecAnglais ? QStringLiteral("Langues/English.lng")
                                                             : QStringLiteral("default")));
        // The catalogue was found in the program folder.
        EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'\n').toStdString();
    }
}

TEST(ChoixLangue, ValeurLue)
{
    ProgrammeTemporaire programme(true);
    // An empty Francais.lng is created, because choisirLangue keeps a chosen file that exists.
    const QString autre = QDir(programme.dossier()).filePath(QStringLiteral("Langues/Francais.lng"));
    QFile(autre).open(QIODevice::WriteOnly);
    const QString disparu = QDir(programme.dossier()).filePath(QStringLiteral("Langues/Disparu.lng"));
    const QString fifo = QDir(programme.dossier()).filePath(QStringLiteral("Langues/Fifo.lng"));
    creerFifo(fifo);
    struct Cas {
        const char* nom;
        QString lue;
        QString attendu;
    };
    // An empty value, a file that has gone and a folder all lead to English.lng; "default" and a
    // FIFO are kept.
    const Cas cas[] = {
        {"fichier présent gardé", autre, autre},
        {"default gardé", QStringLiteral("default"), QStringLiteral("default")},
        {"vide", QString(), programme.anglais()},
        {"fichier disparu comme vide", disparu, programme.anglais()},
        // Perhaps the file for a moment: the start says so and keeps the choice.
        {"FIFO gardé", fifo, fifo},
        {"dossier comme disparu", QDir(programme.dossier()).filePath(QStringLiteral("Langues")), programme.anglais()},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(choisirLangue(c.lue, programme.dossier()), c.attendu);
    }
    QFile::remove(programme.anglais());
    // Once English.lng has gone too, a missing choice falls back to "default".
    EXPECT_EQ(choisirLangue(disparu, programme.dossier()), QStringLiteral("default"));
}

// The language key gives back the path stored, whatever its letters and
// length: relative inside the program folder, in the marked form where
// Windows-1252 or the reader would change it; and an earlier version's full
// Windows-1252 path reads as it stands.
TEST(ChoixLangue, ValeurStockeeRelueTelleQuelle)
{
    ProgrammeTemporaire programme(false);
    // A folder with non-Latin letters, so that paths inside it need the marked form.
    const QString dossier = QStringLiteral("/p/航海");
    const struct
    {
        const char* nom;
        QString langue;
        QString valeur;  // the value stored; empty: the marked form
    } cas[] = {
        {"sans fichier", QStringLiteral("default"), QStringLiteral("default")},
        {"dans le dossier", QStringLiteral("/p/航海/Langues/English.lng"), QStringLiteral("Langues/English.lng")},
        {"dans le dossier, nom grec", QStringLiteral("/p/航海/Langues/Ελληνικά.lng"), QString()},
        {"dehors, en latin", QStringLiteral("/home/marin/Langues é/Français.lng"),
         QStringLiteral("/home/marin/Langues é/Français.lng")},
        {"dehors, en cyrillique", QStringLiteral("/home/марин/Языки/Русский.lng"), QString()},
        {"dossier voisin de même début", QStringLiteral("/p/航海2/Langues/English.lng"), QString()},
        {"blanc au début", QStringLiteral("/p/航海/ Langues/English.lng"), QString()},
        {"entre guillemets", QStringLiteral("/p/航海/\"a\""), QString()},
        {"qui commence par la marque", QStringLiteral("/p/航海/utf-8:/English.lng"), QString()},
        {"nommé default", QStringLiteral("/p/航海/default"), QString()},
        {"long", QStringLiteral("/home/") + QString(60, QChar(u'海')) + QStringLiteral("/English.lng"), QString()},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString valeur = valeurLangue(c.langue, dossier);
        if (!c.valeur.isEmpty())
            EXPECT_EQ(valeur, c.valeur);
        else
            EXPECT_TRUE(valeur.startsWith(QStringLiteral("utf-8:"))) << valeur.toStdString();
        ASSERT_TRUE(ecrireIni(programme.fichierIni(), QStringLiteral("langue"), QStringLiteral("langue"), valeur));
        // No "?" in the file means that no character was lost in writing it.
        EXPECT_FALSE(programme.texteIni().contains(u'?'));
        // The raw stored value is read back and turned into the same full path, so writing and
        // reading agree.
        EXPECT_EQ(langueDeValeur(lireValeurEntiereProfil(programme.fichierIni(), QStringLiteral("langue"),
                                                         QStringLiteral("langue")),
                                 dossier),
                  c.langue);
    }

    // Written by an earlier version: full paths in Windows-1252, or nothing.
    for (const QString& ancienne : {QStringLiteral("/home/marin/Langues é/Français.lng"), QStringLiteral("default"),
                                    QString()}) {
        SCOPED_TRACE(ancienne.toStdString());
        programme.ecrireIni(QStringLiteral("[langue]\r\nlangue=%1\r\n").arg(ancienne));
        EXPECT_EQ(langueDeValeur(lireValeurEntiereProfil(programme.fichierIni(), QStringLiteral("langue"),
                                                         QStringLiteral("langue")),
                                 dossier),
                  ancienne);
    }
}

TEST(ChoixLangue, ValeurStockeeNonReecrite)
{
    ProgrammeTemporaire programme(true);
    MessagesScriptes messages;
    // A valid stored choice leaves the file byte for byte, comment line included.
    const QString texte = QStringLiteral("; réglages\r\n[langue]\r\nlangue=default\r\n");
    programme.ecrireIni(texte);
    initialiserLangue();
    EXPECT_EQ(fichierLangue, QStringLiteral("default"));
    EXPECT_EQ(programme.texteIni(), texte);

    // A language file that has gone is replaced, and the replacement stored.
    programme.ecrireIni(QStringLiteral("[langue]\r\nlangue=/nulle/part/Parti.lng\r\n"));
    initialiserLangue();
    EXPECT_EQ(fichierLangue, programme.anglais());
    EXPECT_EQ(programme.texteIni(), QStringLiteral("[langue]\r\nlangue=Langues/English.lng\r\n"));
}

// A language file that is there but cannot be read for the moment: the start
// says so once and shows the built-in texts, and the stored choice stays for
// the next start.
TEST(ChoixLangue, FichierIllisibleDitEtChoixGarde)
{
    // Each case makes English.lng unreadable while leaving it present: a FIFO in its place, or the
    // file grown past 1 << 20 bytes.
    const struct
    {
        const char* nom;
        bool choixStocke;  // else no choice stored: English.lng is the one
        std::function<void(const QString&)> rendreIllisible;
    } cas[] = {
        {"FIFO choisi", true, [](const QString& f) { QFile::remove(f); creerFifo(f); }},
        {"FIFO par défaut", false, [](const QString& f) { QFile::remove(f); creerFifo(f); }},
        {"trop grand", true,
         [](const QString& f) {
             QFile fichier(f);
             ASSERT_TRUE(fichier.open(QIODevice::Append));
             fichier.write(QByteArray((1 << 20) + 1, ';'));
         }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        ProgrammeTemporaire programme(true);
        MessagesScriptes messages;
        const QString texte = c.choixStocke
                                  ? QStringLiteral("[langue]\r\nlangue=%1\r\n").arg(programme.anglais())
                                  : QStringLiteral("[temps]\r\nfuseauN=0\r\n");
        programme.ecrireIni(texte);
        c.rendreIllisible(programme.anglais());

        initialiserLangue();
        // The built-in texts are used, and the file keeps the stored choice, or its absence,
        // unchanged for the next start.
        EXPECT_EQ(fichierLangue, QStringLiteral("default"));
        EXPECT_EQ(programme.texteIni(), texte);
        // Exactly one message, starting with the sentence that names the language file.
        ASSERT_EQ(messages.affiches.size(), 1u) << messages.textes().join(u'\n').toStdString();
        EXPECT_TRUE(messages.affiches[0].texte.startsWith(
            QStringLiteral("Le fichier de langue %1 ne peut pas être lu :\n").arg(programme.anglais())))
            << messages.affiches[0].texte.toStdString();
    }
}
