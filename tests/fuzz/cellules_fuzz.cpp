// The cells of the list of sights, one sight a line, its nine cells separated
// by tabs: every reader of a cell, the reduction of each sight and the fix of
// the whole list. A position is never garbage: a sight either is refused or
// gives finite numbers.
#include "navigation/mesure.h"
#include "navigation/point.h"
#include "navigation/reduction.h"
#include "support/fuzz.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    preparerFuzz();
    QList<Mesure> lignes;
    for (const QString& texte : texteEntree(donnees, taille).split(u'\n').mid(0, MAXIMUM_HAUTEURS)) {
        Mesure m;
        const QStringList cellules = champsEntree(texte, u'\t', NOMBRE_COLONNES_MESURE);
        for (int c = 0; c < NOMBRE_COLONNES_MESURE; ++c)
            definirCelluleMesure(m, c, cellules[c]);
        lireHeureMesure(m.heure);
        lireDateMesure(m);
        lireNumeroAstreMesure(m.numeroAstre);
        lireAzimutMesure(m.azimut);
        lireInterceptMesure(m.intercept);
        if (const std::optional<TypeHauteur> h = lireHauteur(m)) {
            verifier(std::isfinite(h->angleHoraire) && std::isfinite(h->declinaison),
                     "a sight read is reduced to a finite place of its body");
        }
        if (completerMesure(m))
            lignes.append(m);
    }
    calculerPointAstro(lignes);
    return 0;
}
