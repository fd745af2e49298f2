#include "ephemeris/etats.h"

#include "series/constantes.h"
#include "series/lot.h"
#include "series/tables.h"

#include <optional>
#include <string>
#include <vector>

namespace {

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

// The bodies of the series, named as their tables are.
enum Corps { TERRE, BARYCENTRE, MERCURE, VENUS, MARS, JUPITER, SATURNE, URANUS, NEPTUNE, NOMBRE_CORPS };
constexpr const char* NOMS_CORPS[NOMBRE_CORPS] = {"Terre",   "Barycentre", "Mercure", "Venus", "Mars",
                                                  "Jupiter", "Saturne",    "Uranus",  "Neptune"};
enum Axe { X, Y, Z };

// The Moon is the difference of the barycentre and the Earth times 82.3: their
// every last bit shows in it, and their tables take the correctly rounded sine
// and cosine. A planet's last bit is 1e-16 of its distance: its tables take the
// quick ones.
constexpr bool exact(int corps)
{
    return corps == TERRE || corps == BARYCENTRE;
}

// Every coordinate's tables, power 0 first, and every table in one of two lots,
// the exact one and the quick one.
struct TablesDesCorps {
    const TableSerie* tables[NOMBRE_CORPS][3][6] = {};
    int puissances[NOMBRE_CORPS][3] = {};
    std::vector<const TableSerie*> tablesDesLots[2];  // exact, quick
    int dansLeLot[NOMBRE_CORPS][3][6] = {};           // place of the table in its lot
    std::optional<LotSeries> lots[2];
};

const TablesDesCorps& tablesDesCorps()
{
    static const TablesDesCorps t = [] {
        TablesDesCorps t;
        auto table = [](const std::string& nom) -> const TableSerie* {
            for (const TableSerie* table : tablesSeries())
                if (nom == table->nom)
                    return table;
            return nullptr;
        };
        for (int corps = 0; corps < NOMBRE_CORPS; ++corps)
            for (int c = X; c <= Z; ++c) {
                const std::string coordonnee = std::string("serie") + NOMS_CORPS[corps] + "XYZ"[c];
                for (int& n = t.puissances[corps][c]; n < 6; ++n) {
                    const TableSerie* puissance = table(coordonnee + char('0' + n));
                    if (!puissance)
                        break;
                    t.tables[corps][c][n] = puissance;
                    auto& lot = t.tablesDesLots[exact(corps) ? 0 : 1];
                    t.dansLeLot[corps][c][n] = int(lot.size());
                    lot.push_back(puissance);
                }
            }
        t.lots[0].emplace(t.tablesDesLots[0], Precision::Exacte);
        t.lots[1].emplace(t.tablesDesLots[1], Precision::Rapide);
        return t;
    }();
    return t;
}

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

// Every table of one coordinate evaluated, then the polynomial formed. A table
// evaluated whole, from its constant, gives the bits of its slices run in order.
void coordonnee(int corps, int c, double T, double& position, double& vitesse)
{
    const TablesDesCorps& t = tablesDesCorps();
    double S[6] = {}, dS[6] = {};
    for (int k = 0; k < t.puissances[corps][c]; ++k) {
        const TableSerie& table = *t.tables[corps][c][k];
        S[k] = table.termeConstant;
        (exact(corps) ? evaluerSerie : evaluerSerieRapide)(table.termes, T, S[k], dS[k]);
    }
    formerCoordonnee(S, dS, t.puissances[corps][c], T, position, vitesse);
}

// The coordinates as the series give them, turned onto the program's axes.
VecteurEtat tourne(VecteurEtat e)
{
    tourner(e.x, e.y, e.z);
    tourner(e.vx, e.vy, e.vz);
    return e;
}

VecteurEtat etatCorps(double jj, int corps)
{
    const double T = millenaires(jj);
    VecteurEtat e;
    coordonnee(corps, X, T, e.x, e.vx);
    coordonnee(corps, Y, T, e.y, e.vy);
    coordonnee(corps, Z, T, e.z, e.vz);
    return tourne(e);
}

}  // namespace

