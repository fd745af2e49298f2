#include "ephemeris/etats.h"

#include "series/constantes.h"
#include "series/lot.h"
#include "series/series.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using Tranche = void (*)(double T, double& S, double& dS);

// A coordinate from the values and rates of its tables, power 0 first: Horner's
// scheme, the highest power first; the rate is the derivative with the tables'
// own rates.
void formerCoordonnee(const double* S, const double* dS, int puissances, double T, double& position,
                      double& vitesse)
{
    const int n = puissances - 1;  // highest power
    double somme = S[n];
    double taux = dS[n];
    for (int k = n - 1; k >= 0; --k) {
        somme = S[k] + T * somme;
        taux = (dS[k] + (k + 1) * S[k + 1]) + T * taux;
    }
    position = KM_PAR_UA * somme;
    vitesse = (KM_PAR_UA * taux) / SECONDES_PAR_MILLENAIRE;
}

// The tables of one coordinate, power 0 first, each as its slices in letter
// order. Every table is evaluated before the polynomial is formed.
void sommerCoordonnee(std::initializer_list<std::initializer_list<Tranche>> puissances, double T,
                      double& position, double& vitesse)
{
    double S[6] = {};
    double dS[6] = {};
    int n = 0;
    for (const auto& tranches : puissances) {
        for (Tranche tranche : tranches)
            tranche(T, S[n], dS[n]);
        ++n;
    }
    formerCoordonnee(S, dS, n, T, position, vitesse);
}

using Coordonnee = void (*)(double T, double& position, double& vitesse);

// The series' frame turned by a fraction of an arcsecond onto the program's
// J2000 axes; every right-hand side takes the values before the rotation.
void tourner(double& x, double& y, double& z)
{
    const double x0 = x, y0 = y, z0 = z;
    x = x0 + (440291.0 * y0 - 190889.0 * z0) / 1e12;
    y = y0 + (188593.0 * z0 - 440291.0 * x0) / 1e12;
    z = z0 + (190889.0 * x0 - 188593.0 * y0) / 1e12;
}

double millenaires(double jj)
{
    return (jj - J2000) / JOURS_PAR_MILLENAIRE;
}

// The coordinates as the series give them, turned onto the program's axes.
VecteurEtat tourne(VecteurEtat e)
{
    tourner(e.x, e.y, e.z);
    tourner(e.vx, e.vy, e.vz);
    return e;
}

VecteurEtat etatCorps(double jj, Coordonnee cx, Coordonnee cy, Coordonnee cz)
{
    const double T = millenaires(jj);
    VecteurEtat e;
    cx(T, e.x, e.vx);
    cy(T, e.y, e.vy);
    cz(T, e.z, e.vz);
    return tourne(e);
}

// Every table of the series in one lot, and where each coordinate's tables
// stand in it, power 0 first.
struct TablesDesCorps {
    static constexpr int CORPS = 9;  // the Earth, the barycentre, then the planets
    LotSeries lot{tablesSeries()};
    int tables[CORPS][3][6] = {};
    int puissances[CORPS][3] = {};
};

// Named as the tables are.
constexpr const char* NOMS_CORPS[TablesDesCorps::CORPS] = {"Terre", "Barycentre", "Mercure", "Venus", "Mars",
                                                           "Jupiter", "Saturne", "Uranus", "Neptune"};

const TablesDesCorps& tablesDesCorps()
{
    static const TablesDesCorps t = [] {
        TablesDesCorps t;
        const auto tables = tablesSeries();
        auto indice = [&](const std::string& nom) {
            for (std::size_t i = 0; i < tables.size(); ++i)
                if (nom == tables[i]->nom)
                    return int(i);
            return -1;
        };
        for (int corps = 0; corps < TablesDesCorps::CORPS; ++corps)
            for (int c = 0; c < 3; ++c) {
                const std::string coordonnee = std::string("serie") + NOMS_CORPS[corps] + "XYZ"[c];
                int& n = t.puissances[corps][c];
                while (n < 6) {
                    const int i = indice(coordonnee + char('0' + n));
                    if (i < 0)
                        break;
                    t.tables[corps][c][n++] = i;
                }
            }
        return t;
    }();
    return t;
}

}  // namespace

