/*
 * Tests the logbook file and the list that holds its points. Each point is written as a fixed
 * record of 38 little-endian bytes: a 2-byte source, three 8-byte doubles for latitude, longitude
 * and date, 6 bytes of time text, a 2-byte zone and a 4-byte time key. The tests check records
 * byte by byte, exact round trips and the refusal of malformed or oversized files. They also cover
 * how insertion and replacement keep points in time-key order, and how a point is turned into
 * table cells and a fixed-width printed line.
 */
#include "navigation/fichierjournal.h"

#include "ephemeris/temps.h"
#include "navigation/Journal.h"
#include "support/enfant_borne.h"
#include "support/locale_guard.h"
#include "support/visees.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

namespace {

TypePointJournal point(qint32 cle, qint16 source = SourceSaisi)
{
    // Every point shares one position and date, and the key is overwritten afterwards, so the
    // ordering tests control the sort order through the key alone.
    TypePointJournal p = pointJournal(source, 47.5, -4.25, valeurDate(QDate(2026, 3, 4)), 12, 0, 0);
    p.cleTemps = cle;
    return p;
}

QList<qint32> cles(const QList<TypePointJournal>& points)
{
    // Keys are taken in list order, so a whole ordering can be compared as one list.
    QList<qint32> c;
    for (const TypePointJournal& p : points)
        c << p.cleTemps;
    return c;
}

// Bytes of one record, field by field, as another program would write them.
QByteArray enregistrement(qint16 source, double latitude, double longitude, double date, const char* heure,
                          qint16 fuseau, qint32 cle)
{
    // The buffer starts zeroed and each field is written at its own offset (0, 2, 10, 18, 26, 32,
    // 34), so an untouched byte reads as zero.
    QByteArray b(longueurPointJournal, '\0');
    qToLittleEndian(source, b.data());
    // bit_cast moves the exact bits of the double, so NaN, infinity and -0.0 reach the reader
    // exactly as a foreign writer would store them.
    qToLittleEndian(std::bit_cast<quint64>(latitude), b.data() + 2);
    qToLittleEndian(std::bit_cast<quint64>(longitude), b.data() + 10);
    qToLittleEndian(std::bit_cast<quint64>(date), b.data() + 18);
    // The explicit length of 6 copies embedded NUL bytes too; a plain C string would stop at the
    // first NUL.
    b.replace(26, 6, QByteArray(heure, 6));
    qToLittleEndian(fuseau, b.data() + 32);
    qToLittleEndian(cle, b.data() + 34);
    return b;
}

} // namespace

// The record of a file written by the program that first kept these logbooks.
TEST(FichierJournal, EnregistrementOctetParOctet)
{
    const TypePointJournal p = pointJournal(SourceSaisi, 1.0, -2.5, valeurDate(QDate(2000, 1, 1)), 9, 30, 0);
    EXPECT_EQ(p.heure, QStringLiteral("0930 Z"));
    // From 1998-01-01 to 2000-01-01 is 365 + 365 = 730 days; 730 × 1440 + 570 minutes gives
    // 1051770.
    EXPECT_EQ(p.cleTemps, 730 * 1440 + 9 * 60 + 30);
    EXPECT_EQ(ecrirePointJournal(p).toHex(),
              QByteArray("0000000000000000f03f00000000000004c000000000c0d5e14030393330205a00007a0c1000"));

    // A record from another writer whose key bytes are all zero.
    const QByteArray fixe = QByteArray::fromHex(
        "02000000000000e040c00000000000e8624000000000a080e64032333539204bf6ff00000000");
    const std::optional<QList<TypePointJournal>> lus = lireJournal(fixe);
    ASSERT_TRUE(lus);
    ASSERT_EQ(lus->size(), 1);
    const TypePointJournal& q = lus->front();
    EXPECT_EQ(q.source, SourceAstro);
    EXPECT_EQ(q.latitude, -33.75);
    EXPECT_EQ(q.longitude, 151.25);
    EXPECT_EQ(q.date, valeurDate(QDate(2026, 3, 4)));
    EXPECT_EQ(q.heure, QStringLiteral("2359 K"));
    EXPECT_EQ(q.fuseau, -10);
    // The stored key is kept as read, not worked out again from the date and time, since a 2026
    // date still gives 0 here.
    EXPECT_EQ(q.cleTemps, 0);
}

