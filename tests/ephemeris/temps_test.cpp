/*
 * Checks the time module. The ship's time (`heureBord`) is a date value counting days from
 * 1899-12-30 00:00. It is read from the clock service and the global `correctionHorloge`, in days,
 * is added. Conversions between date values, texts, Julian days and 1998 minute keys must name the
 * same instant. The zone list, index and letter mappings must agree. `HorlogeComptee` installs
 * itself as the clock for its lifetime and counts reads. The `EtatHorloge` fixture resets the
 * globals `fuseauCourant` and `correctionHorloge` after each test, and `ZoneSystemeGuard` switches
 * the computer's zone for a case.
 */
#include "ephemeris/temps.h"
#include "ephemeris/jourjulien.h"
#include "platform/dates.h"
#include "platform/services.h"
#include "support/zone_systeme_guard.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <gtest/gtest.h>

#include <limits>

namespace {

class HorlogeComptee : public ServiceHorloge
{
public:
    // The clock is installed for as long as the object lives, and the destructor uninstalls it, so
    // every `heureBord` call of a case must happen inside that scope.
    explicit HorlogeComptee(QDateTime instant) : instant(std::move(instant)) { installerServiceHorloge(this); }
    ~HorlogeComptee() override { installerServiceHorloge(nullptr); }
    // As the system clock gives it: in the computer's zone of the moment.
    QDateTime maintenant() override
    {
        ++lectures;
        // Returning local time makes the reading depend on the computer's zone of the moment. This
        // lets tests change the zone between readings.
        return instant.toLocalTime();
    }
    int lectures = 0;
    QDateTime instant;
};

// Restores the clock state that a test changes.
class EtatHorloge : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Without this reset, a zone or correction set by one test would shift the next one.
        fuseauCourant = 0;
        correctionHorloge = 0.0;
    }
};

double dateValeur(int annee, int mois, int jour)
{
    // Days from the 1899-12-30 origin. For example, 2000-01-01 gives 36526.
    return double(QDate(1899, 12, 30).daysTo(QDate(annee, mois, jour)));
}

using HeureBord = EtatHorloge;

TEST_F(HeureBord, HorlogeSystemePlusCorrectionLueUneFois)
{
    HorlogeComptee horloge(QDateTime(QDate(2000, 1, 1), QTime(12, 0, 0, 999)));
    correctionHorloge = 0.0;
    // 12:00:00.999 gives 36526 + 0.5: the milliseconds are cut, not rounded up. Each call reads
    // the clock exactly once.
    EXPECT_EQ(heureBord(), 36526.5);   // milliseconds are not part of the clock
    EXPECT_EQ(horloge.lectures, 1);

    correctionHorloge = -0.5;
    EXPECT_EQ(heureBord(), 36526.0);
    correctionHorloge = -0.75;
    // Noon minus 0.75 day is 18:00 on the day before, 36525.75.
    EXPECT_EQ(heureBord(), 36525.75);   // the program's date falls on the day before
}

// A correction with a fraction of a second: the program clock turns its
// seconds on its own, not on the computer's, and is read to the millisecond
// where a clock is set.
TEST_F(HeureBord, LaFractionDeLaCorrectionCompte)
{
    // The whole seconds of `heureBord` are the floor of computer milliseconds plus correction. For
    // example, 500 - 600 = -100 ms reads -1000, 449 + 550 = 999 reads 0, and 999 + 83600 = 84599
    // reads 84000. `heureBordExacte` keeps the millisecond sum.
    const struct
    {
        int msOrdinateur;  // past 12:00:00
        int msCorrection;
        int lue;           // ms past 12:00:00, whole seconds
        int exacte;
    } cas[] = {
        {500, -600, -1000, -100}, {700, -600, 0, 100}, {450, 550, 1000, 1000},
        {449, 550, 0, 999},       {0, -1, -1000, -1},   {999, 83600, 84000, 84599},
    };
    const double midi = dateValeur(2000, 1, 1) + 0.5;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.msOrdinateur);
        SCOPED_TRACE(c.msCorrection);
        HorlogeComptee horloge(QDateTime(QDate(2000, 1, 1), QTime(12, 0, 0, c.msOrdinateur)));
        // Milliseconds become days by dividing by 86,400,000.
        correctionHorloge = c.msCorrection / 86'400'000.0;
        EXPECT_EQ(heureBord(), midi + c.lue / 86'400'000.0);
        // The difference is rounded to a whole millisecond to absorb double rounding before
        // comparison.
        EXPECT_EQ(qRound64((heureBordExacte() - midi) * 86'400'000.0), c.exacte);
        // `heureBord` and `heureBordExacte` each read the clock once.
        EXPECT_EQ(horloge.lectures, 2);
    }
}

