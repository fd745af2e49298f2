#pragma once
// The plotting sheet's drawing, free of any window: a Mercator chart, its
// graticule, the logbook's markers and the circles of equal altitude.
// Lengths are drawing units of 1/1440 inch, x to the right and y downward
// from the surface's top left corner; angles are degrees unless said, latitudes
// North positive, longitudes West positive.
#include "navigation/fichierjournal.h"
#include "navigation/reduction.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>
#include <vector>

// Drawing units given to one degree of longitude at a scale of 1 to 1: about
// 1850 m, one minute of latitude. The sheet is thus drawn sixty times smaller
// than the ratio its label shows; the label and the ladders keep these numbers.
inline constexpr double UNITES_PAR_DEGRE_CANEVAS = 104882050;
inline constexpr double ECHELLE_MINIMALE_CANEVAS = 1000;
inline constexpr double ECHELLE_DEPART_CANEVAS = 10000;
// Near a pole the scale factor (cos of the latitude) falls to nothing.
inline constexpr double LATITUDE_CENTRE_MAXIMALE = 89;
inline constexpr int MAXIMUM_MARQUES_CANEVAS = 40;

// The scales of the main menu, in its order; also the rungs of the zoom buttons.
inline constexpr std::array<double, 14> ECHELLES_CANEVAS = {5000000, 1000000, 750000, 500000, 200000,
                                                             100000,  75000,   50000,  20000,  10000,
                                                             7500,    5000,    2000,   1000};
// "1/7 500": the menu's text of a scale.
QString texteEchelleCanevas(double echelle);

// The sheet's window on the Earth, kept for the whole run.
struct EtatCanevas
{
    double echelleCanevas = 0;   // S, the scale denominator the label shows
    double facteurEchelle = 0;   // k, units per degree of longitude; 57.3 k per radian of the Mercator function
    double latitudeCentre = 0;
    double longitudeOuest = 0;   // left edge, the larger
    double longitudeEst = 0;     // right edge
    double latitudeNord = 0;
    double latitudeSud = 0;
    double ordonneeCentre = 0;   // Y0, Mercator ordinate of the centre
    double largeur = 0;          // W and H, the surface's size
    double hauteur = 0;
};

// The program's one sheet.
EtatCanevas& etatCanevas();

// Mercator ordinate of a latitude, and its inverse, at the scale factor k.
double ordonneeMercator(double latitude, double facteur);
double latitudeMercator(double ordonnee, double facteur);

struct PointCanevas
{
    double x = 0;
    double y = 0;
};

PointCanevas projeterCanevas(const EtatCanevas& etat, double latitude, double longitude);
// The position under a point of the surface; the longitude is not folded.
double latitudeSous(const EtatCanevas& etat, double y);
double longitudeSous(const EtatCanevas& etat, double x);
// Strictly inside the sheet's edges.
bool dansCanevas(const EtatCanevas& etat, double latitude, double longitude);

// The longitudes, as the sheet runs (past 180° where it goes beyond that
// meridian), at which a longitude is drawn: first at the turn nearest the
// sheet's centre, so that a fix and its lines are drawn together, then, on a
// sheet wider than a turn, at each other turn strictly inside its edges.
// Markers, their legends and the circles all go by it; nothing for a
// longitude off a sheet narrower than a turn.
std::vector<double> longitudesSurCanevas(const EtatCanevas& etat, double longitude);

// The sheet's edges around a centre at the current k; the centre's latitude
// is held within ±89°.
void centrerCanevas(EtatCanevas& etat, double latitude, double longitude);
// The same around the sheet's own centre, after a new size or k.
void recentrerCanevas(EtatCanevas& etat);
// k for the scale S at latitude φ: the sheet is true to scale along φ.
double facteurEchelleCanevas(double echelle, double latitude);
// A new scale denominator and its k at that latitude; the edges stay as they
// are until the sheet is centred again.
void appliquerEchelle(EtatCanevas& etat, double echelle, double latitude);
// The sheet at scale S around a centre, true to that scale along the centre's
// parallel, so that the label and the drawing agree wherever the sheet goes.
void placerCanevas(EtatCanevas& etat, double echelle, double latitude, double longitude);

