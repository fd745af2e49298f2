/*
 * Checks the sky view. It tests the projection of azimuth and altitude onto a fixed drawing
 * surface in the zenithal and horizontal frames, the altitude limits for drawing, and the Moon
 * phase taken from its age. It also tests how composerCiel turns a body table into markers,
 * points, figure lines, names and grid labels. The unnamed helpers build a table where everything
 * is hidden, place single bodies, and filter the scene's traits by kind and colour. The
 * CalculDuCiel fixture checks when the shared body table is recomputed. It points the program
 * folder at the built one and resets the table before and after each test, so no test inherits
 * another's positions.
 */
#include "navigation/ciel.h"

#include "ephemeris/astres.h"
#include "ephemeris/jourjulien.h"
#include "platform/programme.h"
#include "support/test_paths.h"
#include "texts/langue.h"

#include <QDateTime>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// The surface of the window, in drawing units.
constexpr double LARGEUR = 7815;
// HAUTEUR includes the azimuth band at the bottom, so the sky itself is 7195 units high.
constexpr double HAUTEUR = 7695;

// The last argument of cadreCiel selects the frame: true gives the zenith-centred disc used below,
// false the horizontal strip.
CadreCiel zenithal(double azimutVue = 0)
{
    return cadreCiel(LARGEUR, HAUTEUR, azimutVue, true);
}

CadreCiel horizontal(double azimutVue = 0)
{
    return cadreCiel(LARGEUR, HAUTEUR, azimutVue, false);
}

// A table where nothing stands above the drawing limit but what the test places.
TableAstres cielVide()
{
    // Every entry starts at -90°, far under the -2° drawing limit, so a composed scene holds only
    // what placer raises.
    TableAstres table;
    for (int n = 0; n < NOMBRE_ASTRES; ++n)
        table.entree(n).hauteur = -90;
    return table;
}

void placer(TableAstres& table, int n, double azimut, double hauteur)
{
    table.entree(n).azimut = azimut;
    table.entree(n).hauteur = hauteur;
    // A fixed-width name lets the name labels be compared as exact strings against table[n].nom.
    table.entree(n).nom = texteLargeurFixe(QStringLiteral("Astre %1").arg(n), LARGEUR_NOM);
}

// The pointers aim into scene.traits and live only as long as that scene. Callers that pass a
// temporary scene only count the result within the same expression.
std::vector<const TraitCiel*> traits(const SceneCiel& scene, TraitCiel::Genre genre)
{
    std::vector<const TraitCiel*> choisis;
    for (const TraitCiel& t : scene.traits)
        if (t.genre == genre)
            choisis.push_back(&t);
    return choisis;
}

// Keeps scene order, which the label tests compare as ordered lists.
QStringList textes(const SceneCiel& scene, CouleurCiel couleur)
{
    QStringList liste;
    for (const TraitCiel* t : traits(scene, TraitCiel::Genre::Texte))
        if (t->couleur == couleur)
            liste << t->texte;
    return liste;
}

std::set<int> numeros(const std::vector<MarqueCiel>& marques)
{
    std::set<int> n;
    for (const MarqueCiel& m : marques)
        n.insert(m.numero);
    return n;
}

bool memePoint(const PointCiel& a, const PointCiel& b)
{
    // Both coordinates must agree within 1e-6 drawing units.
    return std::fabs(a.x - b.x) < 1e-6 && std::fabs(a.y - b.y) < 1e-6;
}

} // namespace

TEST(ProjectionCiel, GeometryOfTheSurface)
{
    const CadreCiel c = zenithal();
    // Half of LARGEUR: 7815 / 2.
    EXPECT_DOUBLE_EQ(c.centreX, 3907.5);
    // Here (7695 - 500) / 2.
    EXPECT_DOUBLE_EQ(c.centreY, 3597.5);  // the 500 units of the azimuth band left out
    // Half the width spans 105° from the zenith, so the 90° horizon circle lies inside the surface
    // with a margin.
    EXPECT_DOUBLE_EQ(c.echelle, 3907.5 / 105);
    EXPECT_DOUBLE_EQ(azimutVueCiel(QStringLiteral("09")), 90);
    EXPECT_DOUBLE_EQ(azimutVueCiel(QStringLiteral("1")), 10);  // a single digit reads as tens
    // The reading is not reduced modulo 360: "50" stays 500.
    EXPECT_DOUBLE_EQ(azimutVueCiel(QStringLiteral("50")), 500);
    EXPECT_DOUBLE_EQ(azimutVueCiel(QString()), 0);
}

