#include "ephemeris/astres.h"

#include "ephemeris/apparent.h"
#include "ephemeris/astresinterne.h"
#include "ephemeris/etats.h"
#include "ephemeris/etoiles.h"
#include "ephemeris/horizon.h"
#include "ephemeris/jourjulien.h"
#include "ephemeris/nutation.h"
#include "ephemeris/vecteurs.h"

#include <array>
#include <span>

namespace {

struct EtatTable
{
    std::array<double, 10> rayons{};
    double jjDernier = 0;
    // False once calculerAstre has written an entry at another day than jjDernier.
    bool tableEntiere = false;
    TypePosition observateur;
    // The stars' aberration at the last instant that needed it: the Earth's barycentric
    // velocity takes every table, so several stars at one instant evaluate them once.
    bool aberrationConnue = false;
    double jjAberration = 0;
    Vecteur3 aberration;
    // The stars' catalogue directions, and the longitudes and latitudes they were worked from.
    static constexpr std::size_t ETOILES = NOMBRE_ASTRES - PREMIERE_ETOILE;
    bool directionsConnues = false;
    std::array<double, ETOILES> longitudes{}, latitudes{};
    std::array<Vecteur3, ETOILES> directions;
};

EtatTable& etat()
{
    static EtatTable e;
    return e;
}

// What every computation of one instant shares.
struct Repere
{
    double jj = 0;
    double dPsi = 0;          // arcseconds
    double obliquite = 0;     // true, radians
    double tempsSideral = 0;  // degrees
    Matrice3 precession;
    VecteurEtat terre;        // heliocentric, J2000
    Vecteur3 positionTerre;   // multiplied by the matrix
    Vecteur3 vitesseTerre;
};

// Nutation, obliquity and sidereal time: all the first point of Aries needs.
Repere repereSideral(double jj)
{
    Repere r;
    r.jj = jj;
    const Nutation nutation = calculerNutation(jj);
    r.dPsi = nutation.dPsi;
    r.obliquite = obliquiteVraie(jj, nutation);
    r.tempsSideral = tempsSideral(jj, nutation);
    r.precession = matricePrecession(jj, nutation.dPsi);
    return r;
}

void completerRepere(Repere& r, const VecteurEtat& terre)
{
    r.terre = terre;
    r.positionTerre = produitMatriceVecteur(r.precession, positionDe(r.terre));
    r.vitesseTerre = produitMatriceVecteur(r.precession, vitesseDe(r.terre));
}

constexpr int CORPS_HORS_LUNE[] = {ASTRE_MERCURE, ASTRE_VENUS, ASTRE_MARS, ASTRE_JUPITER,
                                   ASTRE_SATURNE, ASTRE_URANUS, ASTRE_NEPTUNE};

void completerRepere(Repere& r)
{
    completerRepere(r, etatTerre(r.jj));
}

// States of bodies 2 to 9, indexed by body number, the Moon's geocentric, from
// one pass over every table; r is completed with the Earth's.
std::array<VecteurEtat, 10> completerAvecLesCorps(Repere& r)
{
    const EtatsHeliocentriques h = etatsHeliocentriques(r.jj);
    completerRepere(r, h.terre);
    std::array<VecteurEtat, 10> etats = h.planetes;
    etats[ASTRE_LUNE] = etatLune(h.barycentre, r.terre);
    return etats;
}

// Body 1 to 9 under the table's name; the Moon's entry is geocentric.
Astre corpsApparent(const Repere& r, int n, const VecteurEtat& etatCorps)
{
    const bool lune = n == ASTRE_LUNE;
    const Vecteur3 zero;
    return positionApparente(r.jj, r.precession, lune ? zero : r.positionTerre, lune ? zero : r.vitesseTerre,
                             etatCorps, r.obliquite, etat().rayons[n], tableAstresModifiable().entree(n).nom);
}

// Entry 1 to 9 replaced whole; the Moon's magnitude holds its age.
void ecrireCorps(const Repere& r, int n, const VecteurEtat& etatCorps)
{
    Astre& astre = tableAstresModifiable().entree(n);
    astre = corpsApparent(r, n, etatCorps);
    if (n == ASTRE_LUNE)
        astre.magnitude = ageLune(r.terre, etatCorps);
}

Vecteur3 vitesseBarycentrique(const Repere& r, const std::array<VecteurEtat, 10>& etats)
{
    std::array<VecteurEtat, 8> de2a9;
    for (int n = ASTRE_MERCURE; n <= ASTRE_NEPTUNE; ++n)
        de2a9[n - ASTRE_MERCURE] = etats[n];
    return vitesseBarycentriqueTerre(r.precession, r.obliquite, vitesseDe(r.terre), de2a9);
}

// Kept for the stars that follow at the same instant.
Vecteur3 memoriserAberration(double jj, const Vecteur3& aberration)
{
    EtatTable& e = etat();
    e.aberration = aberration;
    e.jjAberration = jj;
    e.aberrationConnue = true;
    return aberration;
}

// The stars' aberration at the instant of r, computed only when another instant asked last;
// r is completed when it is.
Vecteur3 aberrationALInstant(Repere& r)
{
    const EtatTable& e = etat();
    if (e.aberrationConnue && e.jjAberration == r.jj)
        return e.aberration;
    const auto etats = completerAvecLesCorps(r);
    return memoriserAberration(r.jj, vitesseBarycentrique(r, etats));
}

// Every star's catalogue direction, worked again only when a longitude or latitude changed.
const std::array<Vecteur3, EtatTable::ETOILES>& directionsEtoiles()
{
    EtatTable& e = etat();
    const std::span<const Astre> etoiles(&tableAstresModifiable().entree(PREMIERE_ETOILE), EtatTable::ETOILES);
    bool connues = e.directionsConnues;
    for (std::size_t i = 0; i < etoiles.size() && connues; ++i)
        connues = etoiles[i].longitudeEcliptique == e.longitudes[i] && etoiles[i].latitudeEcliptique == e.latitudes[i];
    if (!connues) {
        for (std::size_t i = 0; i < etoiles.size(); ++i) {
            e.longitudes[i] = etoiles[i].longitudeEcliptique;
            e.latitudes[i] = etoiles[i].latitudeEcliptique;
        }
        directionsCatalogue(etoiles, e.directions);
        e.directionsConnues = true;
    }
    return e.directions;
}

// Entries premiere to premiere + nombre - 1, all stars.
void ecrireEtoiles(const Matrice3& precession, double obliquite, int premiere, int nombre,
                   const Vecteur3& aberration)
{
    const std::span<Astre> etoiles(&tableAstresModifiable().entree(premiere), std::size_t(nombre));
    std::array<PositionEquatoriale, EtatTable::ETOILES> positions;
    positionsApparentesEtoiles(std::span(directionsEtoiles()).subspan(std::size_t(premiere - PREMIERE_ETOILE), etoiles.size()),
                               precession, obliquite, aberration, std::span(positions).first(etoiles.size()));
    for (std::size_t i = 0; i < etoiles.size(); ++i) {
        etoiles[i].ascensionDroite = positions[i].ascensionDroite;
        etoiles[i].declinaison = positions[i].declinaison;
    }
}

void ecrireAngleHoraire(double tempsSideral, int n)
{
    Astre& astre = tableAstresModifiable().entree(n);
    astre.angleHoraire = angleHoraireGreenwich(tempsSideral, astre.ascensionDroite);
}

}  // namespace