TEST(FichierJournal, AllerRetourAuBitPres)
{
    // Positions to the last bit, every source, zones at both ends, a date before 1998.
    const QList<TypePointJournal> points = {
        pointJournal(SourceSaisi, 48.758333333333333, 4.2083333333333339, valeurDate(QDate(2026, 12, 14)), 10, 20, 0),
        pointJournal(SourceEstime, -0.0, -179.99999999999997, valeurDate(QDate(1997, 6, 30)), 0, 0, -12),
        pointJournal(SourceAstro, -89.999999, 180, valeurDate(QDate(2026, 12, 31)), 23, 59, 12),
        pointJournal(SourceGPS, 90, -180, valeurDate(QDate(100, 1, 1)), 7, 5, -5),
    };
    const QByteArray octets = ecrireJournal(points);
    // Four records of 38 bytes each make 152 bytes, with no header or separator.
    ASSERT_EQ(octets.size(), 4 * longueurPointJournal);
    const std::optional<QList<TypePointJournal>> lus = lireJournal(octets);
    ASSERT_TRUE(lus);
    EXPECT_EQ(*lus, points);
    // -0.0 compares equal to 0.0, so only signbit shows that the sign bit came back.
    EXPECT_TRUE(std::signbit(lus->at(1).latitude));
    EXPECT_EQ(lus->at(1).heure, QStringLiteral("0000 M"));
    EXPECT_EQ(lus->at(2).heure, QStringLiteral("2359 Y"));
    EXPECT_EQ(lus->at(3).heure, QStringLiteral("0705 E"));
    // Keys are signed: a date before 1998 comes before one after it.
    EXPECT_LT(lus->at(1).cleTemps, 0);

    // Empty input is a valid logbook with no points, not a refusal.
    EXPECT_TRUE(lireJournal(QByteArray())->isEmpty());
}

TEST(FichierJournal, LeTempsDuPointEstLeJourEtLHeureDeSonFuseau)
{
    // 14:05 in zone -5 (E) is 09:05 UT; the time of day of the date value is dropped.
    const TypePointJournal p = pointJournal(SourceAstro, 0, 0, valeurDate(QDate(2026, 3, 4)) + 0.75, 14, 5, -5);
    EXPECT_EQ(p.date, valeurDate(QDate(2026, 3, 4)));
    EXPECT_EQ(p.heure, QStringLiteral("1405 E"));
    // The key counts minutes in UT from 1998-01-01: the fraction 0.75 of the date is dropped, and
    // 14:05 in zone -5 becomes 09:05.
    EXPECT_EQ(p.cleTemps, QDate(1998, 1, 1).daysTo(QDate(2026, 3, 4)) * 1440 + 9 * 60 + 5);
    EXPECT_EQ(pointJournal(SourceAstro, 0, 0, 0, 14, 5, 3).heure, QStringLiteral("1405 P"));
}

