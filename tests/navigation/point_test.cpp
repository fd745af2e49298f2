#include "navigation/point.h"

#include "ephemeris/astres.h"
#include "ephemeris/horizon.h"
#include "ephemeris/jourjulien.h"
#include "platform/nombres.h"
#include "platform/programme.h"
#include "tests/support/test_paths.h"
#include "tests/support/visees.h"
#include "texts/langue.h"
#include "texts/textes.h"

#include <gtest/gtest.h>

#include <QDate>

#include <algorithm>
#include <cmath>
#include <numbers>

// The solvers alone, on sights made from a chosen ship position and chosen
// ground points: the observed altitude is the one seen from that position.
namespace {

struct Corps
{
    double declinaison;
    double angleHoraire;
};

TypeHauteur visee(const Corps& corps, double latitudeVraie, double longitudeVraie, double latitudeEstimee,
                  double longitudeEstimee)
{
    TypeHauteur h;
    h.latitude = latitudeEstimee;
    h.longitude = longitudeEstimee;
    h.declinaison = corps.declinaison;
    h.angleHoraire = corps.angleHoraire;
    h.hauteurVraie = 90 - distanceAngulaire(latitudeVraie, longitudeVraie, corps.declinaison, corps.angleHoraire);
    return h;
}

// Error of a fix in nautical miles (arcminutes of great circle).
double ecartMilles(const PointCalcule& p, double latitude, double longitude)
{
    return distanceAngulaire(p.latitude, p.longitude, latitude, longitude) * 60;
}

bool fini(const PointCalcule& p)
{
    return std::isfinite(p.latitude) && std::isfinite(p.longitude) && std::isfinite(p.distance)
           && std::isfinite(p.azimut) && std::isfinite(p.incertitude);
}

const Corps etoiles[] = {{38.8, 80.2}, {-16.7, 150.5}, {45.3, 330.1}, {7.4, 20.0}, {-52.7, 260.3}};

constexpr double RADIAN = std::numbers::pi / 180;

// A body whose ground point lies `distance` degrees from (latitude, longitude)
// in the azimuth given: the direct problem on the sphere.
Corps corpsDansLAzimut(double latitude, double longitude, double azimut, double distance)
{
    const double phi = latitude * RADIAN, z = azimut * RADIAN, d = distance * RADIAN;
    const double dec = std::asin(std::sin(phi) * std::cos(d) + std::cos(phi) * std::sin(d) * std::cos(z));
    const double versEst = std::atan2(std::sin(z) * std::sin(d) * std::cos(phi), std::cos(d) - std::sin(phi) * std::sin(dec));
    // West positive: going east lowers the hour angle.
    return {dec / RADIAN, std::fmod(longitude - versEst / RADIAN + 720, 360)};
}

// The cut of two lines of position from their bodies' azimuths: a body and
// its reciprocal give parallel lines.
double coupeDesAzimuts(double z1, double z2)
{
    const double c = std::fmod(std::abs(z1 - z2), 180.0);
    return std::min(c, 180 - c);
}

// Along two lines cut at `coupe` degrees an altitude error of `erreur`
// minutes moves their crossing by erreur / sin(coupe) nautical miles.
double leLongDesDroites(double erreur, double coupe)
{
    return erreur / std::sin(coupe * RADIAN);
}

}  // namespace

TEST(PointUneHauteur, PasDeMercatorLeLongDeLAzimut)
{
    TypeHauteur h;
    h.latitude = 45;
    h.longitude = -3;
    const struct
    {
        const char* nom;
        double azimut, intercept, latitude, longitude, tolerance;
    } cas[] = {
        {"intercept_nul", 45, 0, 45, -3, 0},
        {"nord", 0, 6, 45.1, -3, 1e-12},
        {"sud", 180, 6, 44.9, -3, 1e-9},
        // cos 90° is not zero with the program's π: the longitude still moves east.
        {"est", 90, 10, 45, -3.236, 0.0006},
        {"ouest", 270, 10, 45, -3 + 0.236, 0.0006},
        {"intercept_negatif_eloigne", 0, -6, 44.9, -3, 1e-9},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::optional<PointCalcule> p = pointUneHauteur(h, c.azimut, c.intercept);
        ASSERT_TRUE(p);
        EXPECT_NEAR(p->latitude, c.latitude, std::max(c.tolerance, 1e-9));
        EXPECT_NEAR(p->longitude, c.longitude, c.tolerance);
    }
}

// Across the date line the step leaves ±180°: the fix is written within it, as
// the fixes from two sights and more are, one intercept from the estimate.
TEST(PointUneHauteur, LongitudeRameneeDansPlusOuMoins180)
{
    const struct
    {
        const char* nom;
        double latitude, longitude, azimut, intercept;
        double latAttendue, lonAttendue;
    } cas[] = {
        // 20' of longitude at 41°10'S are 0.4428°.
        {"vers_l_ouest_depuis_179_55_w", -41.1667, 179.9167, 270, 20, -41.1667, -179.6405},
        {"vers_l_est_depuis_179_57_e", 10, -179.95, 90, 15, 10, 179.7962},
        {"intercept_negatif_vers_l_ouest", -41.1667, 179.9167, 90, -20, -41.1667, -179.6405},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        TypeHauteur h;
        h.latitude = c.latitude;
        h.longitude = c.longitude;
        const std::optional<PointCalcule> p = pointUneHauteur(h, c.azimut, c.intercept);
        ASSERT_TRUE(p);
        EXPECT_GE(p->longitude, -180);
        EXPECT_LE(p->longitude, 180);
        EXPECT_LT(ecartMilles(*p, c.latAttendue, c.lonAttendue), 0.1);
    }

    // Near the pole the step turns the meridian many times over.
    TypeHauteur h;
    h.latitude = 89.999;
    const std::optional<PointCalcule> p = pointUneHauteur(h, 89, 1);
    ASSERT_TRUE(p);
    EXPECT_GE(p->longitude, -180);
    EXPECT_LE(p->longitude, 180);
    EXPECT_LT(p->latitude, 90);
}

