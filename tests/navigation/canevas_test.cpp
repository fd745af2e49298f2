#include "navigation/canevas.h"

#include "ephemeris/astres.h"
#include "ephemeris/horizon.h"
#include "ephemeris/unites.h"
#include "navigation/mesure.h"
#include "navigation/point.h"
#include "navigation/reduction.h"
#include "support/locale_guard.h"
#include "support/programme_temporaire.h"
#include "support/visees.h"
#include "texts/langue.h"
#include "texts/textes.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

namespace {

constexpr double W = 6000;
constexpr double H = 6000;

// A sheet of 6000 x 6000 units at scale S, true to scale along `latitude`, centred there.
EtatCanevas feuille(double echelle, double latitude, double longitude)
{
    EtatCanevas e;
    e.largeur = W;
    e.hauteur = H;
    appliquerEchelle(e, echelle, latitude);
    centrerCanevas(e, latitude, longitude);
    return e;
}

// "047°30' W", "10°30,5' N", "10° N" back to signed degrees (West and North positive).
double lireEtiquette(const QString& texte)
{
    static const QRegularExpression forme(QStringLiteral("^(\\d+)°(?:(\\d\\d(?:[.,]\\d)?)')? ([NSEW])$"));
    const auto m = forme.match(texte);
    EXPECT_TRUE(m.hasMatch()) << texte.toStdString();
    double valeur = m.captured(1).toDouble();
    if (!m.captured(2).isEmpty())
        valeur += QString(m.captured(2)).replace(u',', u'.').toDouble() / 60;
    return m.captured(3) == u"S" || m.captured(3) == u"E" ? -valeur : valeur;
}

// Distance in units from a point to the nearest segment of the strokes.
double distanceAuTrace(const TraceCourbe& trace, const PointCanevas& p)
{
    double meilleure = INFINITY;
    for (const auto& trait : trace.traits) {
        for (size_t i = 0; i < trait.size(); ++i) {
            const PointCanevas a = trait[i];
            const PointCanevas b = i + 1 < trait.size() ? trait[i + 1] : a;
            const double dx = b.x - a.x;
            const double dy = b.y - a.y;
            const double l2 = dx * dx + dy * dy;
            const double t = l2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l2, 0.0, 1.0) : 0;
            meilleure = std::min(meilleure, std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y));
        }
    }
    return meilleure;
}

// A pixel of the screen at 96 dots per inch, in drawing units.
constexpr double PIXEL = 15;

// A circle of equal altitude: ground point and radius, degrees, West positive.
struct Cercle
{
    double declinaison = 0;
    double angleHoraire = 0;
    double rayon = 0;
};

TraceCourbe tracer(const EtatCanevas& e, const Cercle& c)
{
    return tracerCercleHauteur(e, degresEnRadians(c.declinaison), degresEnRadians(c.angleHoraire),
                               degresEnRadians(90 - c.rayon));
}

// The points of the circle on the sheet where it crosses each column and each
// row of pixels, the edges' own included, found apart from the drawing: on a
// meridian from the latitude, on a parallel from the longitude.
std::vector<PointCanevas> pointsDuCercleSurLaFeuille(const EtatCanevas& e, const Cercle& c)
{
    const double d = degresEnRadians(c.declinaison);
    const double cosZ = std::cos(degresEnRadians(c.rayon));
    std::vector<PointCanevas> points;
    auto garder = [&](double latitude, double longitude) {
        // At each turn of longitudes the sheet shows.
        longitude = e.longitudeEst + std::fmod(std::fmod(longitude - e.longitudeEst, 360) + 360, 360);
        for (; longitude < e.longitudeOuest; longitude += 360)
            if (dansCanevas(e, latitude, longitude))
                points.push_back(projeterCanevas(e, latitude, longitude));
    };
    std::vector<double> colonnes{1, e.largeur - 1};
    for (double x = PIXEL; x < e.largeur; x += PIXEL)
        colonnes.push_back(x);
    for (const double x : colonnes) {
        // sin δ sin φ + cos δ cos(λ - G) cos φ = cos z
        const double longitude = longitudeSous(e, x);
        const double a = std::sin(d);
        const double b = std::cos(d) * std::cos(degresEnRadians(longitude - c.angleHoraire));
        const double r = std::hypot(a, b);
        if (std::fabs(cosZ) > r)
            continue;
        for (const double signe : {1.0, -1.0}) {
            const double latitude = std::atan2(a, b) + signe * std::acos(cosZ / r);
            if (std::fabs(latitude) < PI / 2)
                garder(radiansEnDegres(latitude), longitude);
        }
    }
    std::vector<double> lignes{1, e.hauteur - 1};
    for (double y = PIXEL; y < e.hauteur; y += PIXEL)
        lignes.push_back(y);
    for (const double y : lignes) {
        const double latitude = latitudeSous(e, y);
        const double f = degresEnRadians(latitude);
        const double cosEcart = (cosZ - std::sin(d) * std::sin(f)) / (std::cos(d) * std::cos(f));
        if (!(std::fabs(cosEcart) <= 1))
            continue;
        const double ecart = radiansEnDegres(std::acos(cosEcart));
        garder(latitude, c.angleHoraire + ecart);
        garder(latitude, c.angleHoraire - ecart);
    }
    return points;
}

