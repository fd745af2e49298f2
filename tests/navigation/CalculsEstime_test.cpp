/*
 * Pins down the dead-reckoning code by worked cases. etapeEstime advances a position along one leg
 * from course and speed typed as text over a number of minutes, and calculerPositionEstimee chains
 * such legs across the rows of a HistoriqueEstime, each row keyed by its minute counted from 1998
 * in UT. The helpers below build dates, rows and those keys so each case reads like a navigator's
 * log. Further cases cover the row in force, re-fixing, chart fields of a position, and ground
 * course and speed from heading, leeway and current with their limits. One case drives the
 * program-wide history, started flag and current zone, and resets them before it ends.
 */
#include "navigation/CalculsEstime.h"

#include "ephemeris/temps.h"
#include "navigation/elementsFond.h"
#include "platform/dates.h"
#include "platform/drapeaux.h"
#include "support/locale_guard.h"
#include "support/services_doubles.h"

#include <QDate>
#include <QDateTime>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// Date value of a day at 00:00 through versDateValeur, the form both a row's date and
// minutesDepuis1998 take.
double jour(int annee, int mois, int j)
{
    return versDateValeur(QDateTime(QDate(annee, mois, j), QTime(0, 0)));
}

// One history row: date, time text with its zone letter, zone offset in hours, then course and
// speed as typed text.
LigneEstime ligne(double date, const char* heure, qint16 fuseau, const char* route, const char* vitesse)
{
    return {date, QString::fromLatin1(heure), fuseau, QString::fromLatin1(route), QString::fromLatin1(vitesse)};
}

// Minute key of an instant in UT, counted from 1998; the zone defaults to 0 so "Z" times need no
// third argument. Instants before 1998 give negative keys, which the 1997 cases rely on.
qint32 cle(double date, const char* heure, qint16 fuseau = 0)
{
    return minutesDepuis1998(date, QString::fromLatin1(heure), fuseau);
}

// Degrees and minutes, the way a navigator checks a position.
double dm(double degres, double minutes)
{
    // For example, dm(47, 44.142) is 47.7357 degrees.
    return degres + minutes / 60.0;
}

// A hundredth of a minute of arc, about 1.67e-4 degrees, the precision of the hand-worked answers.
constexpr double unCentiemeDeMinute = 0.01 / 60.0;

// One shared day, so that rows and queries differ only by their time text.
const double mars4 = jour(2026, 3, 4);

} // namespace

