#include "ephemeris/horizon.h"

#include "ephemeris/textes.h"
#include "series/constantes.h"

#include <cmath>

namespace {
double radians(double degres)
{
    return degres * PI / 180.0;
}
}  // namespace

double distanceAngulaire(double latitude1, double longitude1, double latitude2, double longitude2)
{
    const double c = std::sin(radians(latitude1)) * std::sin(radians(latitude2))
                     + std::cos(radians(latitude1)) * std::cos(radians(latitude2))
                           * std::cos(radians(std::fabs(longitude1 - longitude2)));
    return arcCos(c) * 180.0 / PI;
}

double calculerAzimut(double latitude, double longitude, double declinaison, double angleHoraire,
                      double hauteur)
{
    // Folded once: inputs in their usual ranges never need a second fold.
    double h = angleHoraire - longitude;
    if (h > 180.0)
        h -= 360.0;
    else if (h < -180.0)
        h += 360.0;

    const double n = std::sin(radians(declinaison)) - std::sin(radians(hauteur)) * std::sin(radians(latitude));
    const double d = std::cos(radians(latitude)) * std::cos(radians(hauteur));
    if (d == 0 || !(n < d))
        return 0.0;
    const double z = arcCos(n / d);
    // West of the meridian the azimuth is counted the other way round.
    return h > 0 ? (2.0 * PI - z) * 180.0 / PI : z * 180.0 / PI;
}
