/*
 * Turns the body table into a drawing held as plain data, with no window involved. cadreCiel sizes
 * the frame, and projeterCiel and estVisible place and filter directions within it. composerCiel
 * runs one Composition: it walks the table once, then appends the constellation segments and the
 * grid, and returns everything as a SceneCiel. Elements are kept in the order they are appended,
 * which is their drawing order. positionnerAstres decides how much of the body table must be
 * recomputed before a drawing, by comparing the request with the last computed day and observer.
 */
#include "navigation/ciel.h"

#include "ephemeris/unites.h"
#include "platform/nombres.h"

#include <cmath>

namespace {

// The horizontal projection keeps 300 units of margin on every side of its grid.
constexpr double MARGE_HORIZONTALE = 300;
constexpr double LARGEUR_VUE_HORIZONTALE = 120;  // degrees of azimuth
constexpr double HAUTEUR_VUE_HORIZONTALE = 80;   // degrees of altitude
// The zenithal projection spans 105 degrees of zenith distance across half the width.
constexpr double DEMI_CHAMP_ZENITHAL = 105;
// Names start this far right of their star.
constexpr double DECALAGE_NOM = 25;

// One turn added or taken away, once: 360 itself stays.
double reduireUneFois(double angle)
{
    // A single turn only: a view azimuth of 30 gives 30 - 60 = -30, which becomes 330, and 390
    // becomes 30.
    if (angle > 360)
        return angle - 360;
    if (angle < 0)
        return angle + 360;
    return angle;
}

// A number as a grid label: a blank in place of the plus sign.
QString texteEtiquette(double valeur)
{
    // Negative values keep their minus sign; zero and positive values get a leading blank in its
    // place.
    return valeur < 0 ? texteNombre15(valeur) : QLatin1Char(' ') + texteNombre15(valeur);
}

// Holds references to the table, frame and options, so it must not outlive them. composer moves
// its scene out, so each instance serves one call.
class Composition
{
public:
    Composition(const TableAstres& table, const CadreCiel& cadre, const OptionsCiel& options)
        : table_(table), cadre_(cadre), options_(options),
          premierPlan_(options.impression ? CouleurCiel::Noir : CouleurCiel::Blanc)
    {
    }

    SceneCiel composer(const QString& message)
    {
        // The message is the first trait, at the origin (0, 0).
        texte(PointCiel{}, message, CouleurCiel::Blanc, PoliceCiel::Message);
        for (int n = ASTRE_SOLEIL; n < NOMBRE_ASTRES; ++n)
            if (table_[n].hauteur > HAUTEUR_MINIMALE_CIEL)
                placerAstre(n);
        if (options_.constellations)
            tracerConstellations();
        if (options_.quadrillage) {
            if (cadre_.zenithale)
                quadrillageZenithal();
            else
                quadrillageHorizontal();
        }
        return std::move(scene_);
    }

private:
    PointCiel point(int n) const { return projeterCiel(cadre_, table_[n].azimut, table_[n].hauteur); }

    void ajouter(TraitCiel trait) { scene_.traits.push_back(std::move(trait)); }

    void texte(PointCiel coin, const QString& t, CouleurCiel couleur, PoliceCiel police = PoliceCiel::Petite)
    {
        TraitCiel trait;
        trait.genre = TraitCiel::Genre::Texte;
        trait.couleur = couleur;
        trait.a = coin;
        trait.texte = t;
        trait.police = police;
        ajouter(std::move(trait));
    }

    void ligne(PointCiel a, PointCiel b, CouleurCiel couleur)
    {
        TraitCiel trait;
        trait.genre = TraitCiel::Genre::Ligne;
        trait.couleur = couleur;
        trait.a = a;
        trait.b = b;
        ajouter(std::move(trait));
    }

    void cercle(double rayon, CouleurCiel couleur, double debut = 0, double fin = 360)
    {
        TraitCiel trait;
        // Only the exact range 0 to 360 makes a full circle; the grid's 210 to 330 window becomes
        // an arc.
        trait.genre = debut == 0 && fin == 360 ? TraitCiel::Genre::Cercle : TraitCiel::Genre::Arc;
        trait.couleur = couleur;
        trait.a = PointCiel{cadre_.centreX, cadre_.centreY};
        trait.rayon = rayon;
        trait.debut = debut;
        trait.fin = fin;
        ajouter(std::move(trait));
    }