// Legs worked by hand on the Mercator chart: latitude by the cosine of the
// course, longitude by the tangent and the stretched latitudes, 57.3 degrees
// to the radian.
TEST(CalculEstime, UneEtapeParHemisphereEtALaLigneDeChangementDeDate)
{
    // The reference position and the single row's course and speed, then the hand-worked position
    // at the query time.
    struct Cas {
        const char* nom;
        TypePosition reference;
        const char* route;
        const char* vitesse;
        const char* heure;  // of the query; the reference is at 0800 Z
        TypePosition attendue;
    };
    const Cas cas[] = {
        // 20 miles NE from off Brest: 14.14' of latitude, 21' of longitude (departure / cos 47.6).
        {"nord", {47.5, 4.2}, "045", "10", "1000 Z", {dm(47, 44.142), dm(3, 51.018)}},
        // 36 miles SW from off the Cape, East longitudes negative.
        {"sud", {-dm(33, 55), -dm(18, 25)}, "225", "12", "1100 Z", {-dm(34, 20.456), -dm(17, 54.246)}},
        // 30 miles West across the date line: 180°20.46 W is 179°39.54 E.
        {"ligne de changement de date", {-10, dm(179, 50)}, "270", "15", "1000 Z", {-10, -dm(179, 39.541)}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // A single row at 0800 Z makes the query time alone set the leg: 1000 Z gives 120 minutes,
        // so 20 miles at 10 knots, and 1100 Z gives 180 minutes, so 36 miles at 12.
        HistoriqueEstime h{c.reference.latitude, c.reference.longitude, {ligne(mars4, "0800 Z", 0, c.route, c.vitesse)}};
        const std::optional<TypePosition> p = calculerPositionEstimee(h, cle(mars4, c.heure));
        ASSERT_TRUE(p);
        EXPECT_NEAR(p->latitude, c.attendue.latitude, unCentiemeDeMinute);
        EXPECT_NEAR(p->longitude, c.attendue.longitude, unCentiemeDeMinute);
    }
}

TEST(CalculEstime, EtapeExacteAuBitPres)
{
    // Pinned values of the formula itself (pi = 3.1415926535), so that a
    // reordered product or the double nearest pi shows.
    const TypePosition nord = etapeEstime({47.5, 4.2}, QStringLiteral("045"), QStringLiteral("10"), 120);
    // 20 miles on 045: 20·cos 45°/60 ≈ 0.2357 degrees of latitude north. Longitude drops from 4.2
    // because West is positive here and the ship heads East.
    EXPECT_DOUBLE_EQ(nord.latitude, 47.73570226040081);
    EXPECT_DOUBLE_EQ(nord.longitude, 3.850304285489233);
    // Due East: the latitude barely moves and the longitude does, only because
    // cos(90°) is not exactly 0 with this pi.
    const TypePosition est = etapeEstime({0, 0}, QStringLiteral("090"), QStringLiteral("10"), 60);
    EXPECT_NEAR(est.latitude, 7.48e-12, 1e-14);
    // 10 miles on the equator: 10 minutes of longitude, 0.1667 degrees, negative because it is
    // East.
    EXPECT_NEAR(est.longitude, -0.16663214925141473, 1e-12);
    const TypePosition est45 = etapeEstime({45, 0}, QStringLiteral("090"), QStringLiteral("10"), 60);
    // At 45° the same 10 miles span about 0.1667/cos 45° ≈ 0.2357 degrees.
    EXPECT_NEAR(est45.longitude, -0.2358, 1e-4);
}

TEST(CalculEstime, LesChangementsDecoupentLaRoute)
{
    // Northward at 6 knots from 0800, eastward at 6 knots from 0900.
    HistoriqueEstime h{45, 0,
                       {ligne(mars4, "0800 Z", 0, "000", "6"), ligne(mars4, "0900 Z", 0, "090", "6")}};
    // The expected positions chain etapeEstime by hand, so exact equality shows the history walk
    // sails those very legs in that order.
    const TypePosition apres1h = etapeEstime({45, 0}, QStringLiteral("000"), QStringLiteral("6"), 60);
    const TypePosition apres2h = etapeEstime(apres1h, QStringLiteral("090"), QStringLiteral("6"), 60);

    auto position = [&](const char* heure) { return calculerPositionEstimee(h, cle(mars4, heure)); };
    EXPECT_FALSE(position("0759 Z")) << "before the reference: no position";
    ASSERT_TRUE(position("0800 Z"));
    // At the reference minute the leg has length zero and the start comes back exactly.
    EXPECT_EQ(position("0800 Z")->latitude, 45);
    EXPECT_EQ(position("0800 Z")->longitude, 0);
    // At the change's minute: the whole first leg and one of length zero.
    EXPECT_EQ(position("0900 Z")->latitude, apres1h.latitude);
    EXPECT_EQ(position("0900 Z")->longitude, apres1h.longitude);
    // 60 minutes at 6 knots is 6 miles, 0.1 degree of latitude.
    EXPECT_NEAR(position("0900 Z")->latitude, 45.1, 1e-12);
    EXPECT_EQ(position("1000 Z")->latitude, apres2h.latitude);
    EXPECT_EQ(position("1000 Z")->longitude, apres2h.longitude);
    // Due East the chart's formula is good to a few hundredths of a mile.
    EXPECT_NEAR(position("1000 Z")->longitude, -6 / (60 * std::cos(45.1 * M_PI / 180)), 1e-3);

    // Two changes at the same minute: the first sails a leg of length zero.
    h.lignes.insert(1, ligne(mars4, "0900 Z", 0, "180", "20"));
    // The inserted 180 at 20 knots starts the same minute as the 090 after it, so it adds nothing.
    EXPECT_EQ(position("1000 Z")->latitude, apres2h.latitude);
    EXPECT_EQ(position("1000 Z")->longitude, apres2h.longitude);

    // A change in another zone orders by its UT: 1000 A is 0900 Z.
    h.lignes.remove(1);
    h.lignes[1] = ligne(mars4, "1000 A", -1, "090", "6");
    EXPECT_EQ(position("1000 Z")->longitude, apres2h.longitude);
}

TEST(CalculEstime, SeulLeTronconDepuisLaReferenceEstPlafonne)
{
    HistoriqueEstime h{0, 0, {ligne(mars4, "0000 Z", 0, "000", "0.1")}};
    const qint32 reference = cle(mars4, "0000 Z");
    // One row only: 50000 minutes at 0.1 knot is 83.3 miles, 1.3889 degrees, still uncapped; 60000
    // minutes gives the same latitude, so the cap lies at or after 50000 minutes and before 60000.
    const double plafond = calculerPositionEstimee(h, reference + 50000)->latitude;
    EXPECT_NEAR(plafond, 50000 * 0.1 / 60.0 / 60.0, 1e-9);
    EXPECT_EQ(calculerPositionEstimee(h, reference + 60000)->latitude, plafond);

    // From a change on, no cap.
    h.lignes.append(ligne(mars4, "0001 Z", 0, "000", "0.1"));
    const double sansPlafond = calculerPositionEstimee(h, reference + 60000)->latitude;
    // One minute on the first row and 59999 on the change: 60000 minutes in all, 1.6667 degrees,
    // so the second leg is not capped.
    EXPECT_NEAR(sansPlafond, 60000 * 0.1 / 60.0 / 60.0, 1e-9);
}

TEST(CalculEstime, ClesSigneesAvantEtApres1998)
{
    // Northward at 6 knots from 31/12/1997 23:00 UT, given in zone A (-1).
    HistoriqueEstime h{10, 0, {ligne(jour(1998, 1, 1), "0000 A", -1, "000", "6")}};
    // 0000 A with zone -1 is 2300 UT on 31 December 1997, 60 minutes before the origin, hence -60.
    EXPECT_EQ(instantLigneHistorique(h.lignes[0]), -60);
    struct Cas {
        double date;
        const char* heure;
        std::optional<double> milles;
    };
    // 2259 Z falls before the reference; 2330 Z is 30 minutes at 6 knots, 3 miles; 0100 Z is 120
    // minutes, 12 miles; the 30th is a day earlier still, so negative keys must order correctly.
    const Cas cas[] = {
        {jour(1997, 12, 31), "2259 Z", std::nullopt},
        {jour(1997, 12, 31), "2330 Z", 3.0},
        {jour(1998, 1, 1), "0100 Z", 12.0},
        {jour(1997, 12, 30), "2330 Z", std::nullopt},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.heure);
        const std::optional<TypePosition> p = calculerPositionEstimee(h, cle(c.date, c.heure));
        ASSERT_EQ(p.has_value(), c.milles.has_value());
        if (p) {
            // Due North, each mile is one minute of latitude, so miles/60 degrees.
            EXPECT_NEAR(p->latitude, 10 + *c.milles / 60, 1e-9);
        }
    }
}