TEST(FichierJournal, FichiersRefuses)
{
    const double jour = valeurDate(QDate(2026, 3, 4));
    const QByteArray bon = enregistrement(0, 47.5, 4.25, jour, "1200 Z", 0, 0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        const char* cas;
        QByteArray octets;
        const char* raison;
    } cas[] = {
        {"un octet de trop", bon + bon + QByteArray(1, '\0'), "multiple de 38"},
        {"un enregistrement tronqué", bon.left(37), "multiple de 38"},
        {"source 4", bon + enregistrement(4, 47.5, 4.25, jour, "1200 Z", 0, 0), "point 2"},
        {"source -1", enregistrement(-1, 47.5, 4.25, jour, "1200 Z", 0, 0), "source"},
        {"latitude 90.5", enregistrement(0, 90.5, 4.25, jour, "1200 Z", 0, 0), "latitude"},
        {"latitude NaN", enregistrement(0, nan, 4.25, jour, "1200 Z", 0, 0), "latitude"},
        {"longitude -180.01", enregistrement(0, 47.5, -180.01, jour, "1200 Z", 0, 0), "longitude"},
        {"longitude infinie", enregistrement(0, 47.5, HUGE_VAL, jour, "1200 Z", 0, 0), "longitude"},
        {"date 1e300", enregistrement(0, 47.5, 4.25, 1e300, "1200 Z", 0, 0), "date"},
        {"date avant l'an 100", enregistrement(0, 47.5, 4.25, -657435, "1200 Z", 0, 0), "date"},
        {"date NaN", enregistrement(0, 47.5, 4.25, nan, "1200 Z", 0, 0), "date"},
        {"heure 24", enregistrement(0, 47.5, 4.25, jour, "2400 Z", 0, 0), "heure"},
        {"minute 60", enregistrement(0, 47.5, 4.25, jour, "1260 Z", 0, 0), "heure"},
        {"heure sans chiffres", enregistrement(0, 47.5, 4.25, jour, "12h0 Z", 0, 0), "heure"},
        {"lettre d'un autre fuseau", enregistrement(0, 47.5, 4.25, jour, "1200 A", 0, 0), "heure"},
        {"fuseau 13", enregistrement(0, 47.5, 4.25, jour, "1200 Z", 13, 0), "fuseau"},
        // Bytes the screen cannot show are written out, not shown as boxes.
        {"heure de six NUL", enregistrement(0, 47.5, 4.25, jour, "\0\0\0\0\0\0", 0, 0),
         "(heure \"\\x00\\x00\\x00\\x00\\x00\\x00\")."},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        QString raison;
        // Each case must be refused, and its reason only has to contain the listed fragment, such
        // as the number of the bad point or the name of the field.
        EXPECT_FALSE(lireJournal(c.octets, &raison));
        EXPECT_TRUE(raison.contains(QString::fromUtf8(c.raison))) << raison.toStdString();
    }
    // The same good record twice is accepted: duplicates are not refused, and the first case
    // differs from this only by one trailing byte.
    EXPECT_TRUE(lireJournal(bon + bon));
}

// What stands in a logbook's place and is no logbook is refused at once: a
// FIFO that no program writes, a device without end, a file larger than any
// logbook (sparse: it takes no room on the disk).
TEST(FichierJournal, CeQuiNEstPasUnJournalEstRefuseSansAttendre)
{
    QTemporaryDir dossier;
    const QString enorme = dossier.filePath(QStringLiteral("enorme.jou"));
    {
        QFile f(enorme);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 1,000,001 records of 38 bytes make 38,000,038 bytes, just over the 38,000,000-byte limit
        // named in the reason.
        ASSERT_TRUE(f.resize(qint64(longueurPointJournal) * 1'000'001));
    }
    // The oversized file is added as an extra case, with the exact reason it must produce.
    verifierRefus([](const QString& chemin, QString* raison) { return bool(chargerJournal(chemin, raison)); },
                  dossier.path(), QStringLiteral(".jou"),
                  {{enorme, QStringLiteral("il fait plus de 38000000 octets : aucun fichier de ce genre n'est si grand.")}});
}