// The whole of the circle that falls on the sheet is drawn, from edge to edge
// or closed on itself: every point of it on a column or row of pixels lies
// within `ecart` of the strokes, and no two points of a stroke stand farther
// apart than that.
void verifierCourbeEntiere(const EtatCanevas& e, const Cercle& c, const TraceCourbe& t, double ecart)
{
    double plusLongue = 0;
    for (const auto& trait : t.traits)
        for (size_t i = 1; i < trait.size(); ++i)
            plusLongue = std::max(plusLongue, std::hypot(trait[i].x - trait[i - 1].x, trait[i].y - trait[i - 1].y));
    EXPECT_LE(plusLongue, ecart);
    const std::vector<PointCanevas> attendus = pointsDuCercleSurLaFeuille(e, c);
    ASSERT_FALSE(attendus.empty());
    double pire = 0;
    PointCanevas oublie;
    for (const PointCanevas& p : attendus) {
        const double distance = distanceAuTrace(t, p);
        if (distance > pire) {
            pire = distance;
            oublie = p;
        }
    }
    EXPECT_LE(pire, ecart) << "left out near (" << oublie.x << ", " << oublie.y << ") of " << attendus.size()
                           << " points";
}

} // namespace

TEST(ProjectionCanevas, CentreEdgesAndRoundTrip)
{
    const EtatCanevas e = feuille(10000, 47.5, 4.2);
    // k follows the scale and the cosine of the latitude it is true along.
    EXPECT_DOUBLE_EQ(e.facteurEchelle, 104882050 * std::cos(47.5 * PI / 180) / 10000);
    const PointCanevas centre = projeterCanevas(e, e.latitudeCentre, 4.2);
    EXPECT_NEAR(centre.x, W / 2, 1e-6);
    EXPECT_NEAR(centre.y, H / 2, 1e-6);
    EXPECT_NEAR(e.latitudeCentre, 47.5, 1e-12);
    EXPECT_NEAR(projeterCanevas(e, e.latitudeNord, e.longitudeEst).y, 0, 1e-6);
    EXPECT_NEAR(projeterCanevas(e, e.latitudeSud, e.longitudeEst).y, H, 1e-6);
    EXPECT_NEAR(projeterCanevas(e, e.latitudeSud, e.longitudeEst).x, W, 1e-6);
    // West is to the left, North up; a degree of longitude is k units.
    EXPECT_NEAR(projeterCanevas(e, 47.5, 4.2 + 0.01).x, W / 2 - 0.01 * e.facteurEchelle, 1e-6);
    // Mercator: a small step of latitude is 1/cos(latitude) times a step of longitude.
    const double dy = projeterCanevas(e, 47.5, 4.2).y - projeterCanevas(e, 47.5 + 0.01, 4.2).y;
    EXPECT_NEAR(dy / (0.01 * e.facteurEchelle) * std::cos(47.5 * 3.141592653589793 / 180), 1, 1e-3);
    // The read-out under a point gives it back.
    for (const auto& [lat, lon] : {std::pair{47.6, 4.0}, std::pair{47.3, 4.45}}) {
        const PointCanevas p = projeterCanevas(e, lat, lon);
        EXPECT_NEAR(latitudeSous(e, p.y), lat, 1e-9);
        EXPECT_NEAR(longitudeSous(e, p.x), lon, 1e-9);
    }
}

TEST(ProjectionCanevas, CentringKeepsTheScaleAndStaysOffThePoles)
{
    EtatCanevas e = feuille(50000, 0, 0);
    const double k = e.facteurEchelle;
    centrerCanevas(e, 60, -10);
    EXPECT_EQ(e.facteurEchelle, k);
    EXPECT_NEAR(e.latitudeCentre, 60, 1e-12);
    EXPECT_NEAR((e.longitudeOuest + e.longitudeEst) / 2, -10, 1e-12);
    for (const double pole : {90.0, -90.0, 89.7}) {
        SCOPED_TRACE(pole);
        centrerCanevas(e, pole, 0);
        EXPECT_NEAR(std::fabs(e.latitudeCentre), 89, 1e-9);
        EXPECT_LT(e.latitudeNord, 90);
        EXPECT_GT(e.latitudeSud, -90);
    }
}

// Placed at a scale, the sheet is true to it along its centre's parallel: a
// minute of latitude there measures 104882050 / (60 S) units wherever the
// centre lies, poles held off as centring holds them.
TEST(ProjectionCanevas, PlacedAtAScaleTrueAlongItsCentre)
{
    const struct
    {
        double latitude;
        double centre;
    } cas[] = {{0, 0}, {47, 47}, {-60, -60}, {89.7, 89}, {-90, -89}};
    EtatCanevas e = feuille(50000, 0, 0);
    for (const auto& c : cas) {
        SCOPED_TRACE(c.latitude);
        placerCanevas(e, 10000, c.latitude, -10);
        EXPECT_EQ(e.echelleCanevas, 10000);
        EXPECT_NEAR(e.latitudeCentre, c.centre, 1e-9);
        EXPECT_NEAR((e.longitudeOuest + e.longitudeEst) / 2, -10, 1e-9);
        const double minute = projeterCanevas(e, e.latitudeCentre - 0.5 / 60, -10).y
                              - projeterCanevas(e, e.latitudeCentre + 0.5 / 60, -10).y;
        // 57.3 for the degrees in a radian of the Mercator function: 7e-5 long.
        EXPECT_NEAR(minute, 104882050.0 / 60 / 10000, 104882050.0 / 60 / 10000 * 1e-4);
    }
}

TEST(ProjectionCanevas, ArrondirPas)
{
    const struct
    {
        double pas;
        double attendu;
    } cas[] = {
        {0, 30.0 / 3600},        {0.001, 30.0 / 3600}, {30.0 / 3600, 1.0 / 60},
        {1.0 / 60, 2.0 / 60},    {0.02, 2.0 / 60},      {0.3, 20.0 / 60},
        {20.0 / 60, 0.5},        {0.5, 1},              {0.99, 1},
        {1, 2},                  {19.99, 20},           {20, 30},
        {25, 30},                {45, 30},              {1e9, 30},
        // Below half a degree the comparison is in single precision: a step a
        // hair under 1' equals 1' there, so it goes to the next rung.
        {1.0 / 60 - 1e-12, 2.0 / 60}, {0.5 - 1e-12, 0.5},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.pas);
        EXPECT_EQ(arrondirPas(c.pas), c.attendu);
    }
}