TEST(ProjectionCiel, KnownDirections)
{
    const CadreCiel z = zenithal();
    const double cx = z.centreX, cy = z.centreY, k = z.echelle;
    // Here h is 2 × 3597.5 = 7195, the height without the azimuth band, and the horizontal cases
    // measure from it.
    const double w = 2 * cx, h = 2 * cy;
    // Zenithal: the distance from the centre is (90 - altitude) × echelle, and the direction is
    // the azimuth less the view azimuth: 0 down, 90 right, 180 up, 270 left. Horizontal: a
    // 300-unit margin, 120° of azimuth centred on the view azimuth across w - 600, and 0° to 80°
    // of altitude from h - 300 up to 300. For example, 350° at view 0 is -10°, which is 50/120 of
    // the width from the left edge.
    const struct Cas
    {
        const char* nom;
        CadreCiel cadre;
        double azimut, hauteur;
        double x, y;
    } cas[] = {
        {"zenith", zenithal(), 123, 90, cx, cy},
        {"view azimuth straight below", zenithal(), 0, 0, cx, cy + 90 * k},
        {"view azimuth + 90 to the right", zenithal(), 90, 0, cx + 90 * k, cy},
        {"view azimuth + 180 straight above", zenithal(), 180, 0, cx, cy - 90 * k},
        {"view azimuth + 270 to the left", zenithal(), 270, 45, cx - 45 * k, cy},
        {"view azimuth 90 below", zenithal(90), 90, 30, cx, cy + 60 * k},
        {"just set, outside the horizon circle", zenithal(), 0, -2, cx, cy + 92 * k},
        {"horizontal, view azimuth on the horizon", horizontal(), 0, 0, w / 2, h - 300},
        {"horizontal, right edge at 80 degrees", horizontal(), 60, 80, w - 300, 300},
        {"horizontal, left edge", horizontal(), 300, 40, 300, h / 2},
        {"horizontal, azimuth wraps below the view azimuth", horizontal(), 350, 0, 300 + 50.0 / 120 * (w - 600),
         h - 300},
        {"horizontal, view azimuth wraps", horizontal(350), 10, 0, 300 + 80.0 / 120 * (w - 600), h - 300},
        {"horizontal, below the horizon line", horizontal(), 0, -2, w / 2, h - 300 + 2.0 / 80 * (h - 600)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const PointCiel p = projeterCiel(c.cadre, c.azimut, c.hauteur);
        EXPECT_NEAR(p.x, c.x, 1e-6);
        EXPECT_NEAR(p.y, c.y, 1e-6);
    }
}

TEST(ProjectionCiel, FigureEndsVisible)
{
    // Both frames draw an end only above -1°. The horizontal frame also drops it at 81° and above,
    // past its 80° top.
    const struct
    {
        double hauteur;
        bool zenithale, horizontale;
    } cas[] = {{-1.5, false, false}, {-1, false, false}, {-0.9, true, true},  {45, true, true},
               {80.9, true, true},   {81, true, false},  {90, true, false}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.hauteur);
        EXPECT_EQ(estVisible(zenithal(), c.hauteur), c.zenithale);
        EXPECT_EQ(estVisible(horizontal(), c.hauteur), c.horizontale);
    }
}

TEST(ProjectionCiel, MoonPhaseByAge)
{
    // The phase rises by one about every 3.69 days, up to 4 around days 12.9 to 16.6, then falls
    // back to 0.
    const struct
    {
        double age;
        int phase;
    } cas[] = {{0, 0},    {1.845, 0}, {1.846, 1}, {5.537, 2}, {9.228, 3}, {12.91, 4}, {14.0, 4},
               {16.61, 3}, {20.302, 2}, {23.993, 1}, {24.0, 1}, {27.684, 0}, {29.5, 0}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.age);
        EXPECT_EQ(phaseLune(c.age), c.phase);
    }
}