// The second in progress, also before 1970 where the system counts backwards.
TEST_F(HeureBord, JusteAvantMinuit)
{
    const struct
    {
        QDate jour;
        int milliseconde;
    } cas[] = {{QDate(2026, 12, 31), 0}, {QDate(1969, 12, 31), 500}, {QDate(1899, 12, 29), 999}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.jour.toString(Qt::ISODate).toStdString());
        HorlogeComptee horloge(QDateTime(c.jour, QTime(23, 59, 59, c.milliseconde)));
        // 86399/86400 of a day is 23:59:59.
        const double attendu = dateValeur(c.jour.year(), c.jour.month(), c.jour.day()) + 86399.0 / 86400.0;
        EXPECT_EQ(heureBord(), attendu);
    }
}

QDateTime utc(int annee, int mois, int jour, int h, int m, int s)
{
    return QDateTime(QDate(annee, mois, jour), QTime(h, m, s), Qt::UTC);
}

qint64 secondesEntre(double avant, double apres)
{
    // The elapsed time is rounded to whole seconds.
    return qRound64((apres - avant) * 86400.0);
}

// The computer's summer-time changes and changes of zone do not move the ship's
// time: between two readings it moves by the time elapsed, nothing more.
TEST_F(HeureBord, AvanceDuTempsEcouleSeulement)
{
    const struct
    {
        const char* nom;
        const char* zoneAvant;
        const char* zoneApres;
        QDateTime avant;
        qint64 ecoule;  // seconds
    } cas[] = {
        {"Paris, heure d'été le 29 mars", "Europe/Paris", "Europe/Paris", utc(2026, 3, 29, 0, 59, 45), 30},
        {"Paris, heure d'hiver le 25 octobre", "Europe/Paris", "Europe/Paris", utc(2026, 10, 25, 0, 59, 45), 30},
        {"Paris, une journée à cheval", "Europe/Paris", "Europe/Paris", utc(2026, 3, 28, 12, 0, 0), 86400},
        {"St John's, heure d'été le 8 mars", "America/St_Johns", "America/St_Johns", utc(2026, 3, 8, 5, 29, 45), 30},
        {"St John's, heure d'hiver le 1er novembre", "America/St_Johns", "America/St_Johns",
         utc(2026, 11, 1, 4, 29, 45), 30},
        {"l'ordinateur passe de Paris à St John's", "Europe/Paris", "America/St_Johns",
         utc(2026, 12, 14, 10, 20, 37), 0},
        {"l'ordinateur passe de St John's à UTC", "America/St_Johns", "UTC", utc(2026, 7, 1, 23, 0, 0), 5},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        ZoneSystemeGuard zone(c.zoneAvant);
        HorlogeComptee horloge(c.avant);
        // A non-zero correction (1.5 h) must add equally to both readings and cancel out of the
        // difference.
        correctionHorloge = 5400.0 / 86400.0;
        const double avant = heureBord();
        // The zone changes between the two readings while the instant moves by `ecoule`. For
        // example, 30 s across the Paris spring change must read 30, not 3630.
        zone.changer(c.zoneApres);
        horloge.instant = c.avant.addSecs(c.ecoule);
        EXPECT_EQ(secondesEntre(avant, heureBord()), c.ecoule);
    }
}

