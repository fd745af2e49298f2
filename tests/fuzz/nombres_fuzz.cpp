// Number texts: the one reading rule, the fixed patterns, the general text
// (which reads back the same value to 15 digits), the settings' number text
// and the checked conversion to an integer. The first line of the input is
// read as a number text; eight bytes of it also make any double, NaN and
// infinities included.
#include "platform/nombres.h"
#include "support/fuzz.h"
#include "texts/textes.h"

#include <cmath>
#include <cstring>

namespace {

void formater(double v)
{
    for (const char16_t* motif : {u"0", u"00", u"000", u"0.00", u"00.00", u"0.0"})
        formatMotif(v, motif);
    formatMotif(v, u"0.00", Separateur::Utilisateur);
    arrondiPair(v);
    formatTroisChiffres(v);
    for (qint16 entiers = 1; entiers <= 5; entiers += 2)
        for (qint16 decimales = 1; decimales <= 8; decimales += 7)
            formatNombre(v, entiers, decimales);
    versEntier<qint16>(v);
    versEntier<qint64>(v);
    versEntier<int>(v, -12, 12);

    const QString general = texteNombre15(v);
    // Next to the largest double, 15 digits round past it: the text then reads infinite.
    if (std::fabs(v) < 1e308) {
        bool trouve = false;
        const double relu = lireNombre(general, &trouve);
        verifier(trouve, "the general text holds a number");
        verifier(relu == v || std::fabs(relu - v) <= 1e-14 * std::fabs(v) || (std::fabs(v) < 1e-300 && std::isfinite(relu)),
                 "the general text reads back the value to 15 digits");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    preparerFuzz();
    bool trouve = false;
    const double lu = lireNombre(texteEntree(donnees, taille).section(u'\n', 0, 0), &trouve);
    verifier(trouve || lu == 0, "a text without a number reads 0");
    formater(lu);
    if (taille >= sizeof(double)) {
        double brut;
        std::memcpy(&brut, donnees, sizeof brut);
        formater(brut);
    }
    return 0;
}