void coordonneeTerreX(double T, double& position, double& vitesse)
{
    sommerCoordonnee({
        {&serieTerreX0a, &serieTerreX0b, &serieTerreX0c},
        {&serieTerreX1a, &serieTerreX1b},
        {&serieTerreX2},
        {&serieTerreX3},
        {&serieTerreX4},
        {&serieTerreX5},
    }, T, position, vitesse);
}

void coordonneeTerreY(double T, double& position, double& vitesse)
{
    sommerCoordonnee({
        {&serieTerreY0a, &serieTerreY0b, &serieTerreY0c},
        {&serieTerreY1a, &serieTerreY1b},
        {&serieTerreY2},
        {&serieTerreY3},
        {&serieTerreY4},
        {&serieTerreY5},
    }, T, position, vitesse);
}

void coordonneeTerreZ(double T, double& position, double& vitesse)
{
    sommerCoordonnee({
        {&serieTerreZ0},
        {&serieTerreZ1},
        {&serieTerreZ2},
        {&serieTerreZ3},
        {&serieTerreZ4},
        {&serieTerreZ5},
    }, T, position, vitesse);
}

void coordonneeBarycentreX(double T, double& position, double& vitesse)
{
    sommerCoordonnee({
        {&serieBarycentreX0a, &serieBarycentreX0b},
        {&serieBarycentreX1a, &serieBarycentreX1b},
        {&serieBarycentreX2},
        {&serieBarycentreX3},
        {&serieBarycentreX4},
        {&serieBarycentreX5},
    }, T, position, vitesse);
}

void coordonneeBarycentreY(double T, double& position, double& vitesse)
{
    sommerCoordonnee({
        {&serieBarycentreY0a, &serieBarycentreY0b},
        {&serieBarycentreY1a, &serieBarycentreY1b},
        {&serieBarycentreY2},
        {&serieBarycentreY3},
        {&serieBarycentreY4},
        {&serieBarycentreY5},
    }, T, position, vitesse);
}

void coordonneeBarycentreZ(double T, double& position, double& vitesse)
{
    sommerCoordonnee({
        {&serieBarycentreZ0},
        {&serieBarycentreZ1},
        {&serieBarycentreZ2},
        {&serieBarycentreZ3},
        {&serieBarycentreZ4},
        {&serieBarycentreZ5},
    }, T, position, vitesse);
}

void coordonneeMercureX(double T, double& position, double& vitesse)
{
    sommerCoordonnee({
        {&serieMercureX0a, &serieMercureX0b, &serieMercureX0c, &serieMercureX0d},
        {&serieMercureX1a, &serieMercureX1b},
    }, T, position, vitesse);
}

void coordonneeMercureY(double T, double& position, double& vitesse)
{
    sommerCoordonnee({
        {&serieMercureY0a, &serieMercureY0b, &serieMercureY0c, &serieMercureY0d},
        {&serieMercureY1a, &serieMercureY1b},
    }, T, position, vitesse);
}

void coordonneeMercureZ(double T, double& position, double& vitesse)
{
    sommerCoordonnee({
        {&serieMercureZ0a, &serieMercureZ0b},
        {&serieMercureZ1},
    }, T, position, vitesse);
}

void coordonneeVenusX(double T, double& position, double& vitesse)
{
    sommerCoordonnee({
        {&serieVenusX0a, &serieVenusX0b},
        {&serieVenusX1},
    }, T, position, vitesse);
}

void coordonneeVenusY(double T, double& position, double& vitesse)
{
    sommerCoordonnee({
        {&serieVenusY0a, &serieVenusY0b},
        {&serieVenusY1},
    }, T, position, vitesse);
}

void coordonneeVenusZ(double T, double& position, double& vitesse)
{
    sommerCoordonnee({
        {&serieVenusZ0},
        {&serieVenusZ1},
    }, T, position, vitesse);
}

void coordonneeMarsX(double T, double& position, double& vitesse)
{
    sommerCoordonnee({
        {&serieMarsX0a, &serieMarsX0b, &serieMarsX0c, &serieMarsX0d, &serieMarsX0e},
        {&serieMarsX1a, &serieMarsX1b, &serieMarsX1c},
    }, T, position, vitesse);
}

void coordonneeMarsY(double T, double& position, double& vitesse)
{
    sommerCoordonnee({
        {&serieMarsY0a, &serieMarsY0b, &serieMarsY0c, &serieMarsY0d, &serieMarsY0e},
        {&serieMarsY1a, &serieMarsY1b, &serieMarsY1c},
    }, T, position, vitesse);
}