TEST(PointUneHauteur, AuDelaDuPolePasDeResultat)
{
    TypeHauteur h;
    h.latitude = 89.95;
    const std::optional<PointCalcule> p = pointUneHauteur(h, 0, 10);
    EXPECT_FALSE(p);
}

TEST(PointDeuxHauteurs, RetrouveLaPositionDepuisUneEstimeEloignee)
{
    const struct
    {
        const char* nom;
        double latitude, longitude, latEstimee, lonEstimee;
        Corps a, b;
    } cas[] = {
        {"atlantique_nord", 47.5, 8.25, 47.0, 7.5, etoiles[0], etoiles[2]},
        {"hemisphere_sud_est", -33.9, -151.2, -34.3, -150.6, etoiles[1], etoiles[4]},
        {"equateur_antimeridien", 0.2, 179.9, -0.3, -179.8, etoiles[3], {-10, 200}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const TypeHauteur h1 = visee(c.a, c.latitude, c.longitude, c.latEstimee, c.lonEstimee);
        const TypeHauteur h2 = visee(c.b, c.latitude, c.longitude, c.latEstimee, c.lonEstimee);
        const std::optional<PointCalcule> p = pointDeuxHauteurs(h1, h2);
        ASSERT_TRUE(p);
        ASSERT_TRUE(fini(*p));
        EXPECT_LT(ecartMilles(*p, c.latitude, c.longitude), 1e-4);
        EXPECT_NEAR(p->distance, distanceAngulaire(c.latitude, c.longitude, c.latEstimee, c.lonEstimee), 1e-6);
        // Two sights have no residual: a radius only where the lines cut poorly.
        const double coupe = coupeDesAzimuts(
            calculerAzimut(c.latitude, c.longitude, c.a.declinaison, c.a.angleHoraire, h1.hauteurVraie),
            calculerAzimut(c.latitude, c.longitude, c.b.declinaison, c.b.angleHoraire, h2.hauteurVraie));
        EXPECT_NEAR(p->coupe, coupe, 1e-6);
        if (coupe >= COUPE_MINIMALE)
            EXPECT_EQ(p->incertitude, 0);
        else
            EXPECT_NEAR(p->incertitude * 60, leLongDesDroites(0.5, coupe), 1e-6);
    }
}

// The cut is that of the bodies' directions at the fix, a body and its
// reciprocal giving parallel lines. Below 15° the fix is as uncertain along
// the lines as half a minute of altitude makes it; from 15° on, as before.
TEST(PointDeuxHauteurs, CoupeDesDroitesAuPoint)
{
    const struct
    {
        const char* nom;
        double latitude, longitude, azimut1, azimut2, coupe;
    } cas[] = {
        {"angle_droit", 47.5, 8.25, 45, 135, 90},
        {"trente_degres", 47.5, 8.25, 100, 130, 30},
        {"juste_au_dessus_de_15", 47.5, 8.25, 100, 115.5, 15.5},
        {"juste_au_dessous_de_15", 47.5, 8.25, 100, 114.5, 14.5},
        {"neuf_six", 47.5, 8.25, 200, 209.6, 9.6},
        {"reciproques_a_un_degre", -20 - 10 / 60.0, -32 - 50 / 60.0, 258, 79, 1},
        {"reciproques_de_l_autre_cote", -20 - 10 / 60.0, -32 - 50 / 60.0, 79, 258, 1},
        {"quatre_vingts_nord", 80, 10, 30, 200, 10},
        {"quatre_vingt_cinq_sud", -85, -120, 10, 350, 20},
        {"equateur_antimeridien", 0.1, 179.95, 80, 265, 5},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const Corps a = corpsDansLAzimut(c.latitude, c.longitude, c.azimut1, 35);
        const Corps b = corpsDansLAzimut(c.latitude, c.longitude, c.azimut2, 50);
        const double latEstimee = c.latitude - 0.05, lonEstimee = c.longitude + 0.05;
        const std::optional<PointCalcule> p = pointDeuxHauteurs(visee(a, c.latitude, c.longitude, latEstimee, lonEstimee),
                                                                visee(b, c.latitude, c.longitude, latEstimee, lonEstimee));
        ASSERT_TRUE(p);
        EXPECT_LT(ecartMilles(*p, c.latitude, c.longitude), 1e-3);
        EXPECT_NEAR(p->coupe, c.coupe, 1e-6);
        if (c.coupe >= COUPE_MINIMALE)
            EXPECT_EQ(p->incertitude, 0);
        else
            EXPECT_NEAR(p->incertitude * 60, leLongDesDroites(0.5, c.coupe), 1e-6);
    }
}

// The direction shown is the initial great-circle course from the estimate.
TEST(PointDeuxHauteurs, DirectionDuPointDepuisLEstime)
{
    const double lat = 10, lon = 20;
    const struct
    {
        double latEstimee, lonEstimee, direction;
    } cas[] = {{9.5, 20, 0}, {10, 20.5, 90}, {10.5, 20, 180}, {10, 19.5, 270}};
    for (const auto& c : cas) {
        const std::optional<PointCalcule> p =
            pointDeuxHauteurs(visee(etoiles[0], lat, lon, c.latEstimee, c.lonEstimee),
                              visee(etoiles[3], lat, lon, c.latEstimee, c.lonEstimee));
        ASSERT_TRUE(p);
        EXPECT_NEAR(std::remainder(p->azimut - c.direction, 360), 0, 0.3) << c.direction;
        EXPECT_NEAR(p->distance, distanceAngulaire(lat, lon, c.latEstimee, c.lonEstimee), 1e-6);
    }
}

// Running fix: the ship runs 30' due north between the sights. The earlier
// circle, carried along the estimated run, meets the later one at the ship's
// position at the last sight.
TEST(PointDeuxHauteurs, PointAvecTransportDesCercles)
{
    const double lon = 7.5;
    const TypeHauteur avant = visee(etoiles[0], 47.2, lon, 47.0, lon);
    const TypeHauteur apres = visee(etoiles[2], 47.7, lon, 47.5, lon);
    const std::optional<PointCalcule> p = pointDeuxHauteurs(avant, apres);
    ASSERT_TRUE(p);
    EXPECT_LT(ecartMilles(*p, 47.7, lon), 1e-4);

    QList<TypeHauteur> hauteurs = {avant, visee(etoiles[4], 47.45, lon, 47.25, lon), apres};
    const std::optional<PointCalcule> q = pointPlusieursHauteurs(hauteurs);
    ASSERT_TRUE(q);
    EXPECT_LT(ecartMilles(*q, 47.7, lon), 0.01);
    EXPECT_LT(q->incertitude * 60, 0.005);

    // Without the run the first circle stays where it was observed.
    TypeHauteur nonTransporte = avant;
    nonTransporte.latitude = 47.5;
    const std::optional<PointCalcule> r = pointDeuxHauteurs(nonTransporte, apres);
    ASSERT_TRUE(r);
    EXPECT_GT(ecartMilles(*r, 47.7, lon), 5);
}

TEST(PointDeuxHauteurs, EchecsSansValeurNonFinie)
{
    const TypeHauteur h = visee(etoiles[0], 47, 8, 47, 8);
    TypeHauteur loin = h;
    loin.hauteurVraie -= 30;  // same ground point, another circle: they never meet
    TypeHauteur autre = visee(etoiles[2], 47, 8, 47, 8);
    TypeHauteur disjoint = autre;
    disjoint.hauteurVraie = 89;  // a small circle far from the first one
    const struct
    {
        const char* nom;
        TypeHauteur a, b;
    } cas[] = {
        {"meme_point_astral", h, h},
        {"meme_point_astral_autre_hauteur", h, loin},
        {"cercles_disjoints", h, disjoint},
    };
    for (const auto& c : cas)
        EXPECT_FALSE(pointDeuxHauteurs(c.a, c.b)) << c.nom;
}

TEST(PointDeuxHauteurs, LeCandidatLePlusProcheDeLEstime)
{
    // Two bodies on the equator either side of the meridian: the circles meet
    // at two points symmetric about the equator; the estimate picks one.
    for (double latEstimee : {5.0, -5.0}) {
        const std::optional<PointCalcule> p =
            pointDeuxHauteurs(visee({0, 10}, latEstimee > 0 ? 6 : -6, 0, latEstimee, 0),
                              visee({0, 350}, latEstimee > 0 ? 6 : -6, 0, latEstimee, 0));
        ASSERT_TRUE(p);
        EXPECT_NEAR(p->latitude, latEstimee > 0 ? 6 : -6, 1e-6);
    }
}

TEST(PointPlusieursHauteurs, RetrouveLaPositionEtUneIncertitudeNulle)
{
    const double lat = -20.5, lon = 40.25;
    for (int nombre : {3, 5, 19}) {
        SCOPED_TRACE(nombre);
        QList<TypeHauteur> hauteurs;
        for (int i = 0; i < nombre; ++i)
            hauteurs.append(visee(etoiles[i % 5], lat, lon, -20, 41));
        const std::optional<PointCalcule> p = pointPlusieursHauteurs(hauteurs);
        ASSERT_TRUE(p);
        ASSERT_TRUE(fini(*p));
        EXPECT_LT(ecartMilles(*p, lat, lon), 0.01);
        EXPECT_LT(p->incertitude * 60, 0.005);
    }
}

// Three sights: the divisor is 1, so the radius is the root of the sum of the
// squared residuals; a sight off by 1' spreads over all three.
TEST(PointPlusieursHauteurs, IncertitudeDesResidus)
{
    QList<TypeHauteur> hauteurs;
    for (int i = 0; i < 3; ++i)
        hauteurs.append(visee(etoiles[i], 30, 60, 30, 60));
    hauteurs[0].hauteurVraie += 1.0 / 60;
    const std::optional<PointCalcule> p = pointPlusieursHauteurs(hauteurs);
    ASSERT_TRUE(p);
    double somme = 0;
    for (const TypeHauteur& h : hauteurs) {
        const double residu = h.hauteurVraie - (90 - distanceAngulaire(p->latitude, p->longitude, h.declinaison,
                                                                        h.angleHoraire));
        somme += residu * residu;
    }
    EXPECT_NEAR(p->incertitude, std::sqrt(somme), 1e-6);
    EXPECT_GT(p->incertitude * 60, 0.1);
    EXPECT_LT(p->incertitude * 60, 1.0);
}

// Three well-spread bodies and an estimate some hundreds of miles off: the fix
// is still the ship's position, not another meeting of the circles nearer the
// estimate.
TEST(PointPlusieursHauteurs, EstimeEloigneeRetrouveLaPosition)
{
    const struct
    {
        const char* nom;
        double latitude, longitude, latEstimee, lonEstimee;
    } cas[] = {
        {"cinq_degres_au_nord", 40, 20, 45, 20},
        {"cinq_degres_a_l_ouest", -20.5, 40.25, -20.5, 45.25},
        {"huit_degres_en_diagonale", 10, -30, 4, -24},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        QList<TypeHauteur> hauteurs;
        for (const Corps& corps : {etoiles[0], etoiles[1], etoiles[3]})
            hauteurs.append(visee(corps, c.latitude, c.longitude, c.latEstimee, c.lonEstimee));
        const std::optional<PointCalcule> p = pointPlusieursHauteurs(hauteurs);
        ASSERT_TRUE(p);
        EXPECT_LT(ecartMilles(*p, c.latitude, c.longitude), 0.01);
        EXPECT_LT(p->incertitude * 60, 0.005);
    }
}

// Lines that all lie within 15° of one another: the residuals say nothing of
// the error along them, which half a minute of altitude, or the residuals when
// they are larger, set through the widest cut. Lines that cut well keep the
// residuals alone.
TEST(PointPlusieursHauteurs, IncertitudeDesDroitesPresqueParalleles)
{
    const double lat = 30, lon = 60;
    const struct
    {
        const char* nom;
        double azimuts[3];
        double erreur;  // minutes, on the first sight
        double coupe;   // the widest, degrees
    } cas[] = {
        {"paralleles_exactes", {100, 104, 283}, 0, 4},
        {"paralleles_une_erreur_de_3", {100, 104, 283}, 3, 4},
        {"paralleles_une_erreur_de_0_3", {100, 110, 285}, 0.3, 10},
        {"bien_reparties", {0, 50, 110}, 1, 70},
        {"deux_paralleles_et_une_secante", {100, 101, 160}, 1, 60},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        QList<TypeHauteur> hauteurs;
        for (double z : c.azimuts)
            hauteurs.append(visee(corpsDansLAzimut(lat, lon, z, 40), lat, lon, lat + 0.02, lon - 0.02));
        hauteurs[0].hauteurVraie += c.erreur / 60;
        const std::optional<PointCalcule> p = pointPlusieursHauteurs(hauteurs);
        ASSERT_TRUE(p);
        ASSERT_TRUE(fini(*p));
        // The residuals at the fix, as the radius has always been made of them.
        double somme = 0;
        for (const TypeHauteur& h : hauteurs) {
            const double residu =
                h.hauteurVraie - (90 - distanceAngulaire(p->latitude, p->longitude, h.declinaison, h.angleHoraire));
            somme += residu * residu;
        }
        const double sigma = std::sqrt(somme) * 60;
        EXPECT_NEAR(p->coupe, c.coupe, 0.1);
        if (c.coupe >= COUPE_MINIMALE)
            EXPECT_NEAR(p->incertitude * 60, sigma, 1e-6);
        else
            EXPECT_NEAR(p->incertitude * 60, leLongDesDroites(std::max(sigma, 0.5), p->coupe), 1e-6);
        EXPECT_GE(p->incertitude * 60, 0.005);
    }
}

TEST(PointPlusieursHauteurs, SystemeSingulierSansValeurNonFinie)
{
    // Ground points all on the equator lie in one plane through the centre.
    QList<TypeHauteur> equateur;
    for (double gha : {10.0, 40.0, 70.0, 100.0})
        equateur.append(visee({0, gha}, 20, 30, 20, 30));
    EXPECT_FALSE(pointPlusieursHauteurs(equateur));
    EXPECT_FALSE(pointPlusieursHauteurs({}));
}

// --- The whole fix from the rows of the list --------------------------------

namespace {

const double jourVisees = QDate(1899, 12, 30).daysTo(QDate(2026, 3, 20));

// A row of body `numero` observed at `heure` (UT, decimal hours) from the true
// position, listed with the estimated position.
Mesure ligneObservee(int numero, double heure, double latVraie, double lonVraie, double latEstimee,
                     double lonEstimee, int fuseau = 0)
{
    reinitialiserAstres();
    calculerAstre(jourJulien(jourVisees + heure / 24), numero);
    const Astre& a = astres()[numero];
    const double ho = 90 - distanceAngulaire(latVraie, lonVraie, a.declinaison, a.angleHoraire);
    ValeursMesure v;
    v.nomAstre = a.nom;
    v.numeroAstre = numero;
    v.date = jourVisees;
    const double zone = heure - fuseau;  // written as zone time
    v.heures = std::floor(zone);
    v.minutes = std::floor((zone - v.heures) * 60 + 1e-9);
    v.secondes = std::round(((zone - v.heures) * 60 - v.minutes) * 60);
    v.fuseau = fuseau;
    v.hvDegres = std::floor(ho);
    v.hvMinutes = (ho - v.hvDegres) * 60;
    v.latDegres = std::floor(std::abs(latEstimee));
    v.latMinutes = (std::abs(latEstimee) - v.latDegres) * 60;
    v.sud = latEstimee < 0;
    v.longDegres = std::floor(std::abs(lonEstimee));
    v.longMinutes = (std::abs(lonEstimee) - v.longDegres) * 60;
    v.est = lonEstimee < 0;
    Mesure m = ecrireMesure(v);
    EXPECT_TRUE(completerMesure(m));
    return m;
}

// No label may ever show a non-finite number.
void sansValeurNonFinie(const ResultatPoint& r)
{
    for (const QString& t : {r.lblLatitudeA, r.lblLongitudeA, r.lblRayonDI, r.lblAz, r.lblDist,
                             r.lblHeurePA.value_or(QString())}) {
        EXPECT_FALSE(t.contains(QStringLiteral("nan"), Qt::CaseInsensitive)) << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("inf"), Qt::CaseInsensitive)) << t.toStdString();
    }
}

