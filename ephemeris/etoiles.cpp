/*
 * Turns catalogue stars into apparent equatorial places, and gives the Earth's velocity relative
 * to the solar-system barycentre over c. Stars go in two batched steps. directionsCatalogue makes
 * J2000 unit vectors, which depend only on the catalogue. positionsApparentesEtoiles then
 * precesses them, turns them to the equator, adds the aberration vector and reads off right
 * ascension and declination. positionApparenteEtoile runs one star through both steps.
 */
#include "ephemeris/etoiles.h"

#include "ephemeris/apparent.h"
#include "ephemeris/etats.h"
#include "ephemeris/paquets.h"
#include "ephemeris/unites.h"

namespace {

// Mass parameters, AU^3/day^2; only their ratios to the total matter.
constexpr double GM_MERCURE = 4.91254745145081e-11;
constexpr double GM_VENUS = 7.2434524861627e-10;
constexpr double GM_BARYCENTRE = 8.99701137429188e-10;
constexpr double GM_MARS = 9.54953510577926e-11;
constexpr double GM_JUPITER = 2.82534590952423e-7;
constexpr double GM_SATURNE = 8.45971518568066e-8;
constexpr double GM_URANUS = 1.29202491678197e-8;
constexpr double GM_NEPTUNE = 1.52435890078428e-8;
constexpr double GM_SYSTEME = 0.000296309273;  // Sun and planets together

}  // namespace

Vecteur3 vitesseBarycentriqueTerre(const Matrice3& precession, double obliquite,
                                   const Vecteur3& vitesseTerre,
                                   const std::array<VecteurEtat, 8>& etats)
{
    // Index of each body in etats: body number - 2.
    const VecteurEtat& mercure = etats[0];
    const VecteurEtat& venus = etats[1];
    const VecteurEtat& mars = etats[2];
    const VecteurEtat& jupiter = etats[3];
    const VecteurEtat& saturne = etats[4];
    // The Moon is read only to rebuild the barycentre: the barycentre less the Earth is the Moon's
    // geocentric velocity times 615001/50615001, about 0.01215, so 1 km/s of lunar velocity adds
    // about 0.012 km/s.
    const VecteurEtat& lune = etats[5];
    const VecteurEtat& uranus = etats[6];
    const VecteurEtat& neptune = etats[7];

    // Undoes the factor by which the Moon was formed from the barycentre and the Earth.
    const Vecteur3 barycentre = {vitesseTerre.x + lune.vx * PARTS_LUNE / PARTS_TERRE_LUNE,
                                 vitesseTerre.y + lune.vy * PARTS_LUNE / PARTS_TERRE_LUNE,
                                 vitesseTerre.z + lune.vz * PARTS_LUNE / PARTS_TERRE_LUNE};

    // Summed in this order; the order fixes the last bits.
    auto somme = [&](double VecteurEtat::*composante, double Vecteur3::*composanteB) {
        // Jupiter carries the largest weight, 2.83e-7 of 2.96e-4, about 1/1049 of the total.
        return GM_MERCURE * (mercure.*composante) + GM_VENUS * (venus.*composante)
               + GM_BARYCENTRE * (barycentre.*composanteB) + GM_MARS * (mars.*composante)
               + GM_JUPITER * (jupiter.*composante) + GM_SATURNE * (saturne.*composante)
               + GM_URANUS * (uranus.*composante) + GM_NEPTUNE * (neptune.*composante);
    };
    // s is each body's velocity weighted by its mass parameter. Divided by GM_SYSTEME it becomes
    // the barycentre's velocity relative to the Sun, in the km/s of the velocities read, since the
    // mass units cancel.
    const Vecteur3 s = {somme(&VecteurEtat::vx, &Vecteur3::x), somme(&VecteurEtat::vy, &Vecteur3::y),
                        somme(&VecteurEtat::vz, &Vecteur3::z)};

    // The Earth's velocity less the Sun's about the barycentre, over c.
    const Vecteur3 w = {(vitesseTerre.x - s.x / GM_SYSTEME) / VITESSE_LUMIERE,
                        (vitesseTerre.y - s.y / GM_SYSTEME) / VITESSE_LUMIERE,
                        (vitesseTerre.z - s.z / GM_SYSTEME) / VITESSE_LUMIERE};
    // The ecliptic vector goes through the precession matrix, then through versEquateur with the
    // obliquity, giving the frame of date.
    return versEquateur(produitMatriceVecteur(precession, w), Vecteur3{}, obliquite);
}

void directionsCatalogue(std::span<const Astre> etoiles, std::span<Vecteur3> directions)
{
    // Each batch of n stars must fit the TAILLE_PAQUET-sized stack arrays; debut is the index of
    // its first star.
    parPaquets(etoiles.size(), [&](std::size_t debut, std::size_t n) {
        double lambda[TAILLE_PAQUET], beta[TAILLE_PAQUET];
        for (std::size_t i = 0; i < n; ++i) {
            lambda[i] = degresEnRadians(etoiles[debut + i].longitudeEcliptique);
            beta[i] = degresEnRadians(etoiles[debut + i].latitudeEcliptique);
        }
        vecteursUnitaires({lambda, n}, {beta, n}, directions.subspan(debut, n));
    });
}

void positionsApparentesEtoiles(std::span<const Vecteur3> directions, const Matrice3& precession, double obliquite,
                                const Vecteur3& aberration, std::span<PositionEquatoriale> positions)
{
    // The obliquity's cosine and sine are taken once for every batch and passed to versEquateur,
    // so they are not recomputed per star.
    const double cosinus = std::cos(obliquite), sinus = std::sin(obliquite);
    parPaquets(directions.size(), [&](std::size_t debut, std::size_t n) {
        double alpha[TAILLE_PAQUET], delta[TAILLE_PAQUET];
        Vecteur3 apparentes[TAILLE_PAQUET];
        for (std::size_t i = 0; i < n; ++i) {
            const Vecteur3 u = versEquateur(produitMatriceVecteur(precession, directions[debut + i]), Vecteur3{},
                                            cosinus, sinus);
            // The aberration is added to the unit direction as a vector and the sum is
            // renormalised. A zero sum is kept as it is instead of being divided by zero.
            Vecteur3 p = {u.x + aberration.x, u.y + aberration.y, u.z + aberration.z};
            const double norm = norme(p);
            if (norm != 0)
                p = {p.x / norm, p.y / norm, p.z / norm};
            apparentes[i] = p;
        }
        ascensionsDroitesDe({apparentes, n}, {alpha, n});
        declinaisonsDe({apparentes, n}, {delta, n});
        for (std::size_t i = 0; i < n; ++i)
            positions[debut + i] = {alpha[i], delta[i]};
    });
}

PositionEquatoriale positionApparenteEtoile(const Astre& etoile, const Matrice3& precession,
                                            double obliquite, const Vecteur3& aberration)
{
    Vecteur3 direction;
    // A single star goes through the same batched steps as a whole catalogue, so both paths give
    // the same bits.
    directionsCatalogue({&etoile, 1}, {&direction, 1});
    PositionEquatoriale p;
    positionsApparentesEtoiles({&direction, 1}, precession, obliquite, aberration, {&p, 1});
    return p;
}