void coordonneeMarsZ(double T, double& position, double& vitesse)
{
    sommerCoordonnee({
        {&serieMarsZ0},
        {&serieMarsZ1},
        {&serieMarsZ2},
    }, T, position, vitesse);
}

void coordonneeJupiterX(double T, double& position, double& vitesse)
{
    sommerCoordonnee({
        {&serieJupiterX0a, &serieJupiterX0b, &serieJupiterX0c},
        {&serieJupiterX1a, &serieJupiterX1b},
    }, T, position, vitesse);
}

void coordonneeJupiterY(double T, double& position, double& vitesse)
{
    sommerCoordonnee({
        {&serieJupiterY0a, &serieJupiterY0b, &serieJupiterY0c},
        {&serieJupiterY1a, &serieJupiterY1b},
    }, T, position, vitesse);
}

void coordonneeJupiterZ(double T, double& position, double& vitesse)
{
    sommerCoordonnee({
        {&serieJupiterZ0},
        {&serieJupiterZ1},
    }, T, position, vitesse);
}

void coordonneeSaturneX(double T, double& position, double& vitesse)
{
    sommerCoordonnee({
        {&serieSaturneX0a, &serieSaturneX0b, &serieSaturneX0c, &serieSaturneX0d, &serieSaturneX0e},
        {&serieSaturneX1a, &serieSaturneX1b, &serieSaturneX1c},
    }, T, position, vitesse);
}

void coordonneeSaturneY(double T, double& position, double& vitesse)
{
    sommerCoordonnee({
        {&serieSaturneY0a, &serieSaturneY0b, &serieSaturneY0c, &serieSaturneY0d, &serieSaturneY0e},
        {&serieSaturneY1a, &serieSaturneY1b, &serieSaturneY1c},
    }, T, position, vitesse);
}

void coordonneeSaturneZ(double T, double& position, double& vitesse)
{
    sommerCoordonnee({
        {&serieSaturneZ0},
        {&serieSaturneZ1},
    }, T, position, vitesse);
}

void coordonneeUranusX(double T, double& position, double& vitesse)
{
    sommerCoordonnee({
        {&serieUranusX0a, &serieUranusX0b, &serieUranusX0c, &serieUranusX0d, &serieUranusX0e},
        {&serieUranusX1a, &serieUranusX1b},
    }, T, position, vitesse);
}

void coordonneeUranusY(double T, double& position, double& vitesse)
{
    sommerCoordonnee({
        {&serieUranusY0a, &serieUranusY0b, &serieUranusY0c, &serieUranusY0d, &serieUranusY0e},
        {&serieUranusY1a, &serieUranusY1b},
    }, T, position, vitesse);
}

void coordonneeUranusZ(double T, double& position, double& vitesse)
{
    sommerCoordonnee({
        {&serieUranusZ0},
        {&serieUranusZ1},
        {&serieUranusZ2},
        {&serieUranusZ3},
    }, T, position, vitesse);
}

void coordonneeNeptuneX(double T, double& position, double& vitesse)
{
    sommerCoordonnee({
        {&serieNeptuneX0a, &serieNeptuneX0b},
        {&serieNeptuneX1},
    }, T, position, vitesse);
}

void coordonneeNeptuneY(double T, double& position, double& vitesse)
{
    sommerCoordonnee({
        {&serieNeptuneY0a, &serieNeptuneY0b},
        {&serieNeptuneY1},
    }, T, position, vitesse);
}

void coordonneeNeptuneZ(double T, double& position, double& vitesse)
{
    sommerCoordonnee({
        {&serieNeptuneZ0},
        {&serieNeptuneZ1},
        {&serieNeptuneZ2},
        {&serieNeptuneZ3},
    }, T, position, vitesse);
}

VecteurEtat etatTerre(double jj)
{
    return etatCorps(jj, coordonneeTerreX, coordonneeTerreY, coordonneeTerreZ);
}

VecteurEtat etatMercure(double jj)
{
    return etatCorps(jj, coordonneeMercureX, coordonneeMercureY, coordonneeMercureZ);
}

VecteurEtat etatVenus(double jj)
{
    return etatCorps(jj, coordonneeVenusX, coordonneeVenusY, coordonneeVenusZ);
}