TEST(CompositionCiel, WhatIsDrawnAboveMinusTwoDegrees)
{
    // A body is drawn strictly above -2°. Star 10 is in the navigational range, so it gets a
    // marker. Stars 95 and 96 become bare points, and star 11 at -3° is dropped.
    TableAstres table = cielVide();
    placer(table, ASTRE_SOLEIL, 100, 10);
    placer(table, ASTRE_MERCURE, 110, -1.5);  // just set: still drawn
    placer(table, ASTRE_VENUS, 120, -2);      // the limit itself is not
    placer(table, ASTRE_LUNE, 200, 30);
    // For the Moon, the magnitude field carries its age: 24 days gives phase 1 in the
    // MoonPhaseByAge table.
    table.entree(ASTRE_LUNE).magnitude = 24;  // waning crescent
    placer(table, 10, 10, 50);
    placer(table, 11, 20, -3);
    placer(table, 95, 30, 20);
    placer(table, 96, 40, -1.9);

    OptionsCiel options;
    options.constellations = false;
    options.quadrillage = false;
    const CadreCiel cadre = zenithal();
    const SceneCiel scene = composerCiel(table, cadre, options, QStringLiteral("Click on a body to select it"));

    EXPECT_EQ(numeros(scene.astres), (std::set<int>{ASTRE_SOLEIL, ASTRE_MERCURE, ASTRE_LUNE}));
    EXPECT_EQ(scene.phaseLune, 1);
    ASSERT_EQ(scene.etoiles.size(), 1u);
    EXPECT_EQ(scene.etoiles[0].numero, 10);
    // index counts the markers in the order they were made, starting at 0.
    EXPECT_EQ(scene.etoiles[0].index, 0);
    // A body marker is centred on its point, a star marker's corner lies 52 units up and left.
    for (const MarqueCiel& m : scene.astres)
        EXPECT_TRUE(memePoint(m.position, projeterCiel(cadre, table[m.numero].azimut, table[m.numero].hauteur)));
    const PointCiel etoile = projeterCiel(cadre, 10, 50);
    EXPECT_TRUE(memePoint(scene.etoiles[0].position, PointCiel{etoile.x - 52, etoile.y - 52}));

    // Points come in table order, 95 before 96.
    const auto points = traits(scene, TraitCiel::Genre::Point);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_TRUE(memePoint(points[0]->a, projeterCiel(cadre, 30, 20)));
    EXPECT_TRUE(memePoint(points[1]->a, projeterCiel(cadre, 40, -1.9)));
    EXPECT_EQ(points[0]->couleur, CouleurCiel::Blanc);

    // The invitation first, at the top left; then the one name of a navigational star.
    ASSERT_FALSE(scene.traits.empty());
    EXPECT_EQ(scene.traits.front().texte, QStringLiteral("Click on a body to select it"));
    EXPECT_EQ(scene.traits.front().police, PoliceCiel::Message);
    EXPECT_TRUE(memePoint(scene.traits.front().a, PointCiel{0, 0}));
    // Only stars of the navigational range are named, so the points 95 and 96 get no label.
    EXPECT_EQ(textes(scene, CouleurCiel::Jaune), QStringList{table[10].nom});
}

TEST(CompositionCiel, FiftyThreeStarMarkersThenNamesAlone)
{
    TableAstres table = cielVide();
    // Star n stands at azimuth n° and 40° altitude.
    for (int n = PREMIERE_ETOILE; n <= DERNIERE_ETOILE_NAVIGATION; ++n)
        placer(table, n, n, 40);
    OptionsCiel options;
    options.constellations = false;
    options.quadrillage = false;
    const SceneCiel scene = composerCiel(table, zenithal(), options, QString());
    // The navigational range holds 81 stars, and only the first 53 of them get a marker.
    ASSERT_EQ(scene.etoiles.size(), 53u);
    for (int i = 0; i < 53; ++i) {
        EXPECT_EQ(scene.etoiles[i].index, i);
        EXPECT_EQ(scene.etoiles[i].numero, PREMIERE_ETOILE + i);  // the first in catalogue order
    }
    EXPECT_EQ(textes(scene, CouleurCiel::Jaune).size(), 81);  // a star without a marker keeps its name

    // With names off, no yellow text is left at all.
    options.noms = false;
    EXPECT_TRUE(textes(composerCiel(table, zenithal(), options, QString()), CouleurCiel::Jaune).isEmpty());
}

TEST(CompositionCiel, PaperTakesDarkMarksAndFigures)
{
    TableAstres table = cielVide();
    // Every star is raised to 30°, so every figure segment has both ends drawn.
    for (int n = PREMIERE_ETOILE; n < NOMBRE_ASTRES; ++n)
        placer(table, n, n * 1.5, 30);
    OptionsCiel options;
    // Constellations keep their default here, so the figures are drawn.
    options.quadrillage = false;
    for (const bool impression : {false, true}) {
        SCOPED_TRACE(impression);
        options.impression = impression;
        const SceneCiel scene = composerCiel(table, zenithal(), options, QString());
        const CouleurCiel attendue = impression ? CouleurCiel::Noir : CouleurCiel::Blanc;
        const auto lignes = traits(scene, TraitCiel::Genre::Ligne);
        ASSERT_EQ(lignes.size(), 62u);  // every figure segment
        // White lines on white paper would leave the figures unseen.
        for (const TraitCiel* l : lignes)
            EXPECT_EQ(l->couleur, attendue);
        for (const TraitCiel* p : traits(scene, TraitCiel::Genre::Point))
            EXPECT_EQ(p->couleur, attendue);
        // Names switch from yellow to black on paper, with the same count of 81.
        EXPECT_EQ(textes(scene, impression ? CouleurCiel::Noir : CouleurCiel::Jaune).size(), 81);
    }
}

