// The sextant corrections file (correct.cor) as the corrections window loads
// it: each record shown in its field, the fields saved again (they must give
// the same records back) and used by the eccentricity interpolation.
#include "navigation/corrections.h"
#include "navigation/fichiercorrections.h"
#include "support/fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    preparerFuzz();
    const FichierCorrections lues = lireCorrections(octetsEntree(donnees, taille));
    QStringList champs;
    for (qint16 valeur : lues.excentricites)
        champs.append(texteCorrection(valeur));
    const QString elevation = texteCorrection(lues.elevation);

    const std::optional<FichierCorrections> resaisies =
        correctionsDepuisTextes(champs, elevation, lues.sextant == 1 ? 1 : 0);
    verifier(resaisies.has_value(), "the fields of a file read are saved again");
    verifier(resaisies->excentricites == lues.excentricites && resaisies->elevation == lues.elevation,
             "the fields give the records back");
    verifier(lireCorrections(ecrireCorrections(*resaisies)).excentricites == lues.excentricites,
             "the records written read back the same");

    for (const char* degres : {"0", "37", "90"})
        calculerExcentricite(QString::fromLatin1(degres), QStringLiteral("30"), champs, lues.sextant == 0);
    return 0;
}
