#pragma once
// Vectors, rotation matrices and the precession matrix of a date. Angles are
// radians, except the arcseconds of the precession.
#include <span>

struct Vecteur3
{
    double x = 0;
    double y = 0;
    double z = 0;
};

// Position in km and velocity in km/s, ecliptic and equinox of J2000.
struct VecteurEtat
{
    double x = 0;
    double y = 0;
    double z = 0;
    double vx = 0;
    double vy = 0;
    double vz = 0;
};

// Rotation matrix, mij the element of row i and column j; the diagonal first.
struct Matrice3
{
    double m11 = 1, m22 = 1, m33 = 1;
    double m12 = 0, m21 = 0;
    double m13 = 0, m31 = 0;
    double m23 = 0, m32 = 0;
};

Vecteur3 positionDe(const VecteurEtat& etat);
Vecteur3 vitesseDe(const VecteurEtat& etat);
double norme(const Vecteur3& v);
// Unit vector of a longitude and a latitude.
Vecteur3 vecteurUnitaire(double longitude, double latitude);
// Two-argument arctangent with the program's π: ±π/2 by the sign of y when x is
// 0, so (0, 0) gives -π/2.
double arcTan2(double y, double x);
// Both for many at once, with the same bits as one at a time; the spans of one
// call have the same size. Their sines, cosines and arctangents are the series',
// the same on every processor.
void vecteursUnitaires(std::span<const double> longitudes, std::span<const double> latitudes,
                       std::span<Vecteur3> vecteurs);
void arcTan2(std::span<const double> y, std::span<const double> x, std::span<double> resultats);
Vecteur3 produitMatriceVecteur(const Matrice3& m, const Vecteur3& v);
// a - b turned from the ecliptic to the equator: R1(-obliquite).
Vecteur3 versEquateur(const Vecteur3& a, const Vecteur3& b, double obliquite);
// The same from the obliquity's cosine and sine, for many vectors at one obliquity.
Vecteur3 versEquateur(const Vecteur3& a, const Vecteur3& b, double cosinus, double sinus);

// IAU 1976 precession angles of the ecliptic (Lieske et al. 1977) from J2000,
// arcseconds.
struct AnglesPrecession
{
    double petitPi = 0;  // πA, inclination of the ecliptic of date
    double pA = 0;       // general precession in longitude
    double grandPi = 0;  // ΠA, longitude of the node of the ecliptic of date
};
AnglesPrecession anglesPrecession(double jj);

// From the J2000 ecliptic to the ecliptic of date, longitudes from the true
// equinox: R3(-(pA + dPsi + ΠA)) R1(πA) R3(ΠA). dPsi in arcseconds.
Matrice3 matricePrecession(double jj, double dPsi);
