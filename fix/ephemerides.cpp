/*
 * Turns one Julian day into one instant's ephemerides. Nutation yields the true obliquity, the
 * sidereal time and a precession matrix, which rotates the Earth's state. The bodies' states then
 * give apparent positions of the Sun, planets and Moon, the Moon's age and the Earth's barycentric
 * velocity. Through that velocity they also give one catalogue star's apparent place.
 */
#include "fix/ephemerides.h"

#include "ephemeris/apparent.h"
#include "ephemeris/etats.h"
#include "ephemeris/etoiles.h"
#include "ephemeris/jourjulien.h"
#include "ephemeris/nutation.h"

Ephemerides calculerEphemerides(double jj)
{
    Ephemerides e;
    e.jourJulien = jj;
    const Nutation nutation = calculerNutation(jj);
    e.dPsi = nutation.dPsi;
    e.obliquite = obliquiteVraie(jj, nutation);
    e.tempsSideral = tempsSideral(jj, nutation);
    const Matrice3 precession = matricePrecession(jj, nutation.dPsi);

    const VecteurEtat terre = etatTerre(jj);
    const Vecteur3 positionTerre = produitMatriceVecteur(precession, positionDe(terre));
    const Vecteur3 vitesseTerre = produitMatriceVecteur(precession, vitesseDe(terre));

    // Bodies 2 to 9 by number; the Moon's entry is geocentric.
    std::array<VecteurEtat, 10> etats{};
    for (int n = ASTRE_MERCURE; n <= ASTRE_NEPTUNE; ++n)
        etats[n] = etatHeliocentrique(jj, n);
    etats[ASTRE_LUNE] = etatLune(jj, terre);

    const auto& rayons = rayonsAstres();
    const Vecteur3 zero;
    e.corps[ASTRE_SOLEIL] = positionApparente(jj, precession, positionTerre, vitesseTerre, VecteurEtat{},
                                              e.obliquite, rayons[ASTRE_SOLEIL], QStringLiteral("Soleil"));
    // The loop stops at Saturn, so the Uranus and Neptune states only feed the barycentric
    // velocity below.
    for (int n = ASTRE_MERCURE; n <= ASTRE_SATURNE; ++n)
        e.corps[n] = positionApparente(jj, precession, positionTerre, vitesseTerre, etats[n], e.obliquite,
                                       rayons[n], QString());
    // The Earth's position and velocity are zero here because the Moon's state is already
    // geocentric.
    e.corps[ASTRE_LUNE] = positionApparente(jj, precession, zero, zero, etats[ASTRE_LUNE], e.obliquite,
                                            rayons[ASTRE_LUNE], QStringLiteral("Lune"));
    e.ageLune = ageLune(terre, etats[ASTRE_LUNE]);

    // These are the same states re-indexed from 0, Mercury first, as the velocity computation
    // takes them.
    std::array<VecteurEtat, 8> de2a9;
    for (int n = ASTRE_MERCURE; n <= ASTRE_NEPTUNE; ++n)
        de2a9[n - ASTRE_MERCURE] = etats[n];
    e.vitesseTerre = vitesseBarycentriqueTerre(precession, e.obliquite, vitesseDe(terre), de2a9);
    const PositionEquatoriale etoile =
        positionApparenteEtoile(astres()[ETOILE_EPHEMERIDES], precession, e.obliquite, e.vitesseTerre);
    e.ascensionDroiteEtoile = etoile.ascensionDroite;
    e.declinaisonEtoile = etoile.declinaison;
    return e;
}