TEST(ProjectionCanevas, GraduationLabels)
{
    const struct
    {
        bool meridien;
        double valeur;
        double pas;
        const char* attendu;
    } cas[] = {
        {true, 5.5, 0.5, "005°30' W"},
        {true, 185.25, 5.0 / 60, "174°45' E"},  // folded by whole turns
        {true, -185.25, 5.0 / 60, "174°45' W"},
        {true, 545.25, 5.0 / 60, "174°45' E"},
        {true, -545.25, 5.0 / 60, "174°45' W"},
        {true, 720, 10, "000° W"},
        {true, 0, 1, "000° W"},
        {true, -180, 10, "180° E"},
        {true, 180, 10, "180° W"},
        {true, -3.0 - 20.0 / 60, 10.0 / 60, "003°20' E"},
        {true, 6 - 1e-12, 1.0 / 60, "006° W"},  // never 005°60'
        {false, 10.5, 0.5, "10°30' N"},
        {false, 10, 0.5, "10° N"},
        {false, 0, 0.5, "00° N"},
        {false, -0.5, 0.5, "00°30' S"},
        {false, 59.0 + 59.0 / 60, 1.0 / 60, "59°59' N"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.attendu);
        const QString texte = c.meridien ? etiquetteMeridien(c.valeur, c.pas) : etiquetteParallele(c.valeur, c.pas);
        EXPECT_EQ(texte, QString::fromUtf8(c.attendu));
    }
}

TEST(ProjectionCanevas, HalfMinuteLabelsInEveryLocale)
{
    constexpr double pas = 30.0 / 3600;
    for (const auto& [locale, separateur] : {std::pair{QLocale(QLocale::French, QLocale::France), u','},
                                             std::pair{QLocale(QLocale::English, QLocale::UnitedStates), u'.'}}) {
        LocaleGuard garde(locale);
        SCOPED_TRACE(locale.name().toStdString());
        EXPECT_EQ(etiquetteParallele(10 + 0.5 / 60, pas), QStringLiteral("10°00") + separateur + QStringLiteral("5' N"));
        EXPECT_EQ(etiquetteParallele(10 + 1.0 / 60, pas), QStringLiteral("10°01") + separateur + QStringLiteral("0' N"));
        EXPECT_EQ(etiquetteParallele(10, pas), QStringLiteral("10° N"));
        // Every line of a half-minute graticule has a label of its own, read back to its value.
        std::set<QString> vus;
        for (int i = -250; i <= 250; ++i) {
            const QString texte = etiquetteMeridien(pas * i, pas);
            EXPECT_TRUE(vus.insert(texte).second) << texte.toStdString();
            EXPECT_NEAR(lireEtiquette(texte), pas * i, 1e-9) << texte.toStdString();
        }
    }
}

TEST(ProjectionCanevas, GraticuleAtEveryScaleOfTheMenu)
{
    for (const double echelle : ECHELLES_CANEVAS) {
        SCOPED_TRACE(echelle);
        const EtatCanevas e = feuille(echelle, 47.5, 4.2);
        const QuadrillageCanevas q = quadrillageCanevas(e);
        ASSERT_EQ(q.lignes.size(), q.textes.size());
        // At the smallest scales the sheet is wider than the whole Earth: its
        // meridians come round again.
        const double span = e.longitudeOuest - e.longitudeEst;
        int meridiens = 0;
        std::set<QString> vus;
        for (size_t i = 0; i < q.lignes.size(); ++i) {
            const LigneCanevas& l = q.lignes[i];
            const TexteCanevas& t = q.textes[i];
            if (span < 360) {
                EXPECT_TRUE(vus.insert(t.texte).second) << t.texte.toStdString();
            }
            const double valeur = lireEtiquette(t.texte);
            if (l.a.x == l.b.x) {
                // A meridian from the bottom to the top, its label ending 20 units left of it.
                ++meridiens;
                EXPECT_EQ(l.a.y, H);
                EXPECT_EQ(l.b.y, 0);
                EXPECT_TRUE(t.finADroite);
                EXPECT_EQ(t.coin.x, l.a.x - 20);
                EXPECT_EQ(t.coin.y, H - 300);
                EXPECT_NEAR(std::remainder(longitudeSous(e, l.a.x) - valeur, 360), 0, 0.6 / e.facteurEchelle)
                    << t.texte.toStdString();
            } else {
                EXPECT_EQ(l.a.x, 1);
                EXPECT_EQ(l.b.x, W);
                EXPECT_EQ(t.coin.x, 110);
                EXPECT_EQ(t.coin.y, l.a.y + 20);
                EXPECT_NEAR(latitudeSous(e, l.a.y), valeur, 1e-9) << t.texte.toStdString();
            }
        }
        // About one line every 1200 units, never more than one every 600
        // unless the step is already the largest, 30°.
        const int paralleles = int(q.lignes.size()) - meridiens;
        EXPECT_GE(paralleles, 2);
        EXPECT_GE(meridiens, 2);
        EXPECT_LE(paralleles, int(W / 600) + 2);
        EXPECT_LE(meridiens, std::max(int(W / 600), int(span / 30)) + 2);
    }
}

TEST(ProjectionCanevas, NoParallelFrom89Degrees)
{
    const EtatCanevas e = feuille(5000000, 89, 0);
    ASSERT_GT(e.latitudeNord, 89.5);
    for (const TexteCanevas& t : quadrillageCanevas(e).textes)
        if (t.texte.endsWith(u'N') || t.texte.endsWith(u'S')) {
            EXPECT_LT(std::fabs(lireEtiquette(t.texte)), 89) << t.texte.toStdString();
        }
    // The meridian step grows with 1/cos of the centre's latitude.
    EXPECT_GT(pasMeridiens(100000, 80), pasMeridiens(100000, 0));
}