void sansPoint(const ResultatPoint& r, const QString& latitude = {}, const QString& longitude = {})
{
    EXPECT_EQ(r.lblLatitudeA, latitude);
    EXPECT_EQ(r.lblLongitudeA, longitude);
    EXPECT_TRUE(r.lblRayonDI.isEmpty());
    EXPECT_TRUE(r.lblAz.isEmpty());
    EXPECT_TRUE(r.lblDist.isEmpty());
    EXPECT_FALSE(r.cmdAjouterAuJournal);
    sansValeurNonFinie(r);
}

const double latVraie = 47.5, lonVraie = 8.25, latEstimee = 47.0, lonEstimee = 7.5;

}  // namespace

// Sun sights computed from a chosen position, listed from another estimated
// position: the fix gives the chosen position back, to the 0.01' the cells keep.
TEST(CalculerPointAstro, RetrouveLaPositionChoisie)
{
    const double heures[] = {9, 15, 11, 13, 16.5};
    for (int nombre : {2, 5}) {
        SCOPED_TRACE(nombre);
        QList<Mesure> lignes;
        for (int i = 0; i < nombre; ++i)
            lignes.append(ligneObservee(ASTRE_SOLEIL, heures[i], latVraie, lonVraie, latEstimee, lonEstimee));
        const ResultatPoint r = calculerPointAstro(lignes);
        EXPECT_EQ(r.lblMethode, nombre == 2 ? QStringLiteral("Deux hauteurs ") : QStringLiteral("Veloni "));
        EXPECT_TRUE(r.cmdAjouterAuJournal);
        EXPECT_EQ(r.ligneCourante, nombre);
        EXPECT_NEAR(lireLatitude(r.lblLatitudeA), latVraie, 0.03 / 60);
        EXPECT_NEAR(lireLongitude(r.lblLongitudeA), lonVraie, 0.03 / 60);
        const double distance = distanceAngulaire(latVraie, lonVraie, latEstimee, lonEstimee) * 60;
        EXPECT_NEAR(lireInterceptMesure(r.lblDist), distance, 0.03);
        EXPECT_EQ(r.lblAz.size(), 3);
        EXPECT_NEAR(lireNombre(r.lblAz), calculerAzimut(latEstimee, lonEstimee, latVraie, lonVraie, 90 - distance / 60),
                    1);
        if (nombre == 2)
            EXPECT_TRUE(r.lblRayonDI.isEmpty());
        else
            EXPECT_LE(lireInterceptMesure(r.lblRayonDI), 0.01);
        // Sights hours apart cut well: nothing to say of them.
        EXPECT_TRUE(r.lblCoupe.isEmpty()) << r.lblCoupe.toStdString();
        sansValeurNonFinie(r);
    }
}