    // The point at radius r and angle a (radians, counter-clockwise from the right) about the zenith.
    PointCiel polaire(double r, double a) const
    {
        // Subtracting the sine turns counter-clockwise angles into the downward-growing y axis.
        return PointCiel{cadre_.centreX + r * std::cos(a), cadre_.centreY - r * std::sin(a)};
    }

    void placerAstre(int n)
    {
        const PointCiel p = point(n);
        // The Sun, Moon and planets get markers tagged and indexed by body number. The Moon's
        // magnitude field is handed to phaseLune as its age.
        if (n <= ASTRE_NEPTUNE) {
            if (n == ASTRE_LUNE)
                scene_.phaseLune = phaseLune(table_[n].magnitude);
            scene_.astres.push_back(MarqueCiel{n, n, p});
            return;
        }
        // Stars past the navigational ones become a bare trait of the default Point genre.
        if (n > DERNIERE_ETOILE_NAVIGATION) {
            TraitCiel trait;
            trait.couleur = premierPlan_;
            trait.a = p;
            ajouter(std::move(trait));
            return;
        }
        // The index counts the star markers placed so far, in table order. It shifts the marker by
        // its half side so that the star sits at its centre.
        const int index = static_cast<int>(scene_.etoiles.size());
        if (index < NOMBRE_MARQUES_ETOILES)
            scene_.etoiles.push_back(
                MarqueCiel{n, index, PointCiel{p.x - DEMI_MARQUE_ETOILE, p.y - DEMI_MARQUE_ETOILE}});
        // A star past the markers keeps its name, though it cannot be pointed at.
        if (options_.noms)
            texte(PointCiel{p.x + DECALAGE_NOM, p.y}, table_[n].nom,
                  options_.impression ? CouleurCiel::Noir : CouleurCiel::Jaune);
    }

    // A star hidden below the horizon breaks its figure into the visible segments.
    void tracerConstellations()
    {
        // Every figure's first entry names both ends, so no earlier end point is used.
        int dernier = 0;
        auto visible = [this](int n) { return estVisible(cadre_, table_[n].hauteur); };
        for (const EntreeConstellation& e : figuresConstellations()) {
            // Example: {64, 62} draws 64 to 62 and leaves 62 as the last point; the next entry
            // {61, 0} then draws 62 to 61.
            const int depuis = e.second != 0 ? e.premier : dernier;
            const int vers = e.second != 0 ? e.second : e.premier;
            if (visible(depuis) && visible(vers))
                ligne(point(depuis), point(vers), premierPlan_);
            // The end point advances even when a segment is hidden, so the figure resumes at the
            // next visible pair.
            dernier = vers;
        }
    }

    void quadrillageZenithal()
    {
        const double k = cadre_.echelle;
        // Radii of 30, 50, 70 and 90 times the scale are altitudes 60, 40, 20 and 0, since
        // projeterCiel uses a radius of (90 - altitude) × echelle; each label shows that altitude.
        for (int i = 1; i <= 4; ++i) {
            cercle((20 * i + 10) * k, CouleurCiel::GrisFonce);
            texte(PointCiel{cadre_.centreX, cadre_.centreY + BANDE_AZIMUT_CIEL + (20 * i - 10) * k},
                  texteEtiquette(80 - 20 * i), premierPlan_);
        }
        // The window of the horizontal projection, below the zenith around the view azimuth.
        const double debut = 210;
        const double fin = 330;
        // Radius 10k is altitude 80 and 90k is the horizon. On the screen, 270° points straight
        // down, toward the view azimuth. So 210° to 330° marks 60° on each side, matching the
        // horizontal projection's 0 to 80 by 120° window.
        cercle(10 * k, CouleurCiel::BleuFonce, debut, fin);
        cercle(90 * k, CouleurCiel::BleuFonce, debut, fin);
        for (const double angle : {debut, fin}) {
            const double a = degresEnRadians(angle);
            ligne(polaire(10 * k, a), polaire(90 * k, a), CouleurCiel::BleuFonce);
        }
        const PointCiel centre{cadre_.centreX, cadre_.centreY};
        for (int i = 0; i <= 8; ++i) {
            // Spokes run every 40°. b = -90° points down, to the view azimuth. Spoke i then lies
            // at azimuth azimutVue + 40i, the same azimuth its label prints.
            const double b = (40 * i - 90) * PI / 180;
            ligne(centre, polaire(90 * k, b), CouleurCiel::GrisFonce);
            // 1.5 rad is about 86°, so spokes i = 5 to 8 (110° to 230°) get labels moved 300 units
            // left.
            const double recul = b > 1.5 ? 300 : 0;  // labels of the left half end at their line
            PointCiel coin = polaire(93 * k, b);
            coin.x -= recul;
            coin.y -= 50;
            texte(coin, texteEtiquette(reduireUneFois(cadre_.azimutVue + 40 * i)) + QStringLiteral("°  "),
                  CouleurCiel::GrisFonce);
        }
    }

