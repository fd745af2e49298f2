// Angle texts: the readers by character place, the degrees of a pair of
// fields, and the texts written from what they read, which read back within
// their hundredth of a minute.
#include "ephemeris/horizon.h"
#include "support/fuzz.h"
#include "texts/textes.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    preparerFuzz();
    const QStringList f = champsEntree(texteEntree(donnees, taille), u'\n', 2);
    const double latitude = lireLatitude(f[0]);
    const double longitude = lireLongitude(f[0]);
    const double degres = degresDecimaux(f[0], f[1]);
    for (double angle : {latitude, longitude, degres}) {
        minutesDArc(angle);
        formatMinutes(angle);
        formatMinutesTronquees(angle);
        formatHauteur(angle);
    }
    formatHeureFuseau(f[0], f[1], f[1]);
    arcCos(latitude);
    arcSin(longitude);

    // The hundredth of a minute is the texts' own precision.
    constexpr double ecart = 0.005 / 60 + 1e-9;
    if (std::fabs(latitude) < 99)
        verifier(std::fabs(lireLatitude(formatLatitude(latitude)) - latitude) <= ecart,
                 "a latitude written reads back within its hundredth of a minute");
    if (std::fabs(longitude) < 999)
        verifier(std::fabs(lireLongitude(formatLongitude(longitude)) - longitude) <= ecart,
                 "a longitude written reads back within its hundredth of a minute");
    return 0;
}