TEST(CompositionCiel, HiddenStarBreaksItsFigure)
{
    TableAstres table = cielVide();
    for (int n = PREMIERE_ETOILE; n < NOMBRE_ASTRES; ++n)
        placer(table, n, n * 1.5, 30);
    // Star 145 ends three segments of the first figure (61-145, 145-52, 55-145).
    table.entree(145).hauteur = -1.5;  // drawn as a point, out of the figures
    // Star 177 is high: it takes part in the zenithal figures only (177-174, 177-173, 177-172, 71-177).
    table.entree(177).hauteur = 85;
    OptionsCiel options;
    options.quadrillage = false;
    options.noms = false;

    const CadreCiel cadre = zenithal();
    const SceneCiel scene = composerCiel(table, cadre, options, QString());
    const auto lignes = traits(scene, TraitCiel::Genre::Ligne);
    // 62 - 3 = 59.
    EXPECT_EQ(lignes.size(), 59u);
    const PointCiel cache = projeterCiel(cadre, table[145].azimut, table[145].hauteur);
    for (const TraitCiel* l : lignes)
        EXPECT_FALSE(memePoint(l->a, cache) || memePoint(l->b, cache));
    // The figure goes on after the hidden star: 52 to 51 is drawn.
    const PointCiel p52 = projeterCiel(cadre, table[52].azimut, 30);
    const PointCiel p51 = projeterCiel(cadre, table[51].azimut, 30);
    EXPECT_TRUE(std::any_of(lignes.begin(), lignes.end(),
                            [&](const TraitCiel* l) { return memePoint(l->a, p52) && memePoint(l->b, p51); }));

    // In the horizontal frame, 177 at 85° is past the 81° limit, so its 4 segments drop too: 62 -
    // 3 - 4 = 55.
    EXPECT_EQ(traits(composerCiel(table, horizontal(), options, QString()), TraitCiel::Genre::Ligne).size(), 55u);
}

TEST(CompositionCiel, ZenithalGridLabels)
{
    const struct
    {
        double azimutVue;
        QStringList azimuts;
    } cas[] = {
        {90, {" 90°  ", " 130°  ", " 170°  ", " 210°  ", " 250°  ", " 290°  ", " 330°  ", " 10°  ", " 50°  "}},
        // The reduction leaves 360 as it is.
        {40, {" 40°  ", " 80°  ", " 120°  ", " 160°  ", " 200°  ", " 240°  ", " 280°  ", " 320°  ", " 360°  "}},
    };
    OptionsCiel options;
    options.constellations = false;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.azimutVue);
        const CadreCiel cadre = zenithal(c.azimutVue);
        const SceneCiel scene = composerCiel(cielVide(), cadre, options, QString());
        EXPECT_EQ(textes(scene, CouleurCiel::GrisFonce), c.azimuts);
        // The altitudes of the four circles, in the foreground colour.
        EXPECT_EQ(textes(scene, CouleurCiel::Blanc), (QStringList{QString(), " 60", " 40", " 20", " 0"}));
        EXPECT_EQ(traits(scene, TraitCiel::Genre::Cercle).size(), 4u);
        const auto arcs = traits(scene, TraitCiel::Genre::Arc);
        ASSERT_EQ(arcs.size(), 2u);  // the horizontal window's outline, below the zenith
        for (const TraitCiel* a : arcs) {
            EXPECT_EQ(a->couleur, CouleurCiel::BleuFonce);
            // The outline spans 120°, from 210 to 330, the width of the horizontal view.
            EXPECT_DOUBLE_EQ(a->debut, 210);
            EXPECT_DOUBLE_EQ(a->fin, 330);
        }
        // The first azimuth line runs from the zenith straight down to the horizon.
        const auto lignes = traits(scene, TraitCiel::Genre::Ligne);
        EXPECT_TRUE(std::any_of(lignes.begin(), lignes.end(), [&](const TraitCiel* l) {
            return memePoint(l->a, PointCiel{cadre.centreX, cadre.centreY})
                   && memePoint(l->b, PointCiel{cadre.centreX, cadre.centreY + 90 * cadre.echelle});
        }));
    }
}

