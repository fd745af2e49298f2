/*
 * Spherical-trigonometry helpers in degrees: angular distances between points, azimuths from
 * declination, hour angle and altitude, and inverse sine and cosine. The batched forms work
 * through parPaquets on stack arrays. Each scalar form passes spans of one to its batched form, so
 * the two give the same bits.
 */
#include "ephemeris/horizon.h"

#include "ephemeris/paquets.h"
#include "ephemeris/unites.h"
#include "series/serie.h"

#include <algorithm>
#include <cmath>

void distancesAngulaires(double latitude1, double longitude1, std::span<const double> latitudes2,
                         std::span<const double> longitudes2, std::span<double> distances)
{
    double sinus1, cosinus1;
    sinusCosinusDegres({&latitude1, 1}, {&sinus1, 1}, {&cosinus1, 1});
    parPaquets(latitudes2.size(), [&](std::size_t debut, std::size_t n) {
        double sinus2[TAILLE_PAQUET], cosinus2[TAILLE_PAQUET], ecarts[TAILLE_PAQUET], sinusEcarts[TAILLE_PAQUET],
            cosinusEcarts[TAILLE_PAQUET], c[TAILLE_PAQUET];
        sinusCosinusDegres(latitudes2.subspan(debut, n), {sinus2, n}, {cosinus2, n});
        for (std::size_t i = 0; i < n; ++i)
            ecarts[i] = std::fabs(longitude1 - longitudes2[debut + i]);
        sinusCosinusDegres({ecarts, n}, {sinusEcarts, n}, {cosinusEcarts, n});
        for (std::size_t i = 0; i < n; ++i)
            c[i] = sinus1 * sinus2[i] + cosinus1 * cosinus2[i] * cosinusEcarts[i];
        arcCos({c, n}, {c, n});
        for (std::size_t i = 0; i < n; ++i)
            distances[debut + i] = radiansEnDegres(c[i]);
    });
}

double distanceAngulaire(double latitude1, double longitude1, double latitude2, double longitude2)
{
    double distance;
    distancesAngulaires(latitude1, longitude1, {&latitude2, 1}, {&longitude2, 1}, {&distance, 1});
    return distance;
}

void azimuts(double latitude, double longitude, std::span<const double> declinaisons,
             std::span<const double> anglesHoraires, std::span<const double> hauteurs, std::span<double> azimuts)
{
    double sinusLatitude, cosinusLatitude;
    sinusCosinusDegres({&latitude, 1}, {&sinusLatitude, 1}, {&cosinusLatitude, 1});
    parPaquets(declinaisons.size(), [&](std::size_t debut, std::size_t n) {
        double sinusD[TAILLE_PAQUET], cosinusD[TAILLE_PAQUET], sinusH[TAILLE_PAQUET], cosinusH[TAILLE_PAQUET],
            z[TAILLE_PAQUET];
        bool nul[TAILLE_PAQUET];
        sinusCosinusDegres(declinaisons.subspan(debut, n), {sinusD, n}, {cosinusD, n});
        sinusCosinusDegres(hauteurs.subspan(debut, n), {sinusH, n}, {cosinusH, n});
        for (std::size_t i = 0; i < n; ++i) {
            // cos A = (sin δ − sin h sin φ) / (cos φ cos h), with δ the declination, h the
            // altitude and φ the latitude.
            const double num = sinusD[i] - sinusH[i] * sinusLatitude;
            const double den = cosinusLatitude * cosinusH[i];
            // den is 0 at a pole or at the zenith, and num ≥ den means cos A ≥ 1. A NaN also fails
            // num < den. Such entries skip the division and get azimuth 0.
            nul[i] = den == 0 || !(num < den);
            z[i] = nul[i] ? 0.0 : num / den;
        }
        arcCos({z, n}, {z, n});
        // Example: an arccos of 90° with h > 0 after the fold gives 360 − 90 = 270°; with h ≤ 0
        // the azimuth stays 90°.
        for (std::size_t i = 0; i < n; ++i) {
            // Folded once: inputs in their usual ranges never need a second fold.
            const double h = replierUneFois(anglesHoraires[debut + i] - longitude);
            // West of the meridian the azimuth is counted the other way round.
            azimuts[debut + i] = nul[i] ? 0.0 : radiansEnDegres(h > 0 ? 2.0 * PI - z[i] : z[i]);
        }
    });
}

double calculerAzimut(double latitude, double longitude, double declinaison, double angleHoraire,
                      double hauteur)
{
    double azimut;
    azimuts(latitude, longitude, {&declinaison, 1}, {&angleHoraire, 1}, {&hauteur, 1}, {&azimut, 1});
    return azimut;
}

void arcCos(std::span<const double> x, std::span<double> resultats)
{
    // Clamped first: rounding can push the argument just past ±1.
    arcCosinus(x, resultats);
}

double arcCos(double x)
{
    double resultat;
    arcCos({&x, 1}, {&resultat, 1});
    return resultat;
}

double arcSin(double x)
{
    // Clamping keeps a value rounded past ±1 from giving the square root a negative argument.
    x = std::clamp(x, -1.0, 1.0);
    // At ±1 the square root below is 0, so ±π/2 is returned directly instead of dividing by it.
    if (x * x == 1.0)
        return x > 0 ? PI / 2.0 : -PI / 2.0;
    // arcsin x = atan(x / √(1 − x²)): x = 0.5 gives atan(0.5 / 0.866) = atan(0.577) = π/6.
    return std::atan(x / std::sqrt((-x * x) + 1.0));
}
