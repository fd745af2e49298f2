#include "ephemeris/jourjulien.h"

#include "series/constantes.h"

#include <cmath>
#include <cstdint>

namespace {
constexpr double DATE_VALEUR_J2000 = 36526.5;  // 2000-01-01 12:00:00
}

double jourJulien(double dateValeur)
{
    // A 64-bit count: 32 bits would overflow outside 1931-12-14 to 2068-01-19.
    // Rounding makes an instant a rounding error off a whole second count as it.
    const std::int64_t secondes = std::llround((dateValeur - DATE_VALEUR_J2000) * SECONDES_PAR_JOUR);
    return J2000 + static_cast<double>(secondes) / SECONDES_PAR_JOUR;
}

double tempsSideral(double jj, const Nutation& nutation)
{
    const double epsilon = obliquiteVraie(jj, nutation);
    const double T = (jj - J2000) / JOURS_PAR_SIECLE;
    // Mean sidereal time at the instant itself (not at 0h UT), seconds of time.
    double s = 24110.54841 + T * (8640184.812866 + T * (0.093104 - 6.2e-6 * T));
    s = s + nutation.dPsi * std::cos(epsilon) / 15.0;  // equation of the equinoxes
    // The Julian day counts from noon: this lies in [-43200, 43200) and the
    // reduction below absorbs the missing day.
    s = s + (jj - std::floor(jj) - 0.5) * SECONDES_PAR_JOUR;
    s = s - SECONDES_PAR_JOUR * std::floor(s / SECONDES_PAR_JOUR);
    return s * 360.0 / SECONDES_PAR_JOUR;
}

double angleHoraireGreenwich(double tempsSideral, double ascensionDroite)
{
    double h = tempsSideral + std::fabs((24.0 - ascensionDroite) * 360.0 / 24.0);
    // No step for negative values: a sum of exactly 360 stays 360.
    while (h > 360.0)
        h -= 360.0;
    return h;
}
