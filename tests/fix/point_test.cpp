#include "fix/point.h"

#include "ephemeris/horizon.h"
#include "ephemeris/textes.h"

#include <gtest/gtest.h>

#include <cmath>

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
        EXPECT_EQ(p->incertitude, 0);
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

TEST(PointPlusieursHauteurs, SystemeSingulierSansValeurNonFinie)
{
    // Ground points all on the equator lie in one plane through the centre.
    QList<TypeHauteur> equateur;
    for (double gha : {10.0, 40.0, 70.0, 100.0})
        equateur.append(visee({0, gha}, 20, 30, 20, 30));
    EXPECT_FALSE(pointPlusieursHauteurs(equateur));
    EXPECT_FALSE(pointPlusieursHauteurs({}));
}