TEST(EchelleCanevas, MenuTextsAndZoomLadders)
{
    EXPECT_EQ(texteEchelleCanevas(5000000), QStringLiteral("1/5 000 000"));
    EXPECT_EQ(texteEchelleCanevas(7500), QStringLiteral("1/7 500"));
    EXPECT_EQ(texteEchelleCanevas(1000), QStringLiteral("1/1 000"));
    const struct
    {
        double de;
        double avant;
        double arriere;
    } cas[] = {{5000000, 1000000, 5000000}, {1000000, 750000, 5000000}, {1500, 1000, 2000}, {1000, 1000, 2000},
               {3817, 2000, 5000},          {999, 1000, 1000},          {10000, 7500, 20000}, {6e6, 5000000, 5000000}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.de);
        EXPECT_EQ(echelleZoomAvant(c.de), c.avant);
        EXPECT_EQ(echelleZoomArriere(c.de), c.arriere);
    }
}

TEST(EchelleCanevas, ZoomByRectangle)
{
    const EtatCanevas e = feuille(10000, 0, 0);
    // 200 units or less either way does not zoom.
    EXPECT_FALSE(zoomRectangle(e, 100, 100, 250, 150));
    EXPECT_FALSE(zoomRectangle(e, 100, 100, 150, 250));
    EXPECT_FALSE(zoomRectangle(e, 100, 100, 200, 3000));
    // Half the width around the centre: half the denominator, same centre.
    const auto moitie = zoomRectangle(e, W / 4, H / 4, W / 2, H / 2);
    ASSERT_TRUE(moitie);
    EXPECT_GE(moitie->echelle, 4999);
    EXPECT_LE(moitie->echelle, 5000);
    EXPECT_EQ(moitie->echelle, std::floor(moitie->echelle));
    EXPECT_NEAR(moitie->latitude, 0, 1e-9);
    EXPECT_NEAR(moitie->longitude, 0, 1e-9);
    // A small rectangle stops at 1 to 1000.
    const auto petit = zoomRectangle(e, 1000, 1000, 201, 201);
    ASSERT_TRUE(petit);
    EXPECT_EQ(petit->echelle, 1000);
    // Near a pole the centre stays at 89°.
    const EtatCanevas nord = feuille(5000000, 89, 0);
    const auto haut = zoomRectangle(nord, W / 2 - 150, 0, 300, 300);
    ASSERT_TRUE(haut);
    EXPECT_EQ(haut->latitude, 89);
    EXPECT_GE(haut->echelle, 1000);
}

TEST(EchelleCanevas, ArrowKeysPan)
{
    EtatCanevas e = feuille(10000, 45, 0);
    const double k = e.facteurEchelle;
    const double ouest = e.longitudeOuest;
    deplacerCanevas(e, DirectionCanevas::Droite);
    EXPECT_DOUBLE_EQ(e.longitudeOuest, ouest - 300 / k);
    EXPECT_EQ(e.echelleCanevas, 10000);
    deplacerCanevas(e, DirectionCanevas::Gauche);
    EXPECT_DOUBLE_EQ(e.longitudeOuest, ouest);

    // Up keeps the span of longitude: the denominator follows the cosine.
    const double span = e.longitudeOuest - e.longitudeEst;
    deplacerCanevas(e, DirectionCanevas::Haut);
    EXPECT_GT(e.latitudeCentre, 45);
    EXPECT_DOUBLE_EQ(e.longitudeOuest - e.longitudeEst, span);
    EXPECT_EQ(e.echelleCanevas, std::floor(span * 104882050 * std::cos(e.latitudeCentre * PI / 180) / W));
    EXPECT_NEAR(e.echelleCanevas / 10000, std::cos(e.latitudeCentre * PI / 180) / std::cos(45 * PI / 180), 1e-4);
    // k is taken again from the whole denominator: the sheet stays within a hair of its centre.
    EXPECT_NEAR(e.facteurEchelle, k, k * 1e-4);
    EXPECT_NEAR(latitudeSous(e, H / 2), e.latitudeCentre, 1e-3);
}

TEST(EchelleCanevas, PanningTowardAPoleKeepsAScale)
{
    for (const double sens : {1.0, -1.0}) {
        const auto direction = sens > 0 ? DirectionCanevas::Haut : DirectionCanevas::Bas;
        // At 1 to 1000 a key moves the sheet a few seconds of arc: start near the pole.
        for (const auto& [echelle, depart] : {std::pair{1000.0, 88.7}, std::pair{5000000.0, 0.0}}) {
            SCOPED_TRACE(echelle);
            EtatCanevas e = feuille(echelle, sens * depart, 0);
            for (int i = 0; i < 3000; ++i) {
                deplacerCanevas(e, direction);
                ASSERT_LE(std::fabs(e.latitudeCentre), 89) << i;
                ASSERT_GE(e.echelleCanevas, 1000) << i;
                ASSERT_TRUE(std::isfinite(e.facteurEchelle) && e.facteurEchelle > 0) << i;
                ASSERT_TRUE(std::isfinite(e.longitudeOuest) && std::isfinite(e.latitudeNord)) << i;
            }
            EXPECT_NEAR(std::fabs(e.latitudeCentre), 89, 1e-9);
            // The sheet stays whole: its centre in the middle, its edges where it draws them.
            EXPECT_NEAR(projeterCanevas(e, e.latitudeCentre, (e.longitudeOuest + e.longitudeEst) / 2).y, H / 2, 1);
            EXPECT_NEAR(projeterCanevas(e, 0, e.longitudeEst).x, W, 1);
            EXPECT_LT(quadrillageCanevas(e).lignes.size(), 100u);
        }
    }
}