TEST(FichierJournal, InsertionDansLOrdreDesTemps)
{
    QList<TypePointJournal> points;
    // Keys arrive out of order and 20 appears twice, so the list must sort them and keep both
    // copies.
    for (const qint32 cle : {20, 10, 30, 20})
        insererPointJournal(points, point(cle));
    EXPECT_EQ(cles(points), (QList<qint32>{10, 20, 20, 30}));

    // A new point goes before the points of the same key.
    TypePointJournal nouveau = point(20, SourceAstro);
    // The returned place counts from 1: the new 20 goes in before the existing 20s, at place 2.
    EXPECT_EQ(insererPointJournal(points, nouveau), 2);
    EXPECT_EQ(points[1].source, SourceAstro);
    EXPECT_EQ(insererPointJournal(points, point(5)), 1);
    // After six points, a key larger than all of them lands last, at place 7.
    EXPECT_EQ(insererPointJournal(points, point(31)), 7);
}

TEST(FichierJournal, PointModifieReplace)
{
    const struct
    {
        const char* cas;
        int n;
        qint32 cle;
        int place;
        QList<qint32> ordre;
    } cas[] = {
        {"le deuxième ne passe pas la clé égale qui le suit", 2, 30, 2, {10, 30, 30}},
        {"le premier passe toujours les clés égales", 1, 20, 2, {20, 20, 30}},
        {"le troisième recule au début", 3, 5, 1, {5, 10, 20}},
        {"le troisième recule avant la clé égale", 3, 10, 1, {10, 10, 20}},
        {"le deuxième avance au bout", 2, 40, 3, {10, 30, 40}},
        {"inchangé, il reste à sa place", 2, 20, 2, {10, 20, 30}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        // c.n and the returned place both count from 1; the case table covers moving back, moving
        // forward, ties on either side and an unchanged key.
        QList<TypePointJournal> points = {point(10), point(20), point(30)};
        TypePointJournal modifie = point(c.cle, SourceGPS);
        EXPECT_EQ(replacerPointJournal(points, c.n, modifie), c.place);
        EXPECT_EQ(cles(points), c.ordre);
        // The point marked as GPS must be found at the returned place, so the place really is
        // where the point went.
        EXPECT_EQ(points[c.place - 1].source, SourceGPS);
    }
}

TEST(FichierJournal, CellulesEtLigneImprimee)
{
    // 0.758333° × 60 = 45.50′ and 0.2° × 60 = 12.00′; as the expected cells show, a negative
    // longitude is labelled E.
    const TypePointJournal p = pointJournal(SourceEstime, 48.7583333333, -4.2, valeurDate(QDate(2026, 3, 4)), 9, 5, 0);
    const QStringList cellules = cellulesJournal(3, p);
    EXPECT_EQ(cellules, (QStringList{QStringLiteral("3"), QStringLiteral("Estimé"), QStringLiteral("48°45,50 N"),
                                     QStringLiteral("004°12,00 E"), QStringLiteral("04/03/2026"),
                                     QStringLiteral("0905 Z")}));
    // Source names are right-aligned to six characters, the width of "Estimé", so "GPS" gets two
    // leading blanks.
    EXPECT_EQ(cellulesJournal(1, point(0, SourceSaisi))[1], QStringLiteral(" Saisi"));
    EXPECT_EQ(cellulesJournal(1, point(0, SourceAstro))[1], QStringLiteral(" Astro"));
    EXPECT_EQ(cellulesJournal(1, point(0, SourceGPS))[1], QStringLiteral("  GPS"));
    // The printed line pads each cell to a fixed column width, and the headers are laid out with
    // the same columns.
    EXPECT_EQ(ligneImpressionJournal(cellules),
              QStringLiteral("     3   Estimé  48°45,50 N    004°12,00 E    04/03/2026  0905 Z"));
    EXPECT_EQ(ligneImpressionJournal(entetesJournal()),
              QStringLiteral("      N° Source    Latitude      Longitude      Date       Time"));

    // While the guard lives, the cells use US English: a point as the decimal sign and a
    // month/day/year date with no leading zeros.
    LocaleGuard anglais{QLocale(QLocale::English, QLocale::UnitedStates)};
    EXPECT_EQ(cellulesJournal(3, p)[2], QStringLiteral("48°45.50 N"));
    EXPECT_EQ(cellulesJournal(3, p)[4], QStringLiteral("3/4/2026"));
}
