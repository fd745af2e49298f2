#pragma once
// Sight reduction: a row of the list of sights turned into the record every
// computation on sights works with. The body's place is always asked of the
// ephemeris for the sight's own UT; nothing of it is stored in the row.
#include "navigation/mesure.h"

#include <optional>

// One sight, all in degrees.
struct TypeHauteur
{
    double latitude = 0;      // estimated latitude at the sight, North positive
    double longitude = 0;     // estimated longitude, West positive
    double angleHoraire = 0;  // Greenwich hour angle of the body at the sight's UT
    double declinaison = 0;   // a value above 90 is stored minus 360
    double hauteurVraie = 0;  // true (observed) altitude
};

// A zone date and time as a UT date value.
double instantUT(double date, double heures, double minutes, double secondes, int fuseau);

// The sight's UT as a date value: the date plus zone time plus the zone number
// in hours. Nothing when the date cell is not a date or the time cell's zone
// is no zone number.
std::optional<double> instantUTMesure(const Mesure& ligne);

// Nothing when the row cannot be used: a date cell that is not a date, a zone
// that is no zone number, or a body number outside 0 to 219. On success astres()[numero] holds the body at
// the sight's UT.
std::optional<TypeHauteur> lireHauteur(const Mesure& ligne);

// Computed altitude of a sight from its estimated position, degrees.
double hauteurCalculee(const TypeHauteur& hauteur);

// Writes the azimuth (column 7) and the intercept (column 8) of a row from its
// reduction; false, and the row unchanged, when lireHauteur refuses the row.
bool completerMesure(Mesure& ligne);