// A date value counts days from 1899-12-30 00:00 on both sides of that
// origin: before it the time of day is the value minus its floor, so adding
// hours (a zone, the clock correction) is plain arithmetic and every
// conversion names the same instant.
TEST_F(HeureBord, ChaqueConversionDonneLeMemeInstantDePartEtDAutreDeLOrigine)
{
    const struct
    {
        const char* texte;  // as the user's short date form and a time read it
        double valeur;
        double jourJulien;
    } cas[] = {
        {"31/12/1899 18:00:00", 1.75, 2415020.25},
        {"30/12/1899 06:00:00", 0.25, 2415018.75},
        {"30/12/1899 00:00:00", 0, 2415018.5},
        {"29/12/1899 23:30:00", -1 + 23.5 / 24, 2415018.4791666667},
        {"29/12/1899 18:00:00", -0.25, 2415018.25},
        {"29/12/1899 06:00:00", -0.75, 2415017.75},
        {"08/05/1850 14:00:00", -18133 + 14.0 / 24, 2396886.0833333333},
        {"01/01/0001 12:00:30", -693593 + 43230.0 / 86400, 1721426.0 + 30.0 / 86400},
    };
    // Milliseconds are in the format, so an off-by-one-millisecond conversion shows.
    const auto iso = [](const QDateTime& t) {
        return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toStdString();
    };
    const QDateTime horlogeSysteme = utc(2026, 12, 14, 10, 20, 37);
    const QDateTime debut1998(QDate(1998, 1, 1), QTime(0, 0));
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        const QString texte = QString::fromLatin1(c.texte);
        // The text is parsed as local time, the same reading as the user's short form.
        const QDateTime instant = QDateTime::fromString(texte, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        ASSERT_TRUE(instant.isValid());

        EXPECT_DOUBLE_EQ(versDateValeur(instant), c.valeur);
        EXPECT_EQ(lireDateCourte(texte, 2026), versDateValeur(instant));
        EXPECT_EQ(iso(depuisDateValeur(c.valeur)), iso(instant));
        // `heureDe` gives the time of day as value minus floor. For -1 + 23.5/24 the floor is -1,
        // leaving 23.5/24, which is 23:30.
        EXPECT_EQ(heureDe(c.valeur).toString().toStdString(), instant.time().toString().toStdString());
        EXPECT_EQ(texteDateCourte(c.valeur).toStdString(), texte.left(10).toStdString());
        EXPECT_EQ(anneeDe(c.valeur), instant.date().year());
        // 1e-6 day is about 0.086 s.
        EXPECT_NEAR(jourJulien(c.valeur), c.jourJulien, 1e-6);  // a tenth of a second
        // Hours added to a value give the instant that many hours later.
        EXPECT_EQ(iso(depuisDateValeur(c.valeur + 1.0 / 24)), iso(instant.addSecs(3600)));
        EXPECT_EQ(iso(depuisDateValeur(c.valeur - 7.0 / 24)), iso(instant.addSecs(-7 * 3600)));

        // The time key of the value and of its time of day: the minutes from 1998.
        const QTime heure = heureDe(c.valeur);
        // The key counts whole minutes, so the seconds are dropped from the expected instant.
        const QDateTime minute(instant.date(), QTime(heure.hour(), heure.minute()));
        EXPECT_EQ(minutesDepuis1998(c.valeur, heure.toString(QStringLiteral("HHmm")) + QStringLiteral(" Z"), 0),
                  debut1998.secsTo(minute) / 60);

        // The program clock set to that instant shows it, and runs forwards.
        HorlogeComptee horloge(horlogeSysteme);
        // The correction is zeroed first so `heureBord` returns the raw clock. The correction that
        // follows is then exactly the offset that makes the clock read `c.valeur`.
        correctionHorloge = 0;
        correctionHorloge = c.valeur - heureBord();
        EXPECT_EQ(iso(depuisDateValeur(heureBord())), iso(instant));
        // Thirty seconds later on the computer must be thirty seconds later on the program clock.
        horloge.instant = horlogeSysteme.addSecs(30);
        EXPECT_EQ(iso(depuisDateValeur(heureBord())), iso(instant.addSecs(30)));
    }
}

