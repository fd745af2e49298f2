#pragma once
// The navigational triangle, and the guarded arccosine and arcsine that solve
// it. Degrees throughout; latitudes and declinations North positive, longitudes
// and Greenwich hour angles West positive.
#include <span>

// Great-circle angle between two points, 0 to 180. With an observer and a body's
// declination and hour angle: the zenith distance.
double distanceAngulaire(double latitude1, double longitude1, double latitude2, double longitude2);

// Azimuth from North through East, 0 to 360, of a body of known altitude. With a
// second position in place of the body: the initial great-circle bearing.
double calculerAzimut(double latitude, double longitude, double declinaison, double angleHoraire,
                      double hauteur);

// The same for many second points or bodies at once, with the same bits as one
// at a time; the spans of one call have the same size.
void distancesAngulaires(double latitude1, double longitude1, std::span<const double> latitudes2,
                         std::span<const double> longitudes2, std::span<double> distances);
void azimuts(double latitude, double longitude, std::span<const double> declinaisons,
             std::span<const double> anglesHoraires, std::span<const double> hauteurs, std::span<double> azimuts);

// Radians. The argument is clamped to [-1, 1] first: a rounding overshoot
// past -1 must give pi, not 0. The arccosine takes the series' arctangent, the
// same on every processor, also one value at a time.
double arcCos(double x);
void arcCos(std::span<const double> x, std::span<double> resultats);
double arcSin(double x);
