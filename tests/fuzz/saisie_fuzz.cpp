// The entry fields of the list window, one field a line: the key filters on
// every character, the checks of a time, a date and a position, and the true
// altitude made from the fields as "Calcul hauteur vraie" makes it.
#include "navigation/corrections.h"
#include "support/fuzz.h"
#include "texts/saisie.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    preparerFuzz();
    const QString texte = texteEntree(donnees, taille);
    for (const QChar c : texte)
        for (FiltreTouche filtre : {filtreChiffres, filtreHeure, filtreDecimal, filtreDateSigne})
            filtre(c.unicode());

    const QStringList f = champsEntree(texte, u'\n', 12);
    heureCorrecte(f[0], f[1]);
    dateCorrecte(f[2]);
    coordonneesCorrectes(f[3], f[4], f[5], f[6]);

    QStringList table;
    for (int i = 0; i < NOMBRE_CORRECTIONS_SEXTANT; ++i)
        table.append(f[i % 12]);
    calculerExcentricite(f[7], f[8], table, true);

    EntreeHauteurVraie entree;
    entree.hiDegres = f[7];
    entree.hiMinutes = f[8];
    entree.excentricite = f[9];
    entree.collimation = f[10];
    entree.elevation = f[11];
    entree.date = f[2];
    entree.heures = f[0];
    entree.minutes = f[1];
    entree.secondes = f[1];
    for (int numero : {1, 7, 4, 12}) {
        entree.numeroAstre = numero;
        calculerHauteurVraie(entree);
    }
    return 0;
}