// Moved round the Earth, across the 180° meridian either way and on past a
// whole turn, by the arrow keys or by rectangles dragged past the sheet's
// edge, the sheet still places a logbook point at its centre and labels its
// meridians within 180° E and W.
TEST(EchelleCanevas, MovedRoundTheEarth)
{
    const double est = -(179 + 50.0 / 60);
    // At 1 to 5000000 a key moves the sheet about 14°, a rectangle as wide as
    // the sheet from its middle half the sheet's 286°: either goes more than a
    // turn and a half.
    const struct
    {
        const char* cas;
        double depart;
        int fois;
        std::function<void(EtatCanevas&)> deplacer;
    } cas[] = {
        {"Right", est, 40, [](EtatCanevas& e) { deplacerCanevas(e, DirectionCanevas::Droite); }},
        {"Left", -est, 40, [](EtatCanevas& e) { deplacerCanevas(e, DirectionCanevas::Gauche); }},
        {"rectangles eastward", est, 4,
         [](EtatCanevas& e) {
             const auto zoom = zoomRectangle(e, W / 2, H / 4, W, H / 2);
             ASSERT_TRUE(zoom);
             placerCanevas(e, zoom->echelle, zoom->latitude, zoom->longitude);
         }},
    };
    const SourcesCanevas toutes{true, true, true, true};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        EtatCanevas e = feuille(5000000, 0, c.depart);
        for (int i = 1; i <= c.fois; ++i) {
            SCOPED_TRACE(i);
            c.deplacer(e);
            const double centre = longitudeDans180(longitudeSous(e, W / 2));
            const QList<TypePointJournal> points{
                pointJournal(SourceSaisi, 0, centre, valeurDate(QDate(2026, 3, 4)), 9, 0, 0)};
            const MarquesCanevas m = marquesJournal(e, points, toutes);
            ASSERT_EQ(m.marques.size(), 1u);
            EXPECT_NEAR(m.marques[0].positions[0].x, W / 2, 1e-6);
            for (const TexteCanevas& t : quadrillageCanevas(e).textes) {
                if (!t.finADroite)
                    continue;
                const double valeur = lireEtiquette(t.texte);
                EXPECT_LE(std::fabs(valeur), 180) << t.texte.toStdString();
                EXPECT_NEAR(std::remainder(longitudeSous(e, t.coin.x + 20) - valeur, 360), 0, 0.6 / e.facteurEchelle)
                    << t.texte.toStdString();
            }
        }
    }
}

TEST(MarquesCanevas, PlacedInsideTheSheetAtMostForty)
{
    const EtatCanevas e = feuille(100000, 47.5, 4.2);
    auto point = [](double lat, double lon, qint16 source = SourceSaisi) {
        return pointJournal(source, lat, lon, valeurDate(QDate(2026, 3, 4)), 9, 15, 0);
    };
    const SourcesCanevas toutes{true, true, true, true};

    // A point at the centre; one on the north edge and one outside get none.
    QList<TypePointJournal> points{point(e.latitudeCentre, 4.2), point(e.latitudeNord, 4.2), point(10, 4.2),
                                   point(47.6, 4.0, SourceAstro)};
    MarquesCanevas m = marquesJournal(e, points, toutes);
    ASSERT_EQ(m.marques.size(), 2u);
    EXPECT_FALSE(m.incomplet);
    EXPECT_EQ(m.marques[0].numero, 1);
    EXPECT_NEAR(m.marques[0].positions[0].x, W / 2, 1e-6);
    EXPECT_NEAR(m.marques[0].positions[0].y, H / 2, 1e-6);
    EXPECT_EQ(m.marques[1].numero, 4);
    EXPECT_EQ(m.marques[1].source, SourceAstro);
    EXPECT_NEAR(m.marques[1].positions[0].x, W / 2 + 0.2 * e.facteurEchelle, 1e-6);

    // An unticked source takes no slot and does not count toward the forty.
    QList<TypePointJournal> beaucoup;
    for (int i = 0; i < 45; ++i)
        beaucoup.append(point(47.5, 4.2 + i * 0.001, i == 44 ? SourceGPS : SourceSaisi));
    m = marquesJournal(e, beaucoup, {false, true, true, true});
    EXPECT_EQ(m.marques.size(), 1u);
    EXPECT_FALSE(m.incomplet);
    m = marquesJournal(e, beaucoup, toutes);
    EXPECT_EQ(m.marques.size(), 40u);
    EXPECT_TRUE(m.incomplet);
    // Forty markers then any record, even off the sheet, ends the plotting.
    beaucoup = beaucoup.mid(0, 40);
    EXPECT_FALSE(marquesJournal(e, beaucoup, toutes).incomplet);
    beaucoup.append(point(-30, 100));
    EXPECT_TRUE(marquesJournal(e, beaucoup, toutes).incomplet);
}

TEST(MarquesCanevas, AcrossThe180Meridian)
{
    const EtatCanevas e = feuille(200000, 0, 180);
    ASSERT_GT(e.longitudeOuest, 185.5);
    const QList<TypePointJournal> points{pointJournal(SourceSaisi, 0.5, -175, valeurDate(QDate(2026, 3, 4)), 9, 0, 0)};
    const MarquesCanevas m = marquesJournal(e, points, {true, true, true, true});
    ASSERT_EQ(m.marques.size(), 1u);
    EXPECT_NEAR(m.marques[0].positions[0].x, projeterCanevas(e, 0.5, 185).x, 1e-6);
    bool etiquette = false;
    for (const TexteCanevas& t : quadrillageCanevas(e).textes)
        etiquette |= t.texte == QStringLiteral("175° E");
    EXPECT_TRUE(etiquette);
}