void coordonneeTerreX(double T, double& position, double& vitesse) { coordonnee(TERRE, X, T, position, vitesse); }
void coordonneeTerreY(double T, double& position, double& vitesse) { coordonnee(TERRE, Y, T, position, vitesse); }
void coordonneeTerreZ(double T, double& position, double& vitesse) { coordonnee(TERRE, Z, T, position, vitesse); }
void coordonneeBarycentreX(double T, double& position, double& vitesse) { coordonnee(BARYCENTRE, X, T, position, vitesse); }
void coordonneeBarycentreY(double T, double& position, double& vitesse) { coordonnee(BARYCENTRE, Y, T, position, vitesse); }
void coordonneeBarycentreZ(double T, double& position, double& vitesse) { coordonnee(BARYCENTRE, Z, T, position, vitesse); }
void coordonneeMercureX(double T, double& position, double& vitesse) { coordonnee(MERCURE, X, T, position, vitesse); }
void coordonneeMercureY(double T, double& position, double& vitesse) { coordonnee(MERCURE, Y, T, position, vitesse); }
void coordonneeMercureZ(double T, double& position, double& vitesse) { coordonnee(MERCURE, Z, T, position, vitesse); }
void coordonneeVenusX(double T, double& position, double& vitesse) { coordonnee(VENUS, X, T, position, vitesse); }
void coordonneeVenusY(double T, double& position, double& vitesse) { coordonnee(VENUS, Y, T, position, vitesse); }
void coordonneeVenusZ(double T, double& position, double& vitesse) { coordonnee(VENUS, Z, T, position, vitesse); }
void coordonneeMarsX(double T, double& position, double& vitesse) { coordonnee(MARS, X, T, position, vitesse); }
void coordonneeMarsY(double T, double& position, double& vitesse) { coordonnee(MARS, Y, T, position, vitesse); }
void coordonneeMarsZ(double T, double& position, double& vitesse) { coordonnee(MARS, Z, T, position, vitesse); }
void coordonneeJupiterX(double T, double& position, double& vitesse) { coordonnee(JUPITER, X, T, position, vitesse); }
void coordonneeJupiterY(double T, double& position, double& vitesse) { coordonnee(JUPITER, Y, T, position, vitesse); }
void coordonneeJupiterZ(double T, double& position, double& vitesse) { coordonnee(JUPITER, Z, T, position, vitesse); }
void coordonneeSaturneX(double T, double& position, double& vitesse) { coordonnee(SATURNE, X, T, position, vitesse); }
void coordonneeSaturneY(double T, double& position, double& vitesse) { coordonnee(SATURNE, Y, T, position, vitesse); }
void coordonneeSaturneZ(double T, double& position, double& vitesse) { coordonnee(SATURNE, Z, T, position, vitesse); }
void coordonneeUranusX(double T, double& position, double& vitesse) { coordonnee(URANUS, X, T, position, vitesse); }
void coordonneeUranusY(double T, double& position, double& vitesse) { coordonnee(URANUS, Y, T, position, vitesse); }
void coordonneeUranusZ(double T, double& position, double& vitesse) { coordonnee(URANUS, Z, T, position, vitesse); }
void coordonneeNeptuneX(double T, double& position, double& vitesse) { coordonnee(NEPTUNE, X, T, position, vitesse); }
void coordonneeNeptuneY(double T, double& position, double& vitesse) { coordonnee(NEPTUNE, Y, T, position, vitesse); }
void coordonneeNeptuneZ(double T, double& position, double& vitesse) { coordonnee(NEPTUNE, Z, T, position, vitesse); }

VecteurEtat etatTerre(double jj) { return etatCorps(jj, TERRE); }
VecteurEtat etatMercure(double jj) { return etatCorps(jj, MERCURE); }
VecteurEtat etatVenus(double jj) { return etatCorps(jj, VENUS); }
VecteurEtat etatMars(double jj) { return etatCorps(jj, MARS); }
VecteurEtat etatJupiter(double jj) { return etatCorps(jj, JUPITER); }
VecteurEtat etatSaturne(double jj) { return etatCorps(jj, SATURNE); }
VecteurEtat etatUranus(double jj) { return etatCorps(jj, URANUS); }
VecteurEtat etatNeptune(double jj) { return etatCorps(jj, NEPTUNE); }

void etatBarycentre(double jj, double& x, double& y, double& z, double& vx, double& vy, double& vz)
{
    const VecteurEtat e = etatCorps(jj, BARYCENTRE);
    x = e.x;
    y = e.y;
    z = e.z;
    vx = e.vx;
    vy = e.vy;
    vz = e.vz;
}

EtatsHeliocentriques etatsHeliocentriques(double jj)
{
    // Each lot's tables side by side, each with the bits it has alone.
    const TablesDesCorps& t = tablesDesCorps();
    const double T = millenaires(jj);
    std::vector<double> S[2], dS[2];
    for (int lot = 0; lot < 2; ++lot) {
        S[lot].resize(t.tablesDesLots[lot].size());
        dS[lot].resize(t.tablesDesLots[lot].size());
        t.lots[lot]->evaluer(T, S[lot], dS[lot]);
    }

    EtatsHeliocentriques etats;
    VecteurEtat* const destinations[NOMBRE_CORPS] = {
        &etats.terre,       &etats.barycentre,  &etats.planetes[2], &etats.planetes[3], &etats.planetes[4],
        &etats.planetes[5], &etats.planetes[6], &etats.planetes[8], &etats.planetes[9]};
    for (int corps = 0; corps < NOMBRE_CORPS; ++corps) {
        const int lot = exact(corps) ? 0 : 1;
        VecteurEtat e;
        double* const positions[3] = {&e.x, &e.y, &e.z};
        double* const vitesses[3] = {&e.vx, &e.vy, &e.vz};
        for (int c = X; c <= Z; ++c) {
            double Sc[6], dSc[6];
            for (int k = 0; k < t.puissances[corps][c]; ++k) {
                Sc[k] = S[lot][std::size_t(t.dansLeLot[corps][c][k])];
                dSc[k] = dS[lot][std::size_t(t.dansLeLot[corps][c][k])];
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