TEST(CalculEstime, LongitudeToujoursEntreMoins180Et180)
{
    // Westward along the equator at 600 knots: 10 minutes of longitude a minute.
    HistoriqueEstime h{0, dm(179, 30), {ligne(mars4, "0000 Z", 0, "270", "600")}};
    const qint32 depart = cle(mars4, "0000 Z");
    // Six minutes carry 60' West from 179°30 W to 180°30 W, which must come back as 179°30 E, a
    // negative value.
    EXPECT_NEAR(calculerPositionEstimee(h, depart + 6)->longitude, -dm(179, 30), unCentiemeDeMinute)
        << "180°30 W is 179°30 E";

    // Eastward over twenty legs, nine times round the Earth.
    h = HistoriqueEstime{0, 0, {ligne(mars4, "0000 Z", 0, "090", "9999")}};
    TypePosition sansRepli{0, 0};
    for (int heure = 1; heure <= 20; ++heure) {
        // One row per hour, 0100 Z to 2000 Z, the hour padded to two digits.
        h.lignes.append({mars4, QStringLiteral("%1").arg(heure, 2, 10, QChar(u'0')) + QStringLiteral("00 Z"), 0,
                         QStringLiteral("090"), QStringLiteral("9999")});
        // The same legs chained without wrapping, to compare against.
        sansRepli = etapeEstime(sansRepli, QStringLiteral("090"), QStringLiteral("9999"), 60);
    }
    sansRepli = etapeEstime(sansRepli, QStringLiteral("090"), QStringLiteral("9999"), 30);
    // Checks the run really goes past three full turns, so the wrap is exercised.
    ASSERT_LT(sansRepli.longitude, -3 * 360.0);
    const double loin = calculerPositionEstimee(h, depart + 20 * 60 + 30)->longitude;
    EXPECT_GE(loin, -180);
    EXPECT_LE(loin, 180);
    // std::remainder by 360 leaves zero only when the two longitudes differ by whole turns.
    EXPECT_NEAR(std::remainder(loin - sansRepli.longitude, 360.0), 0, 1e-9);
}