// A logbook point is marked at the turn of longitude nearest the sheet's
// centre, so that it stands among the lines of its fix, and on a sheet wider
// than a turn at every turn the sheet shows, whichever side of the 180°
// meridian the centre lies and however far the keys took it round the Earth.
TEST(MarquesCanevas, AtTheTurnNearestTheCentreAndEveryTurnShown)
{
    // A passage across the 180° meridian at 10° S: 179°50' E, 179°50' W, 179°30' W, 170° W.
    const double longitudes[] = {-(179 + 50.0 / 60), 179 + 50.0 / 60, 179.5, 170};
    // A sheet at 1 to 5000000 filling the screen, and a rectangle 470 pixels
    // wide dragged on it: 341° of longitude.
    constexpr double ECRAN = 17850;
    const double zoom = std::floor(5000000.0 * 470 * 15 / ECRAN);
    const struct
    {
        const char* cas;
        double largeur;
        double echelle;
        double centre;
        DirectionCanevas direction;
        int fois;
    } cas[] = {
        {"zoomed across 180°, centred 170° E", ECRAN, zoom, -170, DirectionCanevas::Droite, 0},
        {"zoomed across 180°, centred 170° W", ECRAN, zoom, 170, DirectionCanevas::Droite, 0},
        {"zoomed, then 300 Left", ECRAN, zoom, -170, DirectionCanevas::Gauche, 300},
        {"zoomed, then 300 Right", ECRAN, zoom, 170, DirectionCanevas::Droite, 300},
        // 300° wide, an edge past the meridian 0°.
        {"narrower than a turn, centred 100° W", W, 5150000, 100, DirectionCanevas::Droite, 0},
        {"narrower than a turn, centred 100° E", W, 5150000, -100, DirectionCanevas::Droite, 0},
        // About 864° wide: two turns and more.
        {"at 1 to 5000000, centred 179°55' E", ECRAN, 5000000, -(179 + 55.0 / 60), DirectionCanevas::Droite, 0},
        {"at 1 to 5000000, then 40 Left", ECRAN, 5000000, -(179 + 55.0 / 60), DirectionCanevas::Gauche, 40},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        EtatCanevas e;
        e.largeur = c.largeur;
        e.hauteur = H;
        placerCanevas(e, c.echelle, -10, c.centre);
        for (int i = 0; i < c.fois; ++i)
            deplacerCanevas(e, c.direction);
        const auto pres = [&e](double x) { return std::fabs(x - e.largeur / 2); };
        QList<TypePointJournal> points;
        for (const double longitude : longitudes)
            points.append(pointJournal(SourceSaisi, -10, longitude, valeurDate(QDate(2026, 3, 4)), 9, 0, 0));
        const MarquesCanevas m = marquesJournal(e, points, {true, true, true, true});
        for (int i = 0; i < points.size(); ++i) {
            SCOPED_TRACE(longitudes[i]);
            const auto marque = std::find_if(m.marques.begin(), m.marques.end(),
                                             [i](const MarqueCanevas& q) { return q.numero == i + 1; });
            if (marque == m.marques.end()) {
                ADD_FAILURE() << "no marker";
                continue;
            }
            // Every whole turn of the point that falls on the sheet, the nearest the centre first.
            std::vector<double> attendus;
            for (int tour = -10; tour <= 10; ++tour)
                if (dansCanevas(e, -10, longitudes[i] + 360 * tour))
                    attendus.push_back(projeterCanevas(e, -10, longitudes[i] + 360 * tour).x);
            std::sort(attendus.begin(), attendus.end(), [&](double a, double b) { return pres(a) < pres(b); });
            const std::vector<PointCanevas>& places = marque->positions;
            EXPECT_EQ(places.size(), attendus.size());
            if (places.size() != attendus.size())
                continue;
            EXPECT_NEAR(places[0].x, attendus[0], 1e-6);
            std::vector<double> xs;
            for (const PointCanevas& p : places)
                xs.push_back(p.x);
            std::sort(xs.begin(), xs.end(), [&](double a, double b) { return pres(a) < pres(b); });
            for (size_t j = 0; j < xs.size(); ++j)
                EXPECT_NEAR(xs[j], attendus[j], 1e-6) << j;
        }
    }

    // Forty records however many turns each is drawn at.
    EtatCanevas large;
    large.largeur = ECRAN;
    large.hauteur = H;
    placerCanevas(large, 5000000, -10, 0);
    QList<TypePointJournal> beaucoup;
    for (int i = 0; i < 41; ++i)
        beaucoup.append(pointJournal(SourceSaisi, -10, i, valeurDate(QDate(2026, 3, 4)), 9, 0, 0));
    const MarquesCanevas m = marquesJournal(large, beaucoup, {true, true, true, true});
    ASSERT_EQ(m.marques.size(), 40u);
    EXPECT_TRUE(m.incomplet);
    EXPECT_EQ(m.marques[39].numero, 40);
    EXPECT_EQ(m.marques[0].positions.size(), 3u);
}

TEST(MarquesCanevas, LegendBesideTheMarker)
{
    const TypePointJournal p = pointJournal(SourceSaisi, 47, 4, valeurDate(QDate(2026, 3, 4)), 9, 5, 0);
    const PointCanevas ici{1000, 2000};
    auto deux = legendeMarque(ici, p, true, true);
    ASSERT_EQ(deux.size(), 2u);
    EXPECT_EQ(deux[0].texte, QStringLiteral("04/03/2026"));
    EXPECT_EQ(deux[0].coin.x, 1125);
    EXPECT_EQ(deux[0].coin.y, 2000);
    EXPECT_EQ(deux[1].texte, QStringLiteral("0905 Z"));
    EXPECT_EQ(deux[1].coin.y, 2180);
    auto heure = legendeMarque(ici, p, false, true);
    ASSERT_EQ(heure.size(), 1u);
    EXPECT_EQ(heure[0].coin.y, 2000);
    EXPECT_TRUE(legendeMarque(ici, p, false, false).empty());
}