VecteurEtat etatMars(double jj)
{
    return etatCorps(jj, coordonneeMarsX, coordonneeMarsY, coordonneeMarsZ);
}

VecteurEtat etatJupiter(double jj)
{
    return etatCorps(jj, coordonneeJupiterX, coordonneeJupiterY, coordonneeJupiterZ);
}

VecteurEtat etatSaturne(double jj)
{
    return etatCorps(jj, coordonneeSaturneX, coordonneeSaturneY, coordonneeSaturneZ);
}

VecteurEtat etatUranus(double jj)
{
    return etatCorps(jj, coordonneeUranusX, coordonneeUranusY, coordonneeUranusZ);
}

VecteurEtat etatNeptune(double jj)
{
    return etatCorps(jj, coordonneeNeptuneX, coordonneeNeptuneY, coordonneeNeptuneZ);
}

void etatBarycentre(double jj, double& x, double& y, double& z, double& vx, double& vy, double& vz)
{
    const VecteurEtat e = etatCorps(jj, coordonneeBarycentreX, coordonneeBarycentreY, coordonneeBarycentreZ);
    x = e.x;
    y = e.y;
    z = e.z;
    vx = e.vx;
    vy = e.vy;
    vz = e.vz;
}

EtatsHeliocentriques etatsHeliocentriques(double jj)
{
    const TablesDesCorps& t = tablesDesCorps();
    const double T = millenaires(jj);
    std::vector<double> S(t.lot.taille()), dS(t.lot.taille());
    t.lot.evaluer(T, S, dS);

    EtatsHeliocentriques etats;
    VecteurEtat* const destinations[TablesDesCorps::CORPS] = {
        &etats.terre,       &etats.barycentre,  &etats.planetes[2], &etats.planetes[3], &etats.planetes[4],
        &etats.planetes[5], &etats.planetes[6], &etats.planetes[8], &etats.planetes[9]};
    for (int corps = 0; corps < TablesDesCorps::CORPS; ++corps) {
        VecteurEtat e;
        double* const positions[3] = {&e.x, &e.y, &e.z};
        double* const vitesses[3] = {&e.vx, &e.vy, &e.vz};
        for (int c = 0; c < 3; ++c) {
            double Sc[6], dSc[6];
            for (int k = 0; k < t.puissances[corps][c]; ++k) {
                Sc[k] = S[std::size_t(t.tables[corps][c][k])];
                dSc[k] = dS[std::size_t(t.tables[corps][c][k])];
            }
            formerCoordonnee(Sc, dSc, t.puissances[corps][c], T, *positions[c], *vitesses[c]);
        }
        *destinations[corps] = tourne(e);
    }
    return etats;
}

VecteurEtat etatHeliocentrique(double jj, int numeroAstre)
{
    switch (numeroAstre) {
    case 1: return etatTerre(jj);
    case 2: return etatMercure(jj);
    case 3: return etatVenus(jj);
    case 4: return etatMars(jj);
    case 5: return etatJupiter(jj);
    case 6: return etatSaturne(jj);
    case 8: return etatUranus(jj);
    case 9: return etatNeptune(jj);
    default: return {};
    }
}

VecteurEtat etatLune(double jj, const VecteurEtat& terre)
{
    VecteurEtat b;
    etatBarycentre(jj, b.x, b.y, b.z, b.vx, b.vy, b.vz);
    return etatLune(b, terre);
}

VecteurEtat etatLune(const VecteurEtat& b, const VecteurEtat& terre)
{
    // The Moon stands that many times farther from the Earth than the barycentre.
    auto lune = [](double barycentre, double t) { return (PARTS_TERRE_LUNE * (barycentre - t)) / PARTS_LUNE; };
    return {lune(b.x, terre.x), lune(b.y, terre.y), lune(b.z, terre.z),
            lune(b.vx, terre.vx), lune(b.vy, terre.vy), lune(b.vz, terre.vz)};
}

double ageLune(const VecteurEtat& terre, const VecteurEtat& lune)
{
    // 0 at full moon (the Moon along the Earth's heliocentric direction), ±π at new moon.
    const double x = terre.x * lune.x + terre.y * lune.y;
    const double y = terre.x * lune.y - terre.y * lune.x;
    return ((arcTan2(y, x) + PI) * 14.765) / PI;
}
