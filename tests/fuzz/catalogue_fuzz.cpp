// The star catalogue (catalogue.txt) as the start-up loads it, then the place
// of some stars read, at one instant and for one observer: always finite.
#include "ephemeris/astres.h"
#include "ephemeris/jourjulien.h"
#include "platform/programme.h"
#include "support/fuzz.h"
#include "texts/langue.h"

#include <QFileInfo>

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    preparerFuzz();
    const QString fichier = fichierEntree(octetsEntree(donnees, taille), QStringLiteral("catalogue.txt"));
    const QString programme = dossierProgramme();
    definirDossierProgramme(QFileInfo(fichier).path());
    reinitialiserAstres();
    chargerCatalogue();
    definirDossierProgramme(programme);

    // A few stars only: each place costs a state of the Earth.
    const double jj = jourJulien(46085.385);  // 2026-03-04 09:14:24
    for (int n : {PREMIERE_ETOILE, PREMIERE_ETOILE + 1, DERNIERE_ETOILE_NAVIGATION, NOMBRE_ASTRES - 1}) {
        calculerAstre(jj, n);
        calculerHauteurAzimut(TypePosition{47.5, 4.2}, n);
        const Astre& etoile = astres()[n];
        verifier(std::isfinite(etoile.ascensionDroite) && std::isfinite(etoile.declinaison)
                     && std::isfinite(etoile.hauteur) && std::isfinite(etoile.azimut),
                 "a star of the catalogue has a finite place");
    }
    return 0;
}