TEST(CourbesHauteur, CarryingKeepsDistanceAndBearing)
{
    const struct
    {
        TypeHauteur visee;
        TypeHauteur reference;
    } cas[] = {
        {{47.5, 4.2, 30, 10, 0}, {47.5, 4.2, 0, 0, 0}},     // same place: nothing moves
        {{47.5, 4.2, 30, 10, 0}, {48.1, 3.5, 0, 0, 0}},
        {{-20, 170, 200, -15, 0}, {-19, -175, 0, 0, 0}},    // across the 180° meridian
        {{60, 0, 100, 40, 0}, {45, 20, 0, 0, 0}},
    };
    for (const auto& c : cas) {
        const PointSubstellaire p = porterPointSubstellaire(c.visee, c.reference);
        const double declinaison = radiansEnDegres(p.declinaison);
        const double angle = radiansEnDegres(p.angleHoraire);
        const double avant = distanceAngulaire(c.visee.latitude, c.visee.longitude, c.visee.declinaison,
                                               c.visee.angleHoraire);
        EXPECT_NEAR(distanceAngulaire(c.reference.latitude, c.reference.longitude, declinaison, angle), avant, 1e-7);
        EXPECT_NEAR(calculerAzimut(c.reference.latitude, c.reference.longitude, declinaison, angle, 90 - avant),
                    calculerAzimut(c.visee.latitude, c.visee.longitude, c.visee.declinaison, c.visee.angleHoraire,
                                   90 - avant),
                    1e-5);
    }
    // The same place: the ground point stays where it is.
    const PointSubstellaire meme = porterPointSubstellaire(cas[0].visee, cas[0].visee);
    EXPECT_NEAR(radiansEnDegres(meme.declinaison), 10, 1e-8);
    EXPECT_NEAR(radiansEnDegres(meme.angleHoraire), 30, 1e-8);
}

TEST(CourbesHauteur, PointsLieOnTheCircleInsideTheSheet)
{
    const EtatCanevas e = feuille(1000000, 40, 10);
    const double declinaison = 20;
    const double angle = 30;
    const double hauteur = 55;
    const TraceCourbe t = tracerCercleHauteur(e, degresEnRadians(declinaison), degresEnRadians(angle),
                                              degresEnRadians(hauteur));
    ASSERT_FALSE(t.traits.empty());
    size_t points = 0;
    for (const auto& trait : t.traits) {
        for (size_t i = 0; i < trait.size(); ++i) {
            const PointCanevas& p = trait[i];
            ++points;
            const double lat = latitudeSous(e, p.y);
            const double lon = longitudeSous(e, p.x);
            EXPECT_TRUE(dansCanevas(e, lat, lon));
            EXPECT_NEAR(distanceAngulaire(lat, lon, declinaison, angle), 90 - hauteur, 1e-6);
            // A line of a stroke never spans the sheet.
            if (i > 0) {
                EXPECT_LT(std::hypot(p.x - trait[i - 1].x, p.y - trait[i - 1].y), W);
            }
        }
    }
    EXPECT_GT(points, 20u);
    // No jump across this sheet: every stroke starts on entering it, named.
    ASSERT_EQ(t.etiquettes.size(), t.traits.size());
    for (size_t i = 0; i < t.traits.size(); ++i) {
        EXPECT_EQ(t.etiquettes[i].x, t.traits[i].front().x);
        EXPECT_EQ(t.etiquettes[i].y, t.traits[i].front().y);
    }
}

