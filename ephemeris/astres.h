#pragma once
// The body table: the apparent places of everything the program can observe at
// one instant, filled by the computations below and read by the windows.
#include "ephemeris/vecteurs.h"

#include <QString>
#include <array>

// Body numbers (`numeroAstre`), the index into the table.
inline constexpr int ASTRE_POINT_VERNAL = 0;  // only its hour angle: the sidereal time
inline constexpr int ASTRE_SOLEIL = 1;
inline constexpr int ASTRE_MERCURE = 2;
inline constexpr int ASTRE_VENUS = 3;
inline constexpr int ASTRE_MARS = 4;
inline constexpr int ASTRE_JUPITER = 5;
inline constexpr int ASTRE_SATURNE = 6;
inline constexpr int ASTRE_LUNE = 7;
inline constexpr int ASTRE_URANUS = 8;
inline constexpr int ASTRE_NEPTUNE = 9;
inline constexpr int PREMIERE_ETOILE = 10;             // catalogue line 1
inline constexpr int DERNIERE_ETOILE_NAVIGATION = 90;  // catalogue line 81
inline constexpr int NOMBRE_ASTRES = 220;              // numbers 0 to 219

// Body numbers can come from list files: check them before use.
inline constexpr bool numeroAstreValide(int numero) { return numero >= 0 && numero < NOMBRE_ASTRES; }

// Widths of the text fields; texts are stored blank-padded or cut to them.
inline constexpr int LARGEUR_NOM = 18;
inline constexpr int LARGEUR_RANG = 9;
inline constexpr int LARGEUR_CONSTELLATION = 20;

// Blank-padded or cut to the width.
QString texteLargeurFixe(const QString& texte, int largeur);

struct Astre
{
    QString nom;            // LARGEUR_NOM characters
    QString rang;           // LARGEUR_RANG characters; empty for bodies 1 to 9
    QString constellation;  // LARGEUR_CONSTELLATION characters; empty for bodies 1 to 9
    double ascensionDroite = 0;  // apparent, of date, hours [0, 24)
    double angleHoraire = 0;     // Greenwich hour angle, degrees; entry 0: apparent sidereal time
    double declinaison = 0;      // apparent, of date, degrees
    double parallaxe = 0;        // horizontal parallax, arcseconds
    double diametre = 0;         // full apparent diameter, arcseconds (callers halve it)
    double magnitude = 0;        // stars: catalogue; Sun, planets: 5 log10(AU) - 27; Moon: age in days
    double hauteur = 0;          // geocentric altitude for the last observer, degrees
    double azimut = 0;           // from North through East, degrees
    double longitudeEcliptique = 0;  // catalogue stars: ecliptic and equinox J2000, degrees
    double latitudeEcliptique = 0;
};

// An observer: degrees, latitude North positive, longitude West positive.
struct TypePosition
{
    double latitude = 0;
    double longitude = 0;
};

// Read access to the table; only the computations of this folder write it.
class TableAstres
{
public:
    // A number outside 0..219 is refused: it reads as an empty entry. Use
    // trouver() where the caller must know.
    const Astre& operator[](int numero) const;
    // Nothing for a number outside 0..219.
    const Astre* trouver(int numero) const;

    auto begin() const { return entrees_.begin(); }
    auto end() const { return entrees_.end(); }

    // Writing; only the computations of this folder hold a table they may change.
    Astre& entree(int numero);  // numero already checked

private:
    std::array<Astre, NOMBRE_ASTRES> entrees_{};
};

const TableAstres& astres();

// A star whose catalogue line was missing or refused: its entry is empty, and
// no place of it may be computed.
bool etoileAbsente(int numero);

// Radii in km of bodies 1 to 9 (index 0 unused), set by chargerCatalogue.
const std::array<double, 10>& rayonsAstres();

// Julian day of the last calculerTousLesAstres while every entry still holds
// its body at that day; 0 at start and once calculerAstre has written an entry
// at another day.
double jjDernierCalcul();
// Observer of the last calculerHauteursAzimuts; (0, 0) at start.
TypePosition observateurDernierCalcul();

// The Sun, the planets and the Moon at a Julian day (UT), computed as the table
// computes them and written nowhere.
struct CorpsALInstant
{
    double dPsi = 0;          // nutation in longitude, arcseconds
    double obliquite = 0;     // true, radians
    double tempsSideral = 0;  // apparent, degrees
    Matrice3 precession;
    Vecteur3 vitesseTerre;    // barycentric over c, true equator of date: the stars' aberration
    // Entries 1 to 9 by body number, named as in the table (entry 0 unused).
    std::array<Astre, 10> corps{};
    double ageLune = 0;       // days; the table keeps it as the Moon's magnitude
};
CorpsALInstant calculerCorpsALInstant(double jj);

// Every entry 0 to 219 at a Julian day (UT); jjDernierCalcul becomes that day.
void calculerTousLesAstres(double jj);
// One entry at a Julian day (UT): for 0 the sidereal time alone, for 1 to 9 the
// whole entry, for a star its place; then its hour angle. Nothing is done when
// the table already stands for that day, or for a number outside 0..219.
void calculerAstre(double jj, int numeroAstre);
// Geocentric altitude and azimuth of entries 1 to 219 for an observer, who then
// becomes observateurDernierCalcul.
void calculerHauteursAzimuts(const TypePosition& observateur);
// Those of one entry; nothing for a number outside 0..219.
void calculerHauteurAzimut(const TypePosition& observateur, int numeroAstre);

// Back to the state of a program start: empty table, radii 0, no last day or observer.
void reinitialiserAstres();