TEST(CalculerPointAstro, DixNeufHauteurs)
{
    QList<Mesure> lignes;
    for (int i = 0; i < MAXIMUM_HAUTEURS; ++i)
        lignes.append(ligneObservee(ASTRE_SOLEIL, 8.5 + i * 0.5, latVraie, lonVraie, latEstimee, lonEstimee));
    const ResultatPoint r = calculerPointAstro(lignes);
    EXPECT_EQ(r.lblMethode, QStringLiteral("Veloni "));
    EXPECT_TRUE(r.cmdAjouterAuJournal);
    EXPECT_NEAR(lireLatitude(r.lblLatitudeA), latVraie, 0.03 / 60);
    EXPECT_NEAR(lireLongitude(r.lblLongitudeA), lonVraie, 0.03 / 60);
    EXPECT_FALSE(r.lblRayonDI.isEmpty());
}

TEST(CalculerPointAstro, UneHauteurPrendSesCellules)
{
    Mesure m = ligneObservee(ASTRE_SOLEIL, 10, latEstimee, lonEstimee, latEstimee, lonEstimee);
    m.intercept = texteInterceptMesure(0);
    ResultatPoint r = calculerPointAstro({m});
    EXPECT_EQ(r.lblMethode, QStringLiteral("Une seule hauteur "));
    EXPECT_EQ(r.lblLatitudeA, QStringLiteral("47°00,00 N"));
    EXPECT_EQ(r.lblLongitudeA, QStringLiteral("007°30,00 W"));
    EXPECT_EQ(r.lblDist, QStringLiteral("0,00"));
    EXPECT_EQ(r.lblRayonDI, QStringLiteral("0,00"));
    EXPECT_EQ(r.lblAz, m.azimut);
    EXPECT_TRUE(r.cmdAjouterAuJournal);

    m.azimut = QStringLiteral("000");
    m.intercept = texteInterceptMesure(6);
    r = calculerPointAstro({m});
    EXPECT_EQ(r.lblLatitudeA, QStringLiteral("47°06,00 N"));
    EXPECT_EQ(r.lblLongitudeA, QStringLiteral("007°30,00 W"));
    EXPECT_EQ(r.lblAz, QStringLiteral("000"));
    EXPECT_EQ(r.lblDist, QStringLiteral("6,00"));
}