TEST(CourbesHauteur, EachHalfStartsWithThePenLifted)
{
    // The circle does not reach the body's own parallel (z > 180° - 2|δ|): the
    // first step of each half gives no point, yet the half starts a stroke of
    // its own, named, instead of a line from wherever the last curve ended.
    const EtatCanevas e = feuille(5000000, 60, 0);
    const TraceCourbe t = tracerCercleHauteur(e, degresEnRadians(60), degresEnRadians(0), degresEnRadians(1));
    ASSERT_FALSE(t.traits.empty());
    ASSERT_FALSE(t.etiquettes.empty());
    EXPECT_EQ(t.etiquettes.front().x, t.traits.front().front().x);
    EXPECT_EQ(t.etiquettes.front().y, t.traits.front().front().y);
    for (const auto& trait : t.traits)
        for (const PointCanevas& p : trait)
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST(CourbesHauteur, GroundPointCarriedToAPole)
{
    // The ground point under the sight's own position, carried 90° north.
    const TypeHauteur visee{0, 0, 0, 0, 60};
    const TypeHauteur reference{90, 0, 0, 0, 0};
    const PointSubstellaire p = porterPointSubstellaire(visee, reference);
    ASSERT_TRUE(std::isfinite(p.declinaison) && std::isfinite(p.angleHoraire));
    EXPECT_NEAR(p.declinaison, PI / 2, 1e-9);
    for (const double centre : {80.0, 89.0}) {
        const EtatCanevas e = feuille(5000000, centre, 0);
        const TraceCourbe t = tracerCercleHauteur(e, p.declinaison, p.angleHoraire, degresEnRadians(60));
        for (const auto& trait : t.traits)
            for (const PointCanevas& q : trait)
                ASSERT_TRUE(std::isfinite(q.x) && std::isfinite(q.y));
    }
}

TEST(CourbesHauteur, CarriedCirclesCrossAtTheLastPosition)
{
    reinitialiserAstres();
    // Sailing 30' north and 40' west between sights; the dead reckoning is
    // 10' north of the truth on the same meridian, and keeps that error.
    const TypePosition vraie1{47.0, 5.0};
    const TypePosition vraie2{47.5, 5.0 + 40.0 / 60};
    const TypePosition vraie3 = vraie2;
    auto estimee = [](const TypePosition& p) { return TypePosition{p.latitude + 10.0 / 60, p.longitude}; };
    const QDate jour(2026, 3, 4);
    const QList<Mesure> visees{viseeSoleil(jour, 9, 0, vraie1, estimee(vraie1)),
                               viseeSoleil(jour, 12, 30, vraie2, estimee(vraie2)),
                               viseeSoleil(jour, 15, 0, vraie3, estimee(vraie3))};
    const EtatCanevas e = feuille(50000, vraie2.latitude, vraie2.longitude);
    const TypeHauteur reference = *lireHauteur(visees.back());
    const PointCanevas fix = projeterCanevas(e, vraie2.latitude, vraie2.longitude);
    for (const Mesure& m : visees) {
        const TypeHauteur h = *lireHauteur(m);
        const PointSubstellaire p = porterPointSubstellaire(h, reference);
        const TraceCourbe t = tracerCercleHauteur(e, p.declinaison, p.angleHoraire, degresEnRadians(h.hauteurVraie));
        // Within 0.02' (the hundredth of a minute of the listed altitude, and the chords).
        EXPECT_LT(distanceAuTrace(t, fix), 0.02 / 60 * e.facteurEchelle / std::cos(47.5 * PI / 180))
            << m.heure.toStdString();
    }
    reinitialiserAstres();
}

TEST(CourbesHauteur, DemonstrationCurvesCrossTheSheetWholeThroughTheFix)
{
    const ProgrammeTemporaire programme(false);
    reinitialiserAstres();
    chargerCatalogue();
    const std::optional<QList<Mesure>> lignes = listeCompletee(listeDemonstrationLivree());
    ASSERT_TRUE(lignes);
    ASSERT_EQ(lignes->size(), 6);
    // The logbook point of the fix, which the demonstration centres the sheet on.
    const ResultatPoint r = calculerPointAstro(*lignes);
    ASSERT_TRUE(r.cmdAjouterAuJournal);
    const double latitudeFix = lireLatitude(r.lblLatitudeA);
    const double longitudeFix = lireLongitude(r.lblLongitudeA);
    const TypeHauteur reference = *lireHauteur(lignes->back());

    // A fresh start's 1/10000 (k without the cosine) and 1/1000 from the zoom
    // buttons, on the window's designed surface and on one filling the screen.
    const struct
    {
        const char* nom;
        double echelle;
        double latitudeFacteur;
        double largeur;
        double hauteur;
    } feuilles[] = {
        {"1/10000", 10000, 0, 6015, 5805},
        {"1/10000 wide", 10000, 0, 16500, 9500},
        {"1/1000", 1000, latitudeFix, 6015, 5805},
        {"1/1000 wide", 1000, latitudeFix, 16500, 9500},
    };
    for (const auto& f : feuilles) {
        EtatCanevas e;
        e.largeur = f.largeur;
        e.hauteur = f.hauteur;
        appliquerEchelle(e, f.echelle, f.latitudeFacteur);
        centrerCanevas(e, latitudeFix, longitudeFix);
        const PointCanevas fix = projeterCanevas(e, latitudeFix, longitudeFix);
        for (const Mesure& m : *lignes) {
            SCOPED_TRACE(std::string(f.nom) + " " + m.astre.trimmed().toStdString());
            const TypeHauteur h = *lireHauteur(m);
            const PointSubstellaire p = porterPointSubstellaire(h, reference);
            const Cercle c{radiansEnDegres(p.declinaison), radiansEnDegres(p.angleHoraire), 90 - h.hauteurVraie};
            const TraceCourbe t = tracer(e, c);
            verifierCourbeEntiere(e, c, t, 2 * PIXEL);
            EXPECT_LT(distanceAuTrace(t, fix), PIXEL);
        }
    }
    reinitialiserAstres();
}

TEST(CourbesHauteur, WholeOnTheSheetWhateverTheirCourse)
{
    // Each circle passes through the sheet's centre.
    const struct
    {
        const char* nom;
        double echelle;
        double latitude;
        double longitude;  // the sheet's centre
        double declinaison;
        double angleHoraire;  // the ground point
    } cas[] = {
        {"along a parallel at 1/1000", 1000, 47.2, 8.5, 89.3, 8.5},
        {"along a meridian at 1/1000", 1000, 47.2, 8.5, 47.2, 60},
        {"near the zenith, closed on the sheet", 100000, 20, 30, 20.08, 30.05},
        {"across the 180 degree meridian", 50000, -10, 179.95, -30, -150},
        {"around the pole", 1000000, 80, 0, 70, 180},
        {"south of the equator at 1/2000", 2000, -33.9, -18.4, -5, 40},
        // Sheets wider than a turn: the circle runs on across 180° and comes round at each turn.
        {"across 180° at 1/5000000, centred east of it", 5000000, 70, -179.9, 40, -150},
        {"across 180° at 1/5000000, centred west of it", 5000000, 70, 179.9, 40, 150},
        {"around the pole, over four turns wide", 5000000, 80, 0, 70, 180},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(k.nom);
        const EtatCanevas e = feuille(k.echelle, k.latitude, k.longitude);
        const Cercle c{k.declinaison, k.angleHoraire,
                       distanceAngulaire(k.latitude, k.longitude, k.declinaison, k.angleHoraire)};
        const TraceCourbe t = tracer(e, c);
        verifierCourbeEntiere(e, c, t, 2 * PIXEL);
        EXPECT_LT(distanceAuTrace(t, projeterCanevas(e, k.latitude, k.longitude)), PIXEL / 10);
        // No stroke stops on the sheet at the 180° meridian: only at its edges.
        for (const auto& trait : t.traits)
            for (const PointCanevas& bout : {trait.front(), trait.back()}) {
                const bool bord = bout.x < PIXEL || bout.x > e.largeur - PIXEL || bout.y < PIXEL
                                  || bout.y > e.hauteur - PIXEL;
                EXPECT_TRUE(bord || std::fabs(std::remainder(longitudeSous(e, bout.x), 360)) < 179.9)
                    << bout.x << ", " << bout.y;
            }
    }
}