    void quadrillageHorizontal()
    {
        const double largeur = 2 * cadre_.centreX;
        const double hauteur = 2 * cadre_.centreY;
        // Six columns of 20° span the 120° window, with lines at azimutVue - 60 to azimutVue + 60.
        // Each label starts 150 units left of its line.
        const double m = (largeur - 2 * MARGE_HORIZONTALE) / 6;
        for (int i = 0; i <= 6; ++i) {
            texte(PointCiel{150 + i * m, hauteur - MARGE_HORIZONTALE},
                  texteEtiquette(reduireUneFois(cadre_.azimutVue - 60 + 20 * i)) + QStringLiteral("°"),
                  CouleurCiel::GrisFonce);
            ligne(PointCiel{MARGE_HORIZONTALE + i * m, hauteur - MARGE_HORIZONTALE},
                  PointCiel{MARGE_HORIZONTALE + i * m, MARGE_HORIZONTALE}, CouleurCiel::GrisFonce);
        }
        // Four rows of 20° span altitudes 80 (top) down to 0 (bottom). Each label sits 50 units
        // above its line.
        const double l = (hauteur - 2 * MARGE_HORIZONTALE) / 4;
        for (int i = 0; i <= 4; ++i) {
            texte(PointCiel{50, 250 + i * l}, texteEtiquette(80 - 20 * i) + QStringLiteral("°"),
                  CouleurCiel::GrisFonce);
            ligne(PointCiel{MARGE_HORIZONTALE, MARGE_HORIZONTALE + i * l},
                  PointCiel{largeur - MARGE_HORIZONTALE, MARGE_HORIZONTALE + i * l}, CouleurCiel::GrisFonce);
        }
    }

    const TableAstres& table_;
    const CadreCiel& cadre_;
    const OptionsCiel& options_;
    const CouleurCiel premierPlan_;  // points, figures and altitude labels
    SceneCiel scene_;
};

} // namespace

CadreCiel cadreCiel(double largeur, double hauteur, double azimutVue, bool zenithale)
{
    CadreCiel c;
    // The sky area excludes the bottom band. Half the width covers 105° of zenith distance, so the
    // horizon circle is smaller than the half width. Example: a width of 10500 gives centreX 5250
    // and echelle 50, so the horizon radius is 4500.
    c.centreY = (hauteur - BANDE_AZIMUT_CIEL) / 2;
    c.centreX = largeur / 2;
    c.echelle = c.centreX / DEMI_CHAMP_ZENITHAL;
    c.azimutVue = azimutVue;
    c.zenithale = zenithale;
    return c;
}

double azimutVueCiel(const QString& texte)
{
    return lireNombre(texte) * 10;
}