// The intercept's sign says which way the fix lies; the uncertainty has none.
TEST(CalculerPointAstro, UneHauteurIncertitudeJamaisNegative)
{
    Mesure m = ligneObservee(ASTRE_SOLEIL, 10, latEstimee, lonEstimee, latEstimee, lonEstimee);
    m.azimut = QStringLiteral("000");
    const struct
    {
        double intercept;
        const char* distance;
        const char* incertitude;
    } cas[] = {{6, "6,00", "6,00"}, {-6, "-6,00", "6,00"}, {-0.01, "-0,01", "0,01"}, {-2957.09, "-2957,09", "2957,09"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.intercept);
        m.intercept = texteInterceptMesure(c.intercept);
        const ResultatPoint r = calculerPointAstro({m});
        ASSERT_TRUE(r.cmdAjouterAuJournal);
        EXPECT_EQ(r.lblDist, QString::fromLatin1(c.distance));
        EXPECT_EQ(r.lblRayonDI, QString::fromLatin1(c.incertitude));
    }
}

TEST(CalculerPointAstro, ListeVideEtHeureDuPoint)
{
    const ResultatPoint vide = calculerPointAstro({});
    EXPECT_EQ(vide.lblMethode, QStringLiteral("La liste des hauteurs est vide "));
    EXPECT_FALSE(vide.lblHeurePA);  // keeps its last text
    EXPECT_EQ(vide.ligneCourante, 0);
    sansPoint(vide);

    // The last sight's zone time with its zone letter.
    const QList<Mesure> lignes = {
        ligneObservee(ASTRE_SOLEIL, 9, latVraie, lonVraie, latEstimee, lonEstimee, 0),
        ligneObservee(ASTRE_SOLEIL, 15.5, latVraie, lonVraie, latEstimee, lonEstimee, -2)};
    const ResultatPoint r = calculerPointAstro(lignes);
    ASSERT_TRUE(r.lblHeurePA);
    EXPECT_EQ(*r.lblHeurePA, QStringLiteral("20/03/2026 17:30:00 B"));
}

