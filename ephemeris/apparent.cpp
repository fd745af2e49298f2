#include "ephemeris/apparent.h"

#include "ephemeris/unites.h"

#include <cmath>

double declinaisonDe(const Vecteur3& direction)
{
    const double rho = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    if (rho == 0) {
        // On the pole: atan of z over 0 would divide by zero.
        if (direction.z > 0)
            return 90.0;
        return direction.z < 0 ? -90.0 : 0.0;
    }
    return radiansEnDegres(std::atan(direction.z / rho));
}

double ascensionDroiteDe(const Vecteur3& direction)
{
    double alpha = 12.0 * arcTan2(direction.y, direction.x) / PI;
    if (alpha < 0)
        alpha += 24.0;
    return alpha;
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
        r = {rho.x - tau * rhoPoint.x, rho.y - tau * rhoPoint.y, rho.z - tau * rhoPoint.z};
        tau = norme(r) / VITESSE_LUMIERE;
    }

    Astre astre;
    astre.nom = texteLargeurFixe(nom, LARGEUR_NOM);
    const double distance = norme(r);
    if (distance != 0) {
        astre.diametre = SECONDES_DARC_PAR_TOUR * std::atan(rayon / distance) / PI;
        astre.parallaxe = SECONDES_DARC_PAR_DEMI_TOUR * std::atan(RAYON_EQUATORIAL_TERRE / distance) / PI;
        astre.magnitude = 5.0 * std::log(distance / KM_PAR_UA) / std::log(10.0) - 27.0;
    }
    astre.ascensionDroite = ascensionDroiteDe(r);
    astre.declinaison = declinaisonDe(r);
    return astre;
}