// The offset in seconds is that of the computer's zone at the clock service's instant. Paris moves
// from +3600 to +7200 at 01:00 UTC on the spring change and back on the autumn one, and St John's
// uses half-hour offsets.
TEST(DecalageUTCSysteme, DecalageDeLOrdinateurALInstant)
{
    const struct
    {
        const char* zone;
        QDateTime instant;
        qint32 attendu;
    } cas[] = {
        {"UTC", utc(2026, 3, 29, 1, 0, 0), 0},
        {"Europe/Paris", utc(2026, 3, 29, 0, 59, 59), 3600},
        {"Europe/Paris", utc(2026, 3, 29, 1, 0, 0), 7200},
        {"Europe/Paris", utc(2026, 10, 25, 0, 59, 59), 7200},
        {"Europe/Paris", utc(2026, 10, 25, 1, 0, 0), 3600},
        {"America/St_Johns", utc(2026, 1, 15, 12, 0, 0), -12600},
        {"America/St_Johns", utc(2026, 7, 15, 12, 0, 0), -9000},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.zone);
        SCOPED_TRACE(c.instant.toString(Qt::ISODate).toStdString());
        ZoneSystemeGuard zone(c.zone);
        HorlogeComptee horloge(c.instant);
        EXPECT_EQ(decalageUTCSysteme(), c.attendu);
    }
}

// The list is Z, then A to M without J for -1 to -12, then N to Y for 1 to 12. For example,
// position 10 is K with -10, and position 13 is N with 1.
TEST(ListeFuseaux, VingtCinqEntreesSansJ)
{
    const auto& liste = listeFuseaux();
    const QString lettres = QStringLiteral("ZABCDEFGHIKLMNOPQRSTUVWXY");
    ASSERT_EQ(liste.size(), 25u);
    for (int position = 0; position < 25; ++position) {
        SCOPED_TRACE(position);
        EXPECT_EQ(liste[position].lettre, QString(lettres[position]));
        const int attendu = position <= 12 ? -position : position - 12;
        EXPECT_EQ(liste[position].numero, attendu);
    }
}

using IndexFuseau = EtatHorloge;

// `indexFuseau` reads the global `fuseauCourant`, and `lettreFuseau` returns the letter with a
// leading space. For example, zone 4 is position 16, "Q".
TEST_F(IndexFuseau, PositionDansLaListeEtLettre)
{
    const struct
    {
        qint16 zone;
        qint16 position;
        const char* lettre;
    } cas[] = {
        {0, 0, " Z"},   {-1, 1, " A"},  {-9, 9, " I"},  {-10, 10, " K"}, {-12, 12, " M"},
        {1, 13, " N"},  {12, 24, " Y"}, {4, 16, " Q"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.zone);
        fuseauCourant = c.zone;
        EXPECT_EQ(indexFuseau(), c.position);
        EXPECT_EQ(lettreFuseau(c.zone), QString::fromLatin1(c.lettre));
        // The list and the two mappings agree.
        EXPECT_EQ(listeFuseaux()[c.position].numero, c.zone);
        EXPECT_EQ(u' ' + listeFuseaux()[c.position].lettre, lettreFuseau(c.zone));
    }
}

// Zones outside -12..12, down to the qint16 minimum, fall back to position 0 and " Z".
TEST_F(IndexFuseau, HorsBornesCommeZoneZero)
{
    for (qint16 zone : {qint16(13), qint16(-13), qint16(100), qint16(-32768)}) {
        SCOPED_TRACE(zone);
        fuseauCourant = zone;
        EXPECT_EQ(indexFuseau(), 0);
        EXPECT_EQ(lettreFuseau(zone), QStringLiteral(" Z"));
    }
}

