/*
 * Small vector tools: state-vector accessors, unit vectors and arctangents routed through the
 * series' vector routines, a matrix product, the ecliptic-to-equator turn and the precession
 * matrix of a date. The single-value forms wrap the span forms, so one value and many give the
 * same bits. matricePrecession takes its angles from anglesPrecession and the nutation dPsi.
 */
#include "ephemeris/vecteurs.h"

#include "ephemeris/paquets.h"
#include "ephemeris/unites.h"
#include "series/serie.h"

#include <cmath>

Vecteur3 positionDe(const VecteurEtat& etat)
{
    return {etat.x, etat.y, etat.z};
}

Vecteur3 vitesseDe(const VecteurEtat& etat)
{
    return {etat.vx, etat.vy, etat.vz};
}

double norme(const Vecteur3& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

void vecteursUnitaires(std::span<const double> longitudes, std::span<const double> latitudes,
                       std::span<Vecteur3> vecteurs)
{
    // The three spans must have the same size. Packets of TAILLE_PAQUET keep the sine and cosine
    // buffers on the stack.
    parPaquets(longitudes.size(), [&](std::size_t debut, std::size_t n) {
        double sinusL[TAILLE_PAQUET], cosinusL[TAILLE_PAQUET], sinusB[TAILLE_PAQUET], cosinusB[TAILLE_PAQUET];
        sinusCosinus(longitudes.subspan(debut, n), {sinusL, n}, {cosinusL, n});
        sinusCosinus(latitudes.subspan(debut, n), {sinusB, n}, {cosinusB, n});
        // (cos L cos B, sin L cos B, sin B): L = 0 and B = 0 give (1, 0, 0).
        for (std::size_t i = 0; i < n; ++i)
            vecteurs[debut + i] = {cosinusL[i] * cosinusB[i], sinusL[i] * cosinusB[i], sinusB[i]};
    });
}

// Goes through the span form with one element, so its bits match a batch call.
Vecteur3 vecteurUnitaire(double longitude, double latitude)
{
    Vecteur3 v;
    vecteursUnitaires({&longitude, 1}, {&latitude, 1}, {&v, 1});
    return v;
}

void arcTan2(std::span<const double> y, std::span<const double> x, std::span<double> resultats)
{
    arcTangente2(y, x, resultats);
}

double arcTan2(double y, double x)
{
    double resultat;
    arcTan2({&y, 1}, {&x, 1}, {&resultat, 1});
    return resultat;
}

Vecteur3 produitMatriceVecteur(const Matrice3& m, const Vecteur3& v)
{
    return {m.m11 * v.x + m.m12 * v.y + m.m13 * v.z,
            m.m21 * v.x + m.m22 * v.y + m.m23 * v.z,
            m.m31 * v.x + m.m32 * v.y + m.m33 * v.z};
}

// Uses std::cos and std::sin. The other overload lets a caller compute them once for many vectors.
Vecteur3 versEquateur(const Vecteur3& a, const Vecteur3& b, double obliquite)
{
    return versEquateur(a, b, std::cos(obliquite), std::sin(obliquite));
}

Vecteur3 versEquateur(const Vecteur3& a, const Vecteur3& b, double c, double s)
{
    // x is left alone; y and z turn about the x axis by the obliquity.
    return {a.x - b.x, (a.y - b.y) * c - (a.z - b.z) * s, (a.y - b.y) * s + (a.z - b.z) * c};
}

AnglesPrecession anglesPrecession(double jj)
{
    const double t = (jj - J2000) / JOURS_PAR_MILLENAIRE;
    // The coefficients are in thousandths of an arcsecond. At t = 0, petitPi and pA are 0 but
    // grandPi is not.
    return {(470029.0 - t * (3302.0 - 60.0 * t)) * t / 1000.0,
            (50290966.0 + t * (111113.0 - 6.0 * t)) * t / 1000.0,
            (629554982.0 - t * (8698089.0 - 3536.0 * t)) / 1000.0};
}

Matrice3 matricePrecession(double jj, double dPsi)
{
    const AnglesPrecession angles = anglesPrecession(jj);
    // Summed in this order, in arcseconds, before the conversion.
    const double l = secondesEnRadians(angles.pA + dPsi + angles.grandPi);
    const double grandPi = secondesEnRadians(angles.grandPi);
    const double petitPi = secondesEnRadians(angles.petitPi);

    const double cL = std::cos(l), sL = std::sin(l);
    const double cP = std::cos(grandPi), sP = std::sin(grandPi);
    const double cp = std::cos(petitPi), sp = std::sin(petitPi);

    // The default is the identity, and the lines below overwrite all nine elements.
    Matrice3 m;
    // Check: with petitPi = 0 (cp = 1, sp = 0), m11 = cos(l − ΠA), m21 = sin(l − ΠA) and m12 =
    // −sin(l − ΠA), a turn about z by pA + dPsi.
    m.m11 = cL * cP + sL * sP * cp;
    m.m22 = sL * sP + cL * cP * cp;
    m.m33 = cp;
    m.m12 = cL * sP - sL * cP * cp;
    m.m21 = sL * cP - cL * sP * cp;
    m.m13 = -sL * sp;
    m.m31 = sP * sp;
    m.m23 = cL * sp;
    m.m32 = -cP * sp;
    return m;
}