TEST(CalculEstime, AuPoleLaPositionResteFinie)
{
    for (const char* route : {"000", "045", "180"}) {
        SCOPED_TRACE(route);
        // Course 180 starts near the South pole, the others near the North; 600 minutes at 20
        // knots is 200 miles, 3.33 degrees, far beyond the half degree left to the pole.
        const double depart = std::string(route) == "180" ? -89.5 : 89.5;
        const TypePosition p = etapeEstime({depart, 10}, QString::fromLatin1(route), QStringLiteral("20"), 600);
        EXPECT_EQ(std::fabs(p.latitude), 90);
        EXPECT_TRUE(std::isfinite(p.longitude));
        // A leg starting from the held pole position must also give finite numbers.
        const TypePosition retour = etapeEstime(p, QStringLiteral("135"), QStringLiteral("10"), 60);
        EXPECT_TRUE(std::isfinite(retour.latitude) && std::isfinite(retour.longitude));
    }
}

TEST(CalculEstime, RouteEtVitesseLuesCommeLeurTexte)
{
    const TypePosition depart{40, 5};
    auto etape = [&](const char* route, const char* vitesse) {
        return etapeEstime(depart, QString::fromLatin1(route), QString::fromLatin1(vitesse), 60);
    };
    EXPECT_EQ(etape("45", "10").longitude, etape("045", "10").longitude);
    // 365 sails as 005, but only to 1e-9, since the trigonometry of 365° rounds differently.
    EXPECT_NEAR(etape("365", "10").longitude, etape("005", "10").longitude, 1e-9);
    // 44.6 sails exactly as 45, so the course is taken to the nearest whole degree.
    EXPECT_EQ(etape("044.6", "10").longitude, etape("045", "10").longitude);
    EXPECT_EQ(etape("045", "").latitude, 40) << "an empty speed does not move";
    EXPECT_EQ(etape("045", "").longitude, 5);
    // 10.5 knots for 60 minutes is 10.5 miles, 0.175 degrees; exact equality shows the decimal is
    // kept.
    EXPECT_EQ(etape("000", "10.5").latitude, 40 + 10.5 / 60);
}

TEST(CalculEstime, RecalageGardeLesSeulsChangementsPosterieurs)
{
    const HistoriqueEstime origine{45, 0,
                                   {ligne(mars4, "0800 Z", 0, "000", "6"), ligne(mars4, "0900 Z", 0, "090", "6"),
                                    ligne(mars4, "1000 Z", 0, "180", "7"), ligne(mars4, "1100 Z", 0, "270", "8")}};
    struct Cas {
        const char* recalage;
        bool garde;
        QStringList routesGardees;
    };
    // At 0830 the three later changes stay; at 1000 only 1100; at 1100 or later none remain and
    // the call reports false.
    const Cas cas[] = {
        {"0830 Z", true, {"090", "180", "270"}},
        {"1000 Z", true, {"270"}},  // a change at the re-fix minute counts as earlier
        {"1100 Z", false, {}},
        {"1200 Z", false, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.recalage);
        HistoriqueEstime h = origine;
        // The returned flag tells whether any change survived, and the first row is kept in every
        // case.
        EXPECT_EQ(recalerHistorique(h, cle(mars4, c.recalage)), c.garde);
        ASSERT_EQ(h.lignes.size(), 1 + c.routesGardees.size());
        EXPECT_EQ(h.lignes[0].route, QStringLiteral("000"));
        for (qsizetype i = 0; i < c.routesGardees.size(); ++i)
            EXPECT_EQ(h.lignes[i + 1].route, c.routesGardees[i]);
    }
}

