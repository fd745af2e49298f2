#pragma once
// Angle units of the computations; π is the program's.
#include "series/constantes.h"

#include <cmath>

inline constexpr double SECONDES_DARC_PAR_DEMI_TOUR = 648000.0;

// Multiplied by π before the division, as every formula of the program does:
// the order shows in the last bits.
inline double secondesEnRadians(double secondes)
{
    return secondes * PI / SECONDES_DARC_PAR_DEMI_TOUR;
}

inline double degresEnRadians(double degres)
{
    return degres * PI / 180.0;
}

inline double radiansEnDegres(double radians)
{
    return radians * 180.0 / PI;
}

// An angle of −540° to 540° brought into −180° to 180° by one turn at most.
inline double replierUneFois(double degres)
{
    if (degres > 180)
        return degres - 360;
    if (degres < -180)
        return degres + 360;
    return degres;
}

// A longitude of any number of turns brought into −180° to 180°; one already
// there is returned unchanged, to the last bit.
inline double longitudeDans180(double longitude)
{
    if (longitude >= -180 && longitude <= 180)
        return longitude;
    const double reste = std::fmod(longitude, 360.0);
    if (reste > 180)
        return reste - 360;
    if (reste < -180)
        return reste + 360;
    return reste;
}

// ln tan(π/4 + φ/2), φ in degrees: the latitude stretched as on a Mercator chart.
inline double latitudeCroissante(double latitude)
{
    return std::log(std::tan(PI / 4 + degresEnRadians(latitude) / 2));
}