QString texteLargeurFixe(const QString& texte, int largeur)
{
    return texte.leftJustified(largeur, QLatin1Char(' '), true);
}

const Astre& TableAstres::operator[](int numero) const
{
    static const Astre vide;
    const Astre* astre = trouver(numero);
    return astre ? *astre : vide;
}

const Astre* TableAstres::trouver(int numero) const
{
    return numeroAstreValide(numero) ? &entrees_[static_cast<std::size_t>(numero)] : nullptr;
}

Astre& TableAstres::entree(int numero)
{
    return entrees_[static_cast<std::size_t>(numero)];
}

TableAstres& tableAstresModifiable()
{
    static TableAstres table;
    return table;
}

const TableAstres& astres()
{
    return tableAstresModifiable();
}

const std::array<double, 10>& rayonsAstres()
{
    return etat().rayons;
}

void definirRayonsAstres(const std::array<double, 10>& rayons)
{
    etat().rayons = rayons;
}

double jjDernierCalcul()
{
    return etat().tableEntiere ? etat().jjDernier : 0.0;
}

TypePosition observateurDernierCalcul()
{
    return etat().observateur;
}

CorpsALInstant calculerCorpsALInstant(double jj)
{
    Repere r = repereSideral(jj);
    const auto etats = completerAvecLesCorps(r);
    CorpsALInstant c;
    c.dPsi = r.dPsi;
    c.obliquite = r.obliquite;
    c.tempsSideral = r.tempsSideral;
    c.precession = r.precession;
    c.corps[ASTRE_SOLEIL] = corpsApparent(r, ASTRE_SOLEIL, VecteurEtat{});
    for (int n : CORPS_HORS_LUNE)
        c.corps[n] = corpsApparent(r, n, etats[n]);
    c.corps[ASTRE_LUNE] = corpsApparent(r, ASTRE_LUNE, etats[ASTRE_LUNE]);
    c.ageLune = ageLune(r.terre, etats[ASTRE_LUNE]);
    c.vitesseTerre = vitesseBarycentrique(r, etats);
    return c;
}