TEST(CalculEstime, LesElementsEnVigueurSontCeuxDuDernierChangementEcoule)
{
    HistoriqueEstime h{45, 0,
                       {ligne(mars4, "0800 Z", 0, "243", "12.1"), ligne(mars4, "0900 Z", 0, "270", "11"),
                        ligne(mars4, "1100 A", -1, "303", "9.2")}};  // 1000 Z
    // Eight typed texts per row; the last two, ground course and speed, are ignored in favour of
    // the row's own course and speed, as the 999 and 99 on row 2 show.
    h.lignes[0].elements = {"245", "", "245", "12", "160", "0.5", "243", "12.1"};
    h.lignes[2].elements = {"300", "3", "303", "9.2", "", "", "999", "99"};
    const std::pair<const char*, const char*> cas[] = {
        {"0759 Z", "243"},  // before the reference: the start's
        {"0800 Z", "243"}, {"0859 Z", "243"},
        {"0900 Z", "270"},  // a change is in force from its own minute
        {"0959 Z", "270"}, {"1000 Z", "303"}, {"2300 Z", "303"},
    };
    for (const auto& [heure, route] : cas) {
        SCOPED_TRACE(heure);
        // Before the reference the first row is still returned, not null.
        const LigneEstime* enVigueur = ligneEnVigueur(h, cle(mars4, heure));
        ASSERT_NE(enVigueur, nullptr);
        EXPECT_EQ(enVigueur->route, QString::fromLatin1(route));
    }
    // Only an empty history yields no row.
    EXPECT_EQ(ligneEnVigueur(HistoriqueEstime{}, 0), nullptr);

    // The elements as typed, but the ground ones are those the row sails.
    const TextesElements depart = elementsLigne(h.lignes[0]);
    // Cap vrai, porte au and courant speed as typed: "245", "160" and "0.5" joined.
    EXPECT_EQ(depart.capVrai + depart.porteAu + depart.vitesseCourant, QStringLiteral("2451600.5"));
    EXPECT_EQ(depart.routeFond + u' ' + depart.vitesseFond, QStringLiteral("243 12.1"));
    const TextesElements dernier = elementsLigne(h.lignes[2]);
    EXPECT_EQ(dernier.routeFond + u' ' + dernier.vitesseFond, QStringLiteral("303 9.2"));
    // A row with no elements typed still gives its own course as the ground course.
    EXPECT_EQ(elementsLigne(h.lignes[1]).routeFond, QStringLiteral("270"));
}

TEST(CalculEstime, PositionEstimeeSeulementQuandLEstimeTourne)
{
    // The program-wide history; it is overwritten here and emptied at the end so later cases start
    // clean.
    HistoriqueEstime& h = historiqueEstime();
    h = HistoriqueEstime{47.5, 4.2, {ligne(mars4, "0800 Z", 0, "045", "10")}};
    definirEstimeDemarree(false);
    // While the estimate is stopped there is no position, though the history would give one.
    EXPECT_FALSE(positionEstimee(mars4, QStringLiteral("1000 Z"), 0));
    definirEstimeDemarree(true);
    // The 0.75 day in the date is ignored: the answer equals 1000 Z on mars4, two hours from 0800,
    // so only the time text sets the time of day.
    const std::optional<TypePosition> p = positionEstimee(mars4 + 0.75, QStringLiteral("1000 Z"), 0);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->latitude, dm(47, 44.142), unCentiemeDeMinute);
    // 0700 Z is before the reference row.
    EXPECT_FALSE(positionEstimee(mars4, QStringLiteral("0700 Z"), 0));

    // By the program clock: its minute in the current zone, seconds ignored.
    fuseauCourant = -1;
    lettreFuseauCourant = QStringLiteral("A");
    const double onzeHeuresA = versDateValeur(QDateTime(QDate(2026, 3, 4), QTime(11, 0, 59)));
    EXPECT_EQ(positionEstimeeBord(onzeHeuresA)->longitude, p->longitude);
    // Restores the zone and started flag read by other code.
    fuseauCourant = 0;
    lettreFuseauCourant = QStringLiteral("Z");
    definirEstimeDemarree(false);
    h = HistoriqueEstime{};
}