TEST(CalculerPointAstro, EchecsParNombreDeHauteurs)
{
    const Mesure bonne = ligneObservee(ASTRE_SOLEIL, 9, latVraie, lonVraie, latEstimee, lonEstimee);
    const Mesure autre = ligneObservee(ASTRE_SOLEIL, 15, latVraie, lonVraie, latEstimee, lonEstimee);
    Mesure dateIllisible = autre;
    dateIllisible.date = QStringLiteral("31/02/2026");
    Mesure horsTable = autre;
    horsTable.numeroAstre = QStringLiteral(" 300");
    // The same body at the same UT from the same position: one ground point.
    Mesure memePointAstral = bonne;
    memePointAstral.hauteurVraie = texteHauteurMesure(20, 0);
    // Three sights of the first point of Aries: ground points on the equator,
    // in one plane through the centre.
    QList<Mesure> equateur;
    for (double heure : {8.0, 10.0, 12.0})
        equateur.append(ligneObservee(ASTRE_POINT_VERNAL, heure, latVraie, lonVraie, latEstimee, lonEstimee));

    const QString calcul = QStringLiteral("Calcul"), impossible = QStringLiteral("impossible");
    const struct
    {
        const char* nom;
        QList<Mesure> lignes;
        QString latitude, longitude;
        int ligneCourante;
    } cas[] = {
        {"une_date_illisible", {dateIllisible}, {}, {}, 1},
        {"une_numero_hors_table", {horsTable}, {}, {}, 1},
        {"deux_date_illisible_en_premier", {dateIllisible, bonne}, calcul, impossible, 1},
        {"deux_date_illisible_reference", {bonne, dateIllisible}, calcul, impossible, 2},
        {"deux_meme_point_astral", {bonne, memePointAstral}, calcul, impossible, 2},
        {"deux_identiques", {bonne, bonne}, calcul, impossible, 2},
        {"trois_numero_hors_table", {bonne, horsTable, autre}, {}, {}, 2},
        {"trois_plan_par_le_centre", equateur, {}, {}, 3},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const ResultatPoint r = calculerPointAstro(c.lignes);
        sansPoint(r, c.latitude, c.longitude);
        EXPECT_EQ(r.ligneCourante, c.ligneCourante);
    }
}

