/*
 * Computes the nutation in longitude and obliquity of a Julian day. Five fundamental arguments
 * come from polynomials in Julian millennia and are each reduced to one turn. Every term of both
 * tables combines them through its multipliers, and one vector call gives all the sines and
 * cosines. The two series are then summed in their own units and returned in arcseconds.
 * obliquiteVraie adds the resulting dEpsilon to the mean obliquity.
 */
#include "ephemeris/nutation.h"

#include "ephemeris/tablesnutation.h"
#include "ephemeris/unites.h"

#include "series/serie.h"

#include <array>
#include <cmath>
#include <iterator>

namespace {

// Reduced to one turn, then to radians; floor keeps negative arguments (dates
// before 2000) in the same range.
double argumentReduit(double secondes)
{
    // Keeps x in [0, one turn): for example, -100" gives one turn minus 100".
    const double x = secondes - SECONDES_DARC_PAR_TOUR * std::floor(secondes / SECONDES_DARC_PAR_TOUR);
    return secondesEnRadians(x);
}

// The term's multipliers weight the five arguments in the fixed order l, lp, f, d, om. The
// template serves both tables, whatever their term type, as long as it has those five fields.
template <typename Terme>
double argument(const Terme& terme, const double (&fondamentaux)[5])
{
    return terme.l * fondamentaux[0] + terme.lp * fondamentaux[1] + terme.f * fondamentaux[2]
           + terme.d * fondamentaux[3] + terme.om * fondamentaux[4];
}

}  // namespace

Nutation calculerNutation(double jj)
{
    const double t = (jj - J2000) / JOURS_PAR_MILLENAIRE;
    const double t2 = t * t;
    const double t3 = t2 * t;
    const double t4 = t3 * t;

    // Fundamental arguments in arcseconds, t in Julian millennia.
    const double fondamentaux[5] = {
        argumentReduit(485867.28096 + 17179159234.728 * t + 3238.93 * t2 + 51.651 * t3 - 2.44 * t4),
        argumentReduit(1287104.79306 + 1295965810.474 * t - 55.29 * t2 + 0.147 * t3),
        argumentReduit(335779.55755 + 17395272630.983 * t - 1225.05 * t2 - 1.021 * t3 + 0.0417 * t4),
        argumentReduit(1072260.73512 + 16029616014.603 * t - 586.81 * t2 + 6.595 * t3 - 0.3184 * t4),
        argumentReduit(450160.39816 - 69628902.656 * t + 747.42 * t2 + 7.702 * t3 - 0.5939 * t4),
    };

    // The arguments of both series, then all their sines and cosines at once.
    constexpr std::size_t N1 = std::size(termesNutation1980), N2 = std::size(termesNutationComplement);
    // Slots [0, N1) belong to the 1980 series and [N1, N1+N2) to the complement, and every later
    // index relies on this layout.
    std::array<double, N1 + N2> theta, sinus, cosinus;
    for (std::size_t i = 0; i < N1; ++i)
        theta[i] = argument(termesNutation1980[i], fondamentaux);
    for (std::size_t i = 0; i < N2; ++i)
        theta[N1 + i] = argument(termesNutationComplement[i], fondamentaux);
    // A single call for all N1+N2 angles, so every sine and cosine comes from the series routine.
    sinusCosinus(theta, sinus, cosinus);

    // First series in 0.0001"; its rates are per century, hence 10 t.
    double sommePsi = 0;
    double sommeEpsilon = 0;
    for (std::size_t i = 0; i < N1; ++i) {
        const auto& terme = termesNutation1980[i];
        sommePsi += (terme.a + 10.0 * terme.aPrime * t) * sinus[i];
        sommeEpsilon += (terme.b + 10.0 * terme.bPrime * t) * cosinus[i];
    }

    // The smaller series is in 0.00001".
    sommePsi *= 10.0;
    sommeEpsilon *= 10.0;
    // After the scaling by 10, the first sum is also in 0.00001", so the complement's terms add
    // directly.
    for (std::size_t i = 0; i < N2; ++i) {
        const auto& terme = termesNutationComplement[i];
        sommePsi += terme.a * sinus[N1 + i];
        sommeEpsilon += terme.b * cosinus[N1 + i];
    }

    // Divides by 100000 to turn 0.00001" into arcseconds.
    return {sommePsi / 100000.0, sommeEpsilon / 100000.0};
}

double obliquiteMoyenne(double jj)
{
    const double t = (jj - J2000) / JOURS_PAR_MILLENAIRE;
    // The coefficients are in thousandths of an arcsecond, and the division by 1000 gives
    // arcseconds.
    return (84381448.0 - t * (468150.0 + t * (59.0 - 1813.0 * t))) / 1000.0;
}

double obliquiteVraie(double jj, const Nutation& nutation)
{
    return secondesEnRadians(obliquiteMoyenne(jj) + nutation.dEpsilon);
}