TEST(CalculEstime, ChampsDeLaPosition)
{
    // A negative latitude is South and a positive longitude West.
    const ChampsPosition c = champsPosition({-dm(5, 7.999), dm(123, 4.5)});
    EXPECT_EQ(c.latitudeDegres, QStringLiteral("05"));
    EXPECT_EQ(c.latitudeMinutes, QStringLiteral("07.99")) << "cut, not rounded";
    EXPECT_EQ(c.latitudeHemisphere, QStringLiteral("S"));
    EXPECT_EQ(c.longitudeDegres, QStringLiteral("123"));
    EXPECT_EQ(c.longitudeMinutes, QStringLiteral("04.50"));
    EXPECT_EQ(c.longitudeHemisphere, QStringLiteral("W"));
    const ChampsPosition est = champsPosition({dm(47, 30), -dm(4, 12)});
    EXPECT_EQ(est.latitudeHemisphere, QStringLiteral("N"));
    // Longitude degrees take three digits and latitude degrees two.
    EXPECT_EQ(est.longitudeDegres, QStringLiteral("004"));
    EXPECT_EQ(est.longitudeHemisphere, QStringLiteral("E"));
    // On the equator and the prime meridian: N and W, as the boxes' readers take them.
    for (const double zero : {0.0, -0.0}) {
        const ChampsPosition origine = champsPosition({zero, zero});
        EXPECT_EQ(origine.latitudeHemisphere + origine.longitudeHemisphere, QStringLiteral("NW"));
    }
    // Every position typed to the hundredth comes back as typed, though most are
    // held a little below it (48°45.50' as 48.758333... is 45.4999...').
    for (int centiemes = 0; centiemes < 6000; ++centiemes) {
        const ChampsPosition p = champsPosition({dm(48, centiemes / 100.0), -dm(179, centiemes / 100.0)});
        // The minutes expected as typed: for 4550 hundredths, "45.50".
        const QString attendu = QStringLiteral("%1.%2")
                                    .arg(centiemes / 100, 2, 10, QLatin1Char('0'))
                                    .arg(centiemes % 100, 2, 10, QLatin1Char('0'));
        ASSERT_EQ(p.latitudeMinutes, attendu);
        ASSERT_EQ(p.longitudeMinutes, attendu);
        ASSERT_EQ(p.latitudeDegres, QStringLiteral("48"));
        ASSERT_EQ(p.longitudeDegres, QStringLiteral("179"));
    }
}

TEST(ElementsFond, SurfaceEtCourantDonnentLeFond)
{
    struct Cas {
        const char* nom;
        const char* porteAu;
        const char* routeSurface;
        const char* vitesseCourant;
        const char* vitesseSurface;
        const char* route;
        const char* vitesse;
    };
    const Cas cas[] = {
        {"sans courant", "", "090", "", "10", "090", "10.0"},
        {"courant de travers", "090", "000", "6", "6", "045", "8.5"},
        {"courant contraire", "180", "000", "5", "5", "090", "0.0"},
        {"rien", "", "", "", "", "090", "0.0"},
        {"arrondi a 360", "270", "000", "0.07", "10", "360", "10.0"},
        {"courant vers l'ouest", "270", "180", "3", "4", "217", "5.0"},
    };
    // French locale pinned: the computed speed still carries a point.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const TextesFond fond = textesFond(QString::fromLatin1(c.porteAu), QString::fromLatin1(c.routeSurface),
                                           QString::fromLatin1(c.vitesseCourant), QString::fromLatin1(c.vitesseSurface));
        EXPECT_EQ(fond.route, QString::fromLatin1(c.route));
        EXPECT_EQ(fond.vitesse, QString::fromLatin1(c.vitesse));
    }
    // The component uses the same ten-digit pi, so equality is exact.
    EXPECT_EQ(composante(10, 60), 10 * std::cos(60 * 3.1415926535 / 180));
    // The crossing case unrounded.
    EXPECT_NEAR(vitesseFond(90, 0, 6, 6), std::sqrt(72.0), 1e-9);
}

TEST(ElementsFond, RouteSurfaceDuCapEtDeLaDerive)
{
    // Heading plus leeway, brought into range: 355+10 is 005, 5-10 is 355, 0-99 is 261, 999+999 =
    // 1998 is 198. An exact 360 stays 360, yet an empty pair gives 000. A lone "-" moves nothing
    // and "1/2" gives 101.
    const std::tuple<const char*, const char*, const char*> cas[] = {
        {"090", "", "090"}, {"355", "10", "005"}, {"5", "-10", "355"}, {"350", "10", "360"},
        {"0", "-99", "261"}, {"999", "999", "198"},
        {"100", "-", "100"}, {"100", "1/2", "101"}, {"", "", "000"},
    };
    for (const auto& [cap, derive, route] : cas)
        EXPECT_EQ(texteRouteSurface(QString::fromLatin1(cap), QString::fromLatin1(derive)), QString::fromLatin1(route))
            << cap << " " << derive;
}