TEST(CompositionCiel, HorizontalGridLabels)
{
    OptionsCiel options;
    options.constellations = false;
    const SceneCiel scene = composerCiel(cielVide(), horizontal(0), options, QString());
    // Seven azimuths, every 20° over the 120° width centred on 0, come first. Five altitudes from
    // 80° down to 0° follow. Each label has one grid line, so there are 12 lines.
    EXPECT_EQ(textes(scene, CouleurCiel::GrisFonce),
              (QStringList{" 300°", " 320°", " 340°", " 0°", " 20°", " 40°", " 60°", " 80°", " 60°", " 40°", " 20°",
                           " 0°"}));
    EXPECT_EQ(traits(scene, TraitCiel::Genre::Ligne).size(), 12u);
    options.quadrillage = false;
    // Turning the grid off removes every line, because no figures are drawn here.
    EXPECT_TRUE(traits(composerCiel(cielVide(), horizontal(0), options, QString()), TraitCiel::Genre::Ligne).empty());
}

// The body table is shared with the sight reduction: the view must never draw
// entries written for another instant, nor recompute what already stands.
class CalculDuCiel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The previous folder is kept so that TearDown can restore it for the tests that follow.
        precedent_ = dossierProgramme();
        definirDossierProgramme(builtProgramDir());
        // The table is reset before the catalogue is loaded, so no positions carry over from an
        // earlier test.
        reinitialiserAstres();
        chargerCatalogue();
    }
    void TearDown() override
    {
        reinitialiserAstres();
        definirDossierProgramme(precedent_);
    }

    static double jj(int heure)
    {
        // Each hour adds 1/24 of a day to the same day count.
        return jourJulien(36526.0 + 9568 + heure / 24.0);  // 2026-03-13
    }

private:
    QString precedent_;
};

TEST_F(CalculDuCiel, TableRecomputedOnlyWhenInstantOrObserverChange)
{
    const TypePosition brest{48.4, 4.5};
    const TypePosition rio{-22.9, 43.2};
    // positionnerAstres reports its work: the whole table when the instant changes, only altitudes
    // and azimuths when only the observer moves, and nothing when both match the last call.
    EXPECT_EQ(positionnerAstres(jj(18), brest), CalculCiel::TableEntiere);
    EXPECT_EQ(jjDernierCalcul(), jj(18));
    const double hauteurSoleil = astres()[ASTRE_SOLEIL].hauteur;

    EXPECT_EQ(positionnerAstres(jj(18), brest), CalculCiel::Aucun);
    EXPECT_EQ(positionnerAstres(jj(18), rio), CalculCiel::HauteursAzimuts);
    EXPECT_EQ(observateurDernierCalcul().latitude, rio.latitude);
    EXPECT_NE(astres()[ASTRE_SOLEIL].hauteur, hauteurSoleil);
    EXPECT_EQ(positionnerAstres(jj(18), brest), CalculCiel::HauteursAzimuts);
    // Going back to Brest gives exactly the earlier Sun altitude, so recomputing from the stored
    // positions is repeatable.
    EXPECT_EQ(astres()[ASTRE_SOLEIL].hauteur, hauteurSoleil);
    EXPECT_EQ(positionnerAstres(jj(19), brest), CalculCiel::TableEntiere);

    // A sight reduced for another instant writes one entry: the whole table is stale.
    calculerAstre(jj(6), ASTRE_SOLEIL);
    EXPECT_EQ(positionnerAstres(jj(19), brest), CalculCiel::TableEntiere);
    EXPECT_EQ(positionnerAstres(jj(19), brest), CalculCiel::Aucun);
    // At the table's own instant nothing is written, so nothing is recomputed.
    calculerAstre(jj(19), ASTRE_SOLEIL);
    EXPECT_EQ(positionnerAstres(jj(19), brest), CalculCiel::Aucun);
}

TEST_F(CalculDuCiel, RecomputedTableMatchesAFreshOne)
{
    const TypePosition brest{48.4, 4.5};
    positionnerAstres(jj(20), brest);
    calculerAstre(jj(3), ASTRE_LUNE);
    calculerAstre(jj(3), 40);
    positionnerAstres(jj(20), brest);
    // The table is copied before reinitialiserAstres clears it.
    const std::vector<Astre> apresCache(astres().begin(), astres().end());

    reinitialiserAstres();
    chargerCatalogue();
    calculerTousLesAstres(jj(20));
    calculerHauteursAzimuts(brest);
    for (int n : {ASTRE_LUNE, 40, ASTRE_SOLEIL}) {
        SCOPED_TRACE(n);
        // Exact equality is required: the cached path must give the same doubles as a full
        // computation.
        EXPECT_EQ(apresCache[n].hauteur, astres()[n].hauteur);
        EXPECT_EQ(apresCache[n].azimut, astres()[n].azimut);
    }
}
