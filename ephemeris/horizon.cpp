#include "ephemeris/horizon.h"

#include "ephemeris/textes.h"
#include "ephemeris/unites.h"

#include <cmath>

double distanceAngulaire(double latitude1, double longitude1, double latitude2, double longitude2)
{
    const double c = std::sin(degresEnRadians(latitude1)) * std::sin(degresEnRadians(latitude2))
                     + std::cos(degresEnRadians(latitude1)) * std::cos(degresEnRadians(latitude2))
                           * std::cos(degresEnRadians(std::fabs(longitude1 - longitude2)));
    return radiansEnDegres(arcCos(c));
}

double calculerAzimut(double latitude, double longitude, double declinaison, double angleHoraire,
                      double hauteur)
{
    // Folded once: inputs in their usual ranges never need a second fold.
    const double h = replierUneFois(angleHoraire - longitude);

    const double n = std::sin(degresEnRadians(declinaison))
                     - std::sin(degresEnRadians(hauteur)) * std::sin(degresEnRadians(latitude));
    const double d = std::cos(degresEnRadians(latitude)) * std::cos(degresEnRadians(hauteur));
    if (d == 0 || !(n < d))
        return 0.0;
    const double z = arcCos(n / d);
    // West of the meridian the azimuth is counted the other way round.
    return radiansEnDegres(h > 0 ? 2.0 * PI - z : z);
}
