#pragma once
// The sky view's drawing, free of any window: where a direction of the sky
// falls on the drawing surface, and what a drawing holds for the body table as
// it stands. Lengths are drawing units of 1/1440 inch, x to the right and y
// downward from the surface's top left corner; angles are degrees.
#include "ephemeris/astres.h"

#include <QString>

#include <vector>

// The bottom of the surface holds the view-azimuth controls, not the sky.
inline constexpr double BANDE_AZIMUT_CIEL = 500;
// Bodies down to this altitude are drawn: a body just set still shows.
inline constexpr double HAUTEUR_MINIMALE_CIEL = -2;
// Star markers of the window: the first navigational stars drawn get one.
inline constexpr int NOMBRE_MARQUES_ETOILES = 53;
// A star marker's half side: it is 105 units square.
inline constexpr double DEMI_MARQUE_ETOILE = 52;

// The place and scale of one drawing.
struct CadreCiel
{
    double centreX = 0;    // x of the zenith, half the width
    double centreY = 0;    // y of the zenith, half the height above the azimuth band
    double echelle = 0;    // units per degree of zenith distance
    double azimutVue = 0;  // degrees
    bool zenithale = true; // else horizontal: 120° of azimuth around the view azimuth, altitudes 0 to 80
};

// The surface's width and height in drawing units.
CadreCiel cadreCiel(double largeur, double hauteur, double azimutVue, bool zenithale);

// The view azimuth of the azimuth box: its number in tens of degrees.
double azimutVueCiel(const QString& texte);

struct PointCiel
{
    double x = 0;
    double y = 0;
};

// Zenithal: the view azimuth straight below the zenith, the horizon the circle
// of radius 90 x echelle. Horizontal: azimuths A - 60 to A + 60 across, the
// horizon at 300 units above the azimuth band, altitude 80 at y = 300.
PointCiel projeterCiel(const CadreCiel& cadre, double azimut, double hauteur);

// True when a constellation end point at that altitude is drawn: above -1°,
// and below 81° in the horizontal projection.
bool estVisible(const CadreCiel& cadre, double hauteur);

// The Moon's picture for its age in days: 0 new, 1 crescent, 2 half, 3
// gibbous, 4 full; waxing and waning share one.
int phaseLune(double age);

// Segments of the constellation figures, as body numbers: (first, second)
// draws first to second; (first, 0) continues from the previous end point.
struct EntreeConstellation
{
    int premier;
    int second;
};
const std::vector<EntreeConstellation>& figuresConstellations();

enum class CouleurCiel { Blanc, Jaune, GrisFonce, BleuFonce, Noir };
enum class PoliceCiel {
    Message,  // the line that invites a click
    Petite    // everything else
};

// One element of a drawing, in drawing order.
struct TraitCiel
{
    enum class Genre { Point, Ligne, Cercle, Arc, Texte };
    Genre genre = Genre::Point;
    CouleurCiel couleur = CouleurCiel::Blanc;
    PointCiel a;        // the point, a line's start, a circle's centre, a text's top left
    PointCiel b;        // a line's end
    double rayon = 0;   // circles and arcs
    double debut = 0;   // arcs: degrees counter-clockwise from the rightward direction
    double fin = 0;
    QString texte;
    PoliceCiel police = PoliceCiel::Petite;
};

// A marker of the window placed on a body.
struct MarqueCiel
{
    int numero = 0;  // body number, the marker's tag
    int index = 0;   // the marker: imgAstre(index) for bodies 1 to 9, imgEtoile(index) for stars
    PointCiel position;  // bodies: the point the picture is centred on; stars: the marker's top left
};

struct SceneCiel
{
    std::vector<TraitCiel> traits;
    std::vector<MarqueCiel> astres;   // bodies 1 to 9 above the limit
    std::vector<MarqueCiel> etoiles;  // at most NOMBRE_MARQUES_ETOILES
    int phaseLune = 0;                // the picture of imgAstre(7) when the Moon is placed
};

struct OptionsCiel
{
    bool noms = true;
    bool constellations = true;
    bool quadrillage = true;
    bool impression = false;  // dark marks for white paper
};

// Everything a drawing shows for the altitudes and azimuths of the table:
// `message` at the top left, then every entry 1 to 219 above -2° (bodies as
// markers, navigational stars as markers with their names, the others as
// points), the constellation figures and the grid, as the options ask.
SceneCiel composerCiel(const TableAstres& table, const CadreCiel& cadre, const OptionsCiel& options,
                       const QString& message);

// What bringing the table to a drawing's instant and observer cost.
enum class CalculCiel {
    Aucun,            // the table already stood for both
    HauteursAzimuts,  // another observer: altitudes and azimuths only
    TableEntiere      // another instant, or entries since written for other instants
};
// Brings the body table to the instant and the observer: the whole table with
// its altitudes when the day differs from jjDernierCalcul (calculerAstre
// clears it); at that day, the altitudes alone when the observer differs from
// observateurDernierCalcul; else nothing.
CalculCiel positionnerAstres(double jj, const TypePosition& observateur);
