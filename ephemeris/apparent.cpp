/*
 * Computes apparent right ascension, declination and size of a body from its state vector. The
 * batch functions work through parPaquets in chunks (start, count), copying components into local
 * arrays and calling the vector arc-tangent routines once per chunk. The single-direction
 * functions pass one-element spans through the same path, so both give identical bits.
 * positionApparente rotates the state by precession, makes it geocentric on the equator, corrects
 * for light time and then fills an Astre.
 */
#include "ephemeris/apparent.h"

#include "ephemeris/paquets.h"
#include "ephemeris/unites.h"
#include "series/serie.h"

#include <cmath>

void declinaisonsDe(std::span<const Vecteur3> directions, std::span<double> declinaisons)
{
    parPaquets(directions.size(), [&](std::size_t debut, std::size_t n) {
        // These buffers hold TAILLE_PAQUET values, so each chunk count n from parPaquets must not
        // exceed it.
        double z[TAILLE_PAQUET], rho[TAILLE_PAQUET], a[TAILLE_PAQUET];
        for (std::size_t i = 0; i < n; ++i) {
            const Vecteur3& d = directions[debut + i];
            z[i] = d.z;
            rho[i] = std::sqrt(d.x * d.x + d.y * d.y);
        }
        // atan(z / ρ), ρ being positive off the pole.
        arcTangente2({z, n}, {rho, n}, {a, n});
        for (std::size_t i = 0; i < n; ++i) {
            // On the pole: atan of z over 0 would divide by zero.
            if (rho[i] == 0)
                declinaisons[debut + i] = z[i] > 0 ? 90.0 : z[i] < 0 ? -90.0 : 0.0;
            else
                declinaisons[debut + i] = radiansEnDegres(a[i]);
        }
    });
}

double declinaisonDe(const Vecteur3& direction)
{
    double declinaison;
    // A one-element span through the batch path keeps the result bit-identical to the
    // many-direction call.
    declinaisonsDe({&direction, 1}, {&declinaison, 1});
    return declinaison;
}

void ascensionsDroitesDe(std::span<const Vecteur3> directions, std::span<double> ascensionsDroites)
{
    parPaquets(directions.size(), [&](std::size_t debut, std::size_t n) {
        double x[TAILLE_PAQUET], y[TAILLE_PAQUET], a[TAILLE_PAQUET];
        for (std::size_t i = 0; i < n; ++i) {
            x[i] = directions[debut + i].x;
            y[i] = directions[debut + i].y;
        }
        arcTan2({y, n}, {x, n}, {a, n});
        for (std::size_t i = 0; i < n; ++i) {
            // 12/π turns radians into hours: a = -π/2 gives -6, and adding 24 gives 18, keeping
            // the result in [0, 24).
            const double alpha = 12.0 * a[i] / PI;
            ascensionsDroites[debut + i] = alpha < 0 ? alpha + 24.0 : alpha;
        }
    });
}

double ascensionDroiteDe(const Vecteur3& direction)
{
    double ascensionDroite;
    ascensionsDroitesDe({&direction, 1}, {&ascensionDroite, 1});
    return ascensionDroite;
}

Astre positionApparente(double /*jj*/, const Matrice3& precession, const Vecteur3& positionTerre,
                        const Vecteur3& vitesseTerre, const VecteurEtat& etat, double obliquite,
                        double rayon, const QString& nom)
{
    const Vecteur3 p = produitMatriceVecteur(precession, positionDe(etat));
    const Vecteur3 v = produitMatriceVecteur(precession, vitesseDe(etat));
    const Vecteur3 rho = versEquateur(p, positionTerre, obliquite);
    const Vecteur3 rhoPoint = versEquateur(v, vitesseTerre, obliquite);

    // Light time starts from the body's distance to the origin of its own state;
    // five passes of the relative velocity give light time and aberration together.
    double tau = norme(p) / VITESSE_LUMIERE;
    Vecteur3 r;
    for (int passe = 0; passe < 5; ++passe) {
        // The place at emission time is the relative position moved back by tau times the relative
        // velocity.
        r = {rho.x - tau * rhoPoint.x, rho.y - tau * rhoPoint.y, rho.z - tau * rhoPoint.z};
        tau = norme(r) / VITESSE_LUMIERE;
    }

    Astre astre;
    astre.nom = texteLargeurFixe(nom, LARGEUR_NOM);
    const double distance = norme(r);
    // A zero distance would divide by zero, so these three fields then keep their default 0.
    if (distance != 0) {
        astre.diametre = SECONDES_DARC_PAR_TOUR * std::atan(rayon / distance) / PI;
        astre.parallaxe = SECONDES_DARC_PAR_DEMI_TOUR * std::atan(RAYON_EQUATORIAL_TERRE / distance) / PI;
        // Dividing the natural logs gives log10, so a distance of exactly 1 AU gives -27.
        astre.magnitude = 5.0 * std::log(distance / KM_PAR_UA) / std::log(10.0) - 27.0;
    }
    astre.ascensionDroite = ascensionDroiteDe(r);
    astre.declinaison = declinaisonDe(r);
    return astre;
}