// A one-sight step past the pole gives no position, and says why; the same
// sight stepping away from the pole gives one and says nothing.
TEST(CalculerPointAstro, UneHauteurAuDelaDuPoleDitPourquoi)
{
    Mesure m = ligneObservee(ASTRE_SOLEIL, 10, latEstimee, lonEstimee, latEstimee, lonEstimee);
    m.latitude = QStringLiteral("89°55,00 N");
    m.intercept = texteInterceptMesure(10);
    m.azimut = QStringLiteral("000");
    ASSERT_TRUE(lireHauteur(m));
    const ResultatPoint audela = calculerPointAstro({m});
    EXPECT_EQ(audela.lblMethode, QStringLiteral("Une seule hauteur "));
    sansPoint(audela);
    EXPECT_EQ(audela.avertissement,
              QStringLiteral("La droite de hauteur mène au-delà du pôle :\n"
                             "une seule hauteur ne donne pas de position ici."));

    m.azimut = QStringLiteral("180");
    const ResultatPoint endeca = calculerPointAstro({m});
    EXPECT_TRUE(endeca.cmdAjouterAuJournal);
    EXPECT_TRUE(endeca.avertissement.isEmpty());
    EXPECT_TRUE(endeca.lblLatitudeA.startsWith(QStringLiteral("89°45"))) << endeca.lblLatitudeA.toStdString();
}

// --- Two near-parallel lines crossed by a third ------------------------------

namespace {

const int ARCTURUS = PREMIERE_ETOILE + 57;

// A row taken on 14 December 2026 at the UT given, from the estimated position,
// its altitude set so that the reduction gives `intercept` (nautical miles).
Mesure ligneAvecIntercept(int numero, int heures, int minutes, int secondes, double latitude, double longitude,
                          double intercept)
{
    ValeursMesure v;
    v.numeroAstre = numero;
    v.date = QDate(1899, 12, 30).daysTo(QDate(2026, 12, 14));
    v.heures = heures;
    v.minutes = minutes;
    v.secondes = secondes;
    v.latDegres = std::floor(latitude);
    v.latMinutes = (latitude - v.latDegres) * 60;
    v.longDegres = std::floor(longitude);
    v.longMinutes = (longitude - v.longDegres) * 60;
    const std::optional<TypeHauteur> h = lireHauteur(ecrireMesure(v));
    EXPECT_TRUE(h);
    const double ho = hauteurCalculee(*h) + intercept / 60;
    v.hvDegres = std::floor(ho);
    v.hvMinutes = (ho - v.hvDegres) * 60;
    Mesure m = ecrireMesure(v);
    EXPECT_TRUE(completerMesure(m));
    return m;
}

// Intercept of a row seen from another position, nautical miles.
double interceptDepuis(const Mesure& m, double latitude, double longitude)
{
    TypeHauteur h = *lireHauteur(m);
    h.latitude = latitude;
    h.longitude = longitude;
    return (h.hauteurVraie - hauteurCalculee(h)) * 60;
}

}  // namespace

// Two Sun sights 7 s apart, 38' apart in intercept, and Arcturus crossing them
// at about 60°. The free-space start of the iteration is nearly singular here
// and led to the other crossing of the circles, some 3200 miles away.
TEST(CalculerPointAstro, DeuxLignesPresqueParallelesEtUneSecante)
{
    reinitialiserAstres();
    definirDossierProgramme(builtProgramDir());
    chargerCatalogue();
    const double lat = 45.5, lon = 4 + 12.5 / 60;
    const Mesure soleil1 = ligneAvecIntercept(ASTRE_SOLEIL, 9, 55, 0, lat, lon, -25.67);
    const Mesure soleil2 = ligneAvecIntercept(ASTRE_SOLEIL, 9, 55, 7, lat, lon, 12.89);
    const Mesure arcturus = ligneAvecIntercept(ARCTURUS, 9, 56, 0, lat, lon, 0.85);
    ASSERT_EQ(soleil1.intercept, QStringLiteral("-25,67"));
    ASSERT_EQ(soleil2.intercept, QStringLiteral("12,89"));
    ASSERT_EQ(arcturus.azimut, QStringLiteral("208"));

    const ResultatPoint r = calculerPointAstro({soleil1, soleil2, arcturus});
    ASSERT_TRUE(r.cmdAjouterAuJournal);
    const double latitude = lireLatitude(r.lblLatitudeA), longitude = lireLongitude(r.lblLongitudeA);
    EXPECT_LT(distanceAngulaire(latitude, longitude, lat, lon) * 60, 20);
    EXPECT_LT(lireInterceptMesure(r.lblDist), 20);
    // Half-way between the Sun's lines, on Arcturus' line: the residuals of
    // the Sun split the 38.56' evenly and leave the star's line nearly whole.
    const double i1 = interceptDepuis(soleil1, latitude, longitude);
    const double i2 = interceptDepuis(soleil2, latitude, longitude);
    EXPECT_NEAR(i1, -i2, 1);
    EXPECT_NEAR(i2 - i1, 38.56, 0.1);
    EXPECT_LT(std::abs(interceptDepuis(arcturus, latitude, longitude)), 5);
    // The radius says how badly the Sun's lines agree.
    EXPECT_NEAR(lireInterceptMesure(r.lblRayonDI), 27, 1);

    // Two sights: the Sun's concentric circles never meet; the second Sun
    // sight and the star meet near the estimate, on the Sun's line.
    sansPoint(calculerPointAstro({soleil1, soleil2}), QStringLiteral("Calcul"), QStringLiteral("impossible"));
    const ResultatPoint deux = calculerPointAstro({soleil2, arcturus});
    ASSERT_TRUE(deux.cmdAjouterAuJournal);
    const double lat2 = lireLatitude(deux.lblLatitudeA), lon2 = lireLongitude(deux.lblLongitudeA);
    EXPECT_LT(lireInterceptMesure(deux.lblDist), 20);
    EXPECT_NEAR(interceptDepuis(soleil2, lat2, lon2), 0, 0.05);
    EXPECT_NEAR(interceptDepuis(arcturus, lat2, lon2), 0, 0.05);

    // One sight: a Mercator step of the intercept along the azimuth.
    const ResultatPoint une = calculerPointAstro({soleil2});
    EXPECT_EQ(une.lblDist, QStringLiteral("12,89"));
    EXPECT_NEAR(distanceAngulaire(lireLatitude(une.lblLatitudeA), lireLongitude(une.lblLongitudeA), lat, lon) * 60,
                12.89, 0.05);
}