// Only whole numbers from -12 to 12 are accepted, with a leading blank allowed. Decimals,
// exponents and overflowing values give no zone.
TEST(LireNumeroFuseau, HorsDeMoinsDouzeADouzeCommeAbsent)
{
    const struct
    {
        const char* texte;
        std::optional<qint16> attendu;
    } cas[] = {
        {"0", 0}, {"-12", -12}, {"12", 12}, {" 4", 4},
        {"13", std::nullopt}, {"-13", std::nullopt}, {"", std::nullopt},
        {"abc", std::nullopt}, {"2.5", std::nullopt}, {"99999", std::nullopt},
        {"1e10", std::nullopt}, {"-1e300", std::nullopt}, {"1e999", std::nullopt},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        EXPECT_EQ(lireNumeroFuseau(QString::fromLatin1(c.texte)), c.attendu);
    }
}

// The key is minutes of UT from 1998-01-01 00:00, where UT is the local time plus the zone in
// hours. "0130 B" in zone -2 on 1998-01-02 gives 1440 + 90 - 120 = 1410. The text is read from its
// last six characters, the date's fraction is ignored, and a non-numeric hour field counts as
// zero.
TEST(MinutesDepuis1998, CleSigneeEnMinutesUT)
{
    const struct
    {
        const char* nom;
        double date;
        const char* heure;
        qint16 zone;
        qint32 cle;
    } cas[] = {
        {"origine", dateValeur(1998, 1, 1), "0000 Z", 0, 0},
        {"heureUTNegative", dateValeur(1998, 1, 2), "0130 B", -2, 1410},
        {"zoneOuest", dateValeur(2008, 5, 30), "1430 Q", 4, 5475990},
        {"avantLOrigine", dateValeur(1997, 12, 31), "2300 Z", 0, -60},
        {"anneeAvant", dateValeur(1997, 1, 1), "0000 Z", 0, -365 * 1440},
        // 790 days from 1998-01-01 to 2000-03-01.
        {"mars2000", dateValeur(2000, 3, 1), "0000 Z", 0, 790 * 1440},
        {"vingtQuatreHeuresUTCommeLeLendemain", dateValeur(2000, 3, 1), "1200 Y", 12, 791 * 1440},
        {"heureDuJourIgnoree", dateValeur(2000, 3, 1) + 0.9999, "0000 Z", 0, 790 * 1440},
        {"texteCourt", dateValeur(1998, 1, 1), "", 0, 0},
        {"texteLongDontLesSixDerniers", dateValeur(1998, 1, 1), "xx0130 Z", 0, 90},
        {"demiMinuteArrondieAuPair", dateValeur(1998, 1, 1), "00.5 Z", 0, 0},
        {"heureNonNumerique", dateValeur(1998, 1, 1), "ab30 Z", 0, 30},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(minutesDepuis1998(c.date, QString::fromLatin1(c.heure), c.zone), c.cle);
    }
}

TEST(MinutesDepuis1998, LesClesSuiventLeTempsAvantEtApres1998)
{
    // One minute apart in two zones.
    const double jour = dateValeur(2010, 6, 15);
    // 09:59 in zone -1 is 08:59 UT, one minute before 09:00 Z.
    EXPECT_EQ(minutesDepuis1998(jour, QStringLiteral("0959 A"), -1) + 1,
              minutesDepuis1998(jour, QStringLiteral("0900 Z"), 0));

    // Midnight crossings in either direction stay in order, before 1998 too.
    qint32 precedente = std::numeric_limits<qint32>::min();
    for (double date : {dateValeur(1997, 12, 30), dateValeur(1997, 12, 31), dateValeur(1998, 1, 1)}) {
        for (const char* heure : {"0000 Z", "1159 Z", "2359 Z"}) {
            const qint32 cle = minutesDepuis1998(date, QString::fromLatin1(heure), 0);
            EXPECT_GT(cle, precedente) << heure;
            precedente = cle;
        }
    }
    // The last minute before the origin is key -1.
    EXPECT_EQ(minutesDepuis1998(dateValeur(1997, 12, 31), QStringLiteral("2359 Z"), 0), -1);
}

} // namespace