void calculerTousLesAstres(double jj)
{
    etat().jjDernier = jj;
    etat().tableEntiere = true;

    const CorpsALInstant c = calculerCorpsALInstant(jj);
    TableAstres& table = tableAstresModifiable();
    table.entree(ASTRE_POINT_VERNAL).angleHoraire = c.tempsSideral;
    for (int n = ASTRE_SOLEIL; n <= ASTRE_NEPTUNE; ++n)
        table.entree(n) = c.corps[static_cast<std::size_t>(n)];
    table.entree(ASTRE_LUNE).magnitude = c.ageLune;

    // Entries the catalogue left empty are computed all the same, at longitude and latitude 0.
    const Vecteur3 aberration = memoriserAberration(jj, c.vitesseTerre);
    ecrireEtoiles(c.precession, c.obliquite, PREMIERE_ETOILE, NOMBRE_ASTRES - PREMIERE_ETOILE, aberration);

    for (int n = ASTRE_SOLEIL; n < NOMBRE_ASTRES; ++n)
        ecrireAngleHoraire(c.tempsSideral, n);
}

void calculerAstre(double jj, int numeroAstre)
{
    // The number can come from a list file.
    if (!numeroAstreValide(numeroAstre))
        return;
    if (etat().tableEntiere && etat().jjDernier == jj)
        return;  // the table already holds every body at that day
    // From here an entry is written at another day: the table no longer stands for one.
    etat().tableEntiere = false;

    Repere r = repereSideral(jj);
    if (numeroAstre == ASTRE_POINT_VERNAL) {
        tableAstresModifiable().entree(ASTRE_POINT_VERNAL).angleHoraire = r.tempsSideral;
        return;
    }
    if (numeroAstre >= PREMIERE_ETOILE) {
        ecrireEtoiles(r.precession, r.obliquite, numeroAstre, 1, aberrationALInstant(r));
        ecrireAngleHoraire(r.tempsSideral, numeroAstre);
        return;
    }
    completerRepere(r);

    if (numeroAstre == ASTRE_SOLEIL) {
        ecrireCorps(r, ASTRE_SOLEIL, VecteurEtat{});
    } else if (numeroAstre == ASTRE_LUNE) {
        ecrireCorps(r, ASTRE_LUNE, etatLune(jj, r.terre));
    } else {
        ecrireCorps(r, numeroAstre, etatHeliocentrique(jj, numeroAstre));
    }
    ecrireAngleHoraire(r.tempsSideral, numeroAstre);
}

void calculerHauteursAzimuts(const TypePosition& observateur)
{
    // Every entry at once, each with the bits calculerHauteurAzimut gives it alone.
    constexpr std::size_t N = NOMBRE_ASTRES - ASTRE_SOLEIL;
    std::array<double, N> declinaisons, angles, hauteurs, azimutsCalcules;
    TableAstres& table = tableAstresModifiable();
    for (std::size_t i = 0; i < N; ++i) {
        const Astre& astre = table.entree(int(i) + ASTRE_SOLEIL);
        declinaisons[i] = astre.declinaison;
        angles[i] = astre.angleHoraire;
    }
    distancesAngulaires(observateur.latitude, observateur.longitude, declinaisons, angles, hauteurs);
    for (double& h : hauteurs)
        h = 90.0 - h;
    azimuts(observateur.latitude, observateur.longitude, declinaisons, angles, hauteurs, azimutsCalcules);
    for (std::size_t i = 0; i < N; ++i) {
        Astre& astre = table.entree(int(i) + ASTRE_SOLEIL);
        astre.hauteur = hauteurs[i];
        astre.azimut = azimutsCalcules[i];
    }
    etat().observateur = observateur;
}

void calculerHauteurAzimut(const TypePosition& observateur, int numeroAstre)
{
    if (!numeroAstreValide(numeroAstre))
        return;
    Astre& astre = tableAstresModifiable().entree(numeroAstre);
    const double z = distanceAngulaire(observateur.latitude, observateur.longitude, astre.declinaison,
                                       astre.angleHoraire);
    astre.hauteur = 90.0 - z;
    astre.azimut = calculerAzimut(observateur.latitude, observateur.longitude, astre.declinaison,
                                  astre.angleHoraire, astre.hauteur);
}

void reinitialiserAstres()
{
    etat() = EtatTable{};
    TableAstres& table = tableAstresModifiable();
    for (int n = 0; n < NOMBRE_ASTRES; ++n)
        table.entree(n) = Astre{};
}

bool etoileAbsente(int numero)
{
    return numero >= PREMIERE_ETOILE && numeroAstreValide(numero) && astres()[numero].nom.trimmed().isEmpty();
}