// The graticule step for a computed one: the smallest rung of 30", 1', 2', 5',
// 10', 20', 30', 1°, 2°, 5°, 10°, 20°, 30° strictly above it, 30° at the top.
// Rungs below half a degree are compared in single precision.
double arrondirPas(double pas);
double pasMeridiens(double echelle, double latitudeCentre);
double pasParalleles(double echelle);

// "005°30' W", "10°30' N", "10° N"; with a step below one minute the minutes
// show their tenth ("10°30,5' N", the user's separator).
QString etiquetteMeridien(double longitude, double pas);
QString etiquetteParallele(double latitude, double pas);

struct LigneCanevas
{
    PointCanevas a;
    PointCanevas b;
};
struct TexteCanevas
{
    PointCanevas coin;  // top left, or top right when finADroite
    QString texte;
    bool finADroite = false;
};
struct QuadrillageCanevas
{
    std::vector<LigneCanevas> lignes;  // dotted
    std::vector<TexteCanevas> textes;
};
// Meridians with their labels at the bottom, then parallels with theirs at
// the left; no parallel at 89° and beyond.
QuadrillageCanevas quadrillageCanevas(const EtatCanevas& etat);

// Zoom buttons: the next rung of the ladder in (largest strictly below) and
// out (smallest strictly above), holding at 1000 and 5000000.
double echelleZoomAvant(double echelle);
double echelleZoomArriere(double echelle);

// The zoom by a rectangle of the surface, in drawing units: its centre
// becomes the sheet's, and its width the sheet's width. Nothing for a
// rectangle 200 units wide or high or less.
struct ZoomCanevas
{
    double echelle = 0;
    double latitude = 0;
    double longitude = 0;
};
std::optional<ZoomCanevas> zoomRectangle(const EtatCanevas& etat, double gauche, double haut, double largeur,
                                         double hauteur);

// The arrow keys move the sheet 300 units; Up and Down keep its span of
// longitude, so that the denominator follows the cosine of the new centre.
// The centre stays within ±89°, the denominator at 1000 or more.
enum class DirectionCanevas { Gauche, Droite, Haut, Bas };
void deplacerCanevas(EtatCanevas& etat, DirectionCanevas direction);

// --- Markers --------------------------------------------------------------------

struct MarqueCanevas
{
    int numero = 0;  // record number, from 1
    qint16 source = 0;
    // At each turn the sheet shows the point, the nearest its centre first.
    std::vector<PointCanevas> positions;
};
struct MarquesCanevas
{
    std::vector<MarqueCanevas> marques;
    // A record came after the fortieth marker: it and the later ones have none.
    bool incomplet = false;
};
// Which sources get markers, by source number 0 to 3.
using SourcesCanevas = std::array<bool, 4>;
// The logbook points strictly inside the sheet whose source is shown, at most
// forty records however many turns a wide sheet draws each at.
MarquesCanevas marquesJournal(const EtatCanevas& etat, const QList<TypePointJournal>& points,
                              const SourcesCanevas& sources);
// The date (short form) and the time of a marker's point, beside it.
std::vector<TexteCanevas> legendeMarque(const PointCanevas& position, const TypePointJournal& point, bool date,
                                        bool heure);

// --- Circles of equal altitude ----------------------------------------------------

// A body's ground point: declination and Greenwich hour angle, radians.
struct PointSubstellaire
{
    double declinaison = 0;
    double angleHoraire = 0;
};
// The sight's ground point moved with its dead-reckoning position onto the
// reference's: it keeps its distance and bearing from that position.
PointSubstellaire porterPointSubstellaire(const TypeHauteur& visee, const TypeHauteur& reference);

// One circle clipped to the sheet, as strokes: a stroke of one point is a
// point. Only the stretches on the sheet are sampled, with no two points of a
// stroke more than about a pixel apart at the sheet's scale; the circle runs
// on across the 180° meridian and is drawn at each turn the sheet shows it.
// Each half is walked from the body's own parallel to its southern end, back
// to its northern end and back again; the body's name goes at each place where
// a stroke starts on entering the sheet, and at the start of each half.
struct TraceCourbe
{
    std::vector<std::vector<PointCanevas>> traits;
    std::vector<PointCanevas> etiquettes;
};
// Declination, hour angle and true altitude in radians.
TraceCourbe tracerCercleHauteur(const EtatCanevas& etat, double declinaison, double angleHoraire,
                                double hauteurVraie);