TEST(ElementsFond, CeQuUnNavirePeutFaire)
{
    const QString cap = QStringLiteral(" de 000 à 360.");
    const QString vitesse = QStringLiteral(" de 0 à 99,9 noeuds.");
    struct Cas {
        const char* nom;
        TextesElements elements;
        QString message;  // empty: accepted
    };
    // Surface 000 at 60 plus current 000 at 50 gives a ground speed of 110.0, so a computed ground
    // speed is checked as well as a typed one.
    const Cas cas[] = {
        {"tout vide", {}, {}},
        {"aux limites", {"360", "-90", "270", "99.9", "360", "99.9", "360", "99.9"}, {}},
        {"cap et derive au-dela de 360", {"355", "10", "005", "", "", "", "005", "6"}, {}},
        {"cap et derive en deca de 0", {"5", "-10", "355", "", "", "", "355", "6"}, {}},
        {"cap vrai", {"400", "", "400", "", "", "", "", ""}, QStringLiteral("Entrez le cap vrai") + cap},
        {"derive", {"090", "-95", "355", "", "", "", "", ""}, QStringLiteral("Entrez la dérive de -90 à 90.")},
        // Read from its start, each would be a leeway the navigator never typed.
        {"derive, un signe apres ses chiffres", {"090", "1-2", "091", "6", "", "", "", ""},
         QStringLiteral("Entrez la dérive de -90 à 90.")},
        {"derive, une barre", {"090", "1/2", "091", "6", "", "", "", ""},
         QStringLiteral("Entrez la dérive de -90 à 90.")},
        {"derive, un signe seul", {"090", "-", "090", "6", "", "", "", ""},
         QStringLiteral("Entrez la dérive de -90 à 90.")},
        {"derive signee, des blancs autour", {"090", " -5 ", "085", "6", "", "", "", ""}, {}},
        {"route surface tapee", {"", "", "400", "6", "", "", "040", "6.0"},
         QStringLiteral("Entrez la route surface") + cap},
        {"route surface negative tapee", {"", "", "-5", "", "", "", "", ""},
         QStringLiteral("Entrez la route surface") + cap},
        {"vitesse surface", {"", "", "", "130", "", "", "000", "130.0"},
         QStringLiteral("Entrez la vitesse surface") + vitesse},
        {"porte au", {"", "", "", "", "361", "2", "", ""},
         QStringLiteral("Entrez la direction du courant (porte au)") + cap},
        {"vitesse du courant", {"", "", "", "", "090", "100", "", ""},
         QStringLiteral("Entrez la vitesse du courant") + vitesse},
        {"route fond", {"", "", "", "", "", "", "400", "6"}, QStringLiteral("Entrez la route fond") + cap},
        {"vitesse fond", {"", "", "", "", "", "", "045", "9999"}, QStringLiteral("Entrez la vitesse fond") + vitesse},
        {"vitesse fond calculee", {"", "", "000", "60", "000", "50", "000", "110.0"},
         QStringLiteral("Entrez la vitesse fond") + vitesse},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // value_or maps "no message" to an empty string, the form the accepted cases use.
        EXPECT_EQ(elementHorsLimites(c.elements).value_or(QString()), c.message);
    }
}

TEST(ElementsFond, LaVitesseCalculeeSeRelitSousToutesLesLangues)
{
    for (const char* nom : {"fr_FR", "de_DE", "en_US"}) {
        SCOPED_TRACE(nom);
        LocaleGuard langue{QLocale(QString::fromLatin1(nom))};
        // The ground speed text is read back by etapeEstime; under de_DE as well, 10.5 must come
        // back as 10.5 miles, 0.175 degrees.
        const TextesFond fond = textesFond(QString(), QStringLiteral("000"), QString(), QStringLiteral("10.5"));
        const TypePosition p = etapeEstime({0, 0}, fond.route, fond.vitesse, 60);
        EXPECT_NEAR(p.latitude, 10.5 / 60, 1e-12);
    }
}
