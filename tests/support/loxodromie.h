#pragma once
// A rhumb line worked apart from the program, to check its dead reckoning:
// the exact Mercator chart (true pi, 180/pi degrees to the radian), one
// minute of latitude to the mile, longitudes West positive.
#include "ephemeris/astres.h"

#include <cmath>

inline TypePosition loxodromie(TypePosition depart, double routeDegres, double noeuds, double minutes)
{
    const double route = routeDegres * M_PI / 180;
    const double milles = noeuds * minutes / 60;
    const double latitude = depart.latitude + milles * std::cos(route) / 60;
    const auto croissante = [](double phi) { return std::log(std::tan(M_PI / 4 + phi * M_PI / 360)); };
    // East or West, the departure over the cosine of the latitude.
    const double ecart = std::fabs(latitude - depart.latitude) < 1e-9
                             ? milles * std::sin(route) / 60 / std::cos(depart.latitude * M_PI / 180)
                             : std::tan(route) * (croissante(latitude) - croissante(depart.latitude)) * 180 / M_PI;
    return {latitude, depart.longitude - ecart};
}