// --- The Sun and the Moon in reciprocal azimuths -----------------------------

namespace {

// 15 December 2026 at 12:00 UT off Mozambique: the Sun in 258°, the Moon in
// 079°, so the lines of position cross at about 1°. The estimate lies 20 miles
// along them.
const QDate jourReciproques(2026, 12, 15);
const TypePosition positionReciproques = {-20 - 10 / 60.0, -32 - 50 / 60.0};
const TypePosition estimeReciproques = {positionReciproques.latitude + 20 / 60.0 * std::cos(348 * RADIAN),
                                        positionReciproques.longitude
                                            - 20 / 60.0 * std::sin(348 * RADIAN)
                                                  / std::cos(positionReciproques.latitude * RADIAN)};

Mesure ligneReciproque(int numero, double erreurMinutes = 0)
{
    Mesure m = viseeAstre(numero, jourReciproques, 12, 0, positionReciproques, estimeReciproques, erreurMinutes);
    EXPECT_TRUE(completerMesure(m));
    return m;
}

// The widest cut of the rows' lines at a position, from their azimuths there.
double coupeDesLignes(const QList<Mesure>& lignes, double latitude, double longitude)
{
    double coupe = 0;
    for (int i = 0; i < lignes.size(); ++i)
        for (int j = i + 1; j < lignes.size(); ++j) {
            TypeHauteur a = *lireHauteur(lignes[i]), b = *lireHauteur(lignes[j]);
            a.latitude = b.latitude = latitude;
            a.longitude = b.longitude = longitude;
            coupe = std::max(coupe, coupeDesAzimuts(calculerAzimut(latitude, longitude, a.declinaison, a.angleHoraire,
                                                                   hauteurCalculee(a)),
                                                    calculerAzimut(latitude, longitude, b.declinaison, b.angleHoraire,
                                                                   hauteurCalculee(b))));
        }
    return coupe;
}

// What the frame says of a cut, degrees cut to the tenth.
QString texteCoupeAttendu(double coupe, bool plusieurs)
{
    return QStringLiteral("Droites coupées sous ") + QString::number(std::floor(coupe * 10) / 10, 'f', 1).replace(u'.', u',')
           + (plusieurs ? QStringLiteral("° au plus :") : QStringLiteral("° :"))
           + QStringLiteral("\npoint incertain le long\ndes droites.");
}

}  // namespace

// The Sun read half a minute low moves the crossing of the nearly parallel
// lines some twenty miles along them. The fix is still shown, the cut named
// beside it and the radius what half a minute makes of that cut; a third
// line along the others does not make it sound.
TEST(CalculerPointAstro, SoleilEtLuneReciproquesAvecUneHauteurFausse)
{
    reinitialiserAstres();
    definirDossierProgramme(builtProgramDir());
    chargerCatalogue();
    const Mesure soleil = ligneReciproque(ASTRE_SOLEIL, -0.5);
    const Mesure lune = ligneReciproque(ASTRE_LUNE);
    ASSERT_NEAR(lireNombre(soleil.azimut), 258, 1);
    ASSERT_NEAR(lireNombre(lune.azimut), 79, 1);

    const struct
    {
        const char* nom;
        QList<Mesure> lignes;
        const char* methode;
        bool soleilFaux;
    } cas[] = {
        {"deux_hauteurs", {soleil, lune}, "Deux hauteurs ", true},
        {"la_lune_une_seconde_fois", {soleil, lune, lune}, "Veloni ", true},
        {"trois_hauteurs_justes", {ligneReciproque(ASTRE_SOLEIL), lune, lune}, "Veloni ", false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const ResultatPoint r = calculerPointAstro(c.lignes);
        EXPECT_EQ(r.lblMethode, QString::fromUtf8(c.methode));
        ASSERT_TRUE(r.cmdAjouterAuJournal);
        const double latitude = lireLatitude(r.lblLatitudeA), longitude = lireLongitude(r.lblLongitudeA);
        const double erreur =
            distanceAngulaire(latitude, longitude, positionReciproques.latitude, positionReciproques.longitude) * 60;
        const double coupe = coupeDesLignes(c.lignes, latitude, longitude);
        ASSERT_LT(coupe, 3);
        EXPECT_EQ(r.lblCoupe, texteCoupeAttendu(coupe, c.lignes.size() > 2));
        // Three lines through one point have no residual: half a minute sets it.
        const double rayon = lireInterceptMesure(r.lblRayonDI);
        EXPECT_NEAR(rayon, leLongDesDroites(0.5, coupe), 0.02) << r.lblRayonDI.toStdString();
        if (c.soleilFaux) {
            // The fault is real: the fix lies miles off, which the radius says.
            EXPECT_GT(erreur, 10);
            EXPECT_GT(rayon, erreur / 2);
        }
        sansValeurNonFinie(r);
    }
}
