// Date and time texts as the fields and the list files hold them: a date read
// is shown again and reads back the same day; a date value of any size is
// shown or refused, never converted out of range. The input's first line is
// a date text, its second a time text; eight bytes of it also make a date value.
#include "ephemeris/temps.h"
#include "navigation/nouvelleHeure.h"
#include "platform/dates.h"
#include "support/fuzz.h"

#include <cmath>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    preparerFuzz();
    const QStringList lignes = champsEntree(texteEntree(donnees, taille), u'\n', 2);
    if (const std::optional<double> date = lireDate(lignes[0])) {
        const double jour = std::floor(*date);
        verifier(lireDate(texteDateCourte(jour)) == jour, "a date shown reads back the same day");
        verifier(depuisDateValeur(*date).isValid(), "a date read is a date");
    }
    // Short years against any year a program clock can show (ten thousand years each way).
    if (taille >= 2)
        lireDateCourte(lignes[0], (donnees[0] | donnees[1] << 8) % 20000 - 8000);
    lireHeure(lignes[1]);
    if (const std::optional<double> t = lireDateHeure(lignes[0], lignes[1])) {
        verifier(std::isfinite(*t), "a date and time read is finite");
        texteHeure(*t);
        secondesEntieres(*t);
    }
    if (taille >= sizeof(double)) {
        double valeur;
        std::memcpy(&valeur, donnees, sizeof valeur);
        const QDateTime instant = depuisDateValeur(valeur);
        texteDateCourte(valeur);
        anneeDe(valeur);
        if (instant.isValid())
            versDateValeur(instant);
    }
    return 0;
}