PointCiel projeterCiel(const CadreCiel& cadre, double azimut, double hauteur)
{
    if (cadre.zenithale) {
        // In the downward-y frame, azimuth = azimutVue gives theta 90°, straight below the zenith,
        // and azimutVue + 90 gives theta 0°, to the right. Altitude 90 lands on the centre.
        const double theta = (90 - azimut + cadre.azimutVue) * PI / 180;
        const double r = (90 - hauteur) * cadre.echelle;
        return PointCiel{cadre.centreX + r * std::cos(theta), cadre.centreY + r * std::sin(theta)};
    }
    // d = -60 maps to the left margin, 0 to the middle and +60 to the right edge of the grid.
    // Altitude 0 maps to the grid's bottom line and 80 to y = 300.
    const double d = replierUneFois(azimut - cadre.azimutVue);
    const double largeur = 2 * cadre.centreX - 2 * MARGE_HORIZONTALE;
    const double hauteurGrille = 2 * cadre.centreY - 2 * MARGE_HORIZONTALE;
    return PointCiel{MARGE_HORIZONTALE + (d + LARGEUR_VUE_HORIZONTALE / 2) / LARGEUR_VUE_HORIZONTALE * largeur,
                     2 * cadre.centreY - MARGE_HORIZONTALE - hauteur / HAUTEUR_VUE_HORIZONTALE * hauteurGrille};
}

bool estVisible(const CadreCiel& cadre, double hauteur)
{
    // Exactly 81° already fails in the horizontal projection, whose grid stops at 80°.
    return hauteur > -1 && (hauteur < 81 || (hauteur <= 90 && cadre.zenithale));
}

int phaseLune(double age)
{
    // Each waxing bound and its waning partner sum to about 29.53 days, the synodic month.
    // Example: age 10 is past 9.228 and below 12.91, so it gives 3.
    if (age < 1.846 || age >= 27.684)
        return 0;
    if (age < 5.537 || age >= 23.993)
        return 1;
    if (age < 9.228 || age >= 20.302)
        return 2;
    if (age < 12.91 || age >= 16.61)
        return 3;
    return 4;
}

const std::vector<EntreeConstellation>& figuresConstellations()
{
    // Numbers are catalogue lines plus 9: the figures follow the catalogue's order.
    static const std::vector<EntreeConstellation> figures = {
        {64, 62},   {61, 0},    {145, 0},  {52, 0},   {51, 0},   {55, 0},   {145, 0},  {20, 193},  {183, 0},
        {170, 0},   {69, 0},    {167, 0},  {176, 0},  {170, 0},  {11, 14},  {16, 0},   {92, 0},    {93, 0},
        {37, 38},   {36, 0},    {33, 0},   {36, 123}, {121, 0},  {38, 125}, {105, 26}, {32, 0},    {116, 0},
        {28, 0},    {105, 0},   {25, 114}, {30, 0},   {31, 0},   {27, 0},   {109, 0},  {25, 0},    {89, 90},
        {12, 0},    {10, 0},    {89, 0},   {211, 81}, {207, 0},  {83, 81},  {206, 0},  {72, 166},  {171, 0},
        {72, 0},    {60, 144},  {57, 58},  {74, 197}, {194, 0},  {184, 0},  {73, 0},   {180, 0},   {71, 0},
        {177, 0},   {174, 0},   {177, 173}, {177, 172}, {54, 53}, {50, 0},  {135, 0},  {133, 0}};
    // Built once on the first call; every caller shares the same vector.
    return figures;
}

SceneCiel composerCiel(const TableAstres& table, const CadreCiel& cadre, const OptionsCiel& options,
                       const QString& message)
{
    // The Composition is a temporary, so composer runs exactly once on it.
    return Composition(table, cadre, options).composer(message);
}

CalculCiel positionnerAstres(double jj, const TypePosition& observateur)
{
    // Days are compared exactly. The positions must be recomputed before the altitudes, which are
    // derived from them.
    if (jj != jjDernierCalcul()) {
        calculerTousLesAstres(jj);
        calculerHauteursAzimuts(observateur);
        return CalculCiel::TableEntiere;
    }
    const TypePosition dernier = observateurDernierCalcul();
    // Only latitude and longitude are compared; other TypePosition fields never trigger a
    // recomputation.
    if (observateur.latitude != dernier.latitude || observateur.longitude != dernier.longitude) {
        calculerHauteursAzimuts(observateur);
        return CalculCiel::HauteursAzimuts;
    }
    return CalculCiel::Aucun;
}
