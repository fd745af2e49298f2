// Each coordinate procedure sums exactly the tables the program holds for it:
// every power of time it should have, none missing, none twice. The reference
// is summed straight from the published files, in long double.
#include "ephemeris/etats.h"

#include "support/test_paths.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

namespace {

constexpr double KM_PAR_UA = 149597870.691;
constexpr double SECONDES_PAR_MILLENAIRE = 3.15576e10;
constexpr double TOUR = 6.283185307;  // the program's turn, 2 x 3.1415926535

struct Terme
{
    double A, B, C;
};

// Terms of one published file by coordinate (1, 2, 3) and power of time.
using TablesPubliees = std::map<std::pair<int, int>, std::vector<Terme>>;

TablesPubliees lireFichier(const QString& chemin)
{
    TablesPubliees tables;
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return tables;
    static const QRegularExpression entete(QStringLiteral("VARIABLE (\\d).*\\*T\\*\\*(\\d)"));
    std::vector<Terme>* courante = nullptr;
    while (!f.atEnd()) {
        const QString ligne = QString::fromLatin1(f.readLine());
        const auto m = entete.match(ligne);
        if (m.hasMatch()) {
            courante = &tables[{m.captured(1).toInt(), m.captured(2).toInt()}];
            continue;
        }
        // Fixed columns: amplitude 80-97, phase 98-111, frequency 112-131. The
        // frequency is held to 15 significant digits.
        if (courante && ligne.size() >= 131) {
            const double C = QString::number(ligne.mid(111, 20).toDouble(), 'g', 15).toDouble();
            courante->push_back({ligne.mid(79, 18).toDouble(), ligne.mid(97, 14).toDouble(), C});
        }
    }
    return tables;
}

struct Coordonnee
{
    const char* nom;
    void (*procedure)(double, double&, double&);
    const char* fichier;
    int variable;
    int puissanceMax;  // the tables held: powers 0 to this one
};

// The powers of time that the program holds for each coordinate.
const Coordonnee coordonnees[] = {
    {"TerreX", coordonneeTerreX, "ear", 1, 5},         {"TerreY", coordonneeTerreY, "ear", 2, 5},
    {"TerreZ", coordonneeTerreZ, "ear", 3, 5},         {"BarycentreX", coordonneeBarycentreX, "emb", 1, 5},
    {"BarycentreY", coordonneeBarycentreY, "emb", 2, 5}, {"BarycentreZ", coordonneeBarycentreZ, "emb", 3, 5},
    {"MercureX", coordonneeMercureX, "mer", 1, 1},     {"MercureY", coordonneeMercureY, "mer", 2, 1},
    {"MercureZ", coordonneeMercureZ, "mer", 3, 1},     {"VenusX", coordonneeVenusX, "ven", 1, 1},
    {"VenusY", coordonneeVenusY, "ven", 2, 1},         {"VenusZ", coordonneeVenusZ, "ven", 3, 1},
    {"MarsX", coordonneeMarsX, "mar", 1, 1},           {"MarsY", coordonneeMarsY, "mar", 2, 1},
    {"MarsZ", coordonneeMarsZ, "mar", 3, 2},           {"JupiterX", coordonneeJupiterX, "jup", 1, 1},
    {"JupiterY", coordonneeJupiterY, "jup", 2, 1},     {"JupiterZ", coordonneeJupiterZ, "jup", 3, 1},
    {"SaturneX", coordonneeSaturneX, "sat", 1, 1},     {"SaturneY", coordonneeSaturneY, "sat", 2, 1},
    {"SaturneZ", coordonneeSaturneZ, "sat", 3, 1},     {"UranusX", coordonneeUranusX, "ura", 1, 1},
    {"UranusY", coordonneeUranusY, "ura", 2, 1},       {"UranusZ", coordonneeUranusZ, "ura", 3, 3},
    {"NeptuneX", coordonneeNeptuneX, "nep", 1, 1},     {"NeptuneY", coordonneeNeptuneY, "nep", 2, 1},
    {"NeptuneZ", coordonneeNeptuneZ, "nep", 3, 3},
};

struct Somme
{
    long double valeur = 0;  // AU
    long double vitesse = 0; // AU per Julian millennium
};

// One table at T, each phase reduced by the program's turn as the series are.
Somme sommer(const std::vector<Terme>& termes, double T)
{
    Somme s;
    for (const Terme& t : termes) {
        double phi = t.B + t.C * T;
        phi = phi - TOUR * std::floor(phi / TOUR);
        s.valeur += static_cast<long double>(t.A) * std::cos(static_cast<long double>(phi));
        s.vitesse -= static_cast<long double>(t.A) * t.C * std::sin(static_cast<long double>(phi));
    }
    return s;
}

// The polynomial in T of the powers held, and its derivative.
Somme coordonneeDeReference(const TablesPubliees& tables, int variable, int puissanceMax, double T)
{
    Somme total;
    for (int p = 0; p <= puissanceMax; ++p) {
        const auto table = tables.find({variable, p});
        if (table == tables.end())
            continue;
        const Somme s = sommer(table->second, T);
        const long double tp = std::pow(static_cast<long double>(T), p);
        total.valeur += tp * s.valeur;
        total.vitesse += tp * s.vitesse + (p > 0 ? p * std::pow(static_cast<long double>(T), p - 1) * s.valeur : 0);
    }
    return total;
}

} // namespace

TEST(ProceduresDeCoordonnees, SommentLesTablesPubliees)
{
    const QString dossier = sharedDataDir() + QStringLiteral("/vsop87");
    if (!sharedDataPresent() || !QFile::exists(dossier + QStringLiteral("/VSOP87A.ear")))
        GTEST_SKIP() << "published VSOP87 files absent";

    std::map<QString, TablesPubliees> fichiers;
    const double instants[] = {-2.0, -1.3, -0.4, 0.0, 0.07, 0.9, 1.6, 2.0};
    int comparaisons = 0;
    for (const Coordonnee& c : coordonnees) {
        SCOPED_TRACE(c.nom);
        const QString nom = QString::fromLatin1(c.fichier);
        if (!fichiers.count(nom))
            fichiers[nom] = lireFichier(dossier + QStringLiteral("/VSOP87A.") + nom);
        const TablesPubliees& tables = fichiers[nom];
        ASSERT_TRUE(tables.count({c.variable, c.puissanceMax})) << "no published table of that power";
        for (const double T : instants) {
            SCOPED_TRACE(T);
            const Somme reference = coordonneeDeReference(tables, c.variable, c.puissanceMax, T);
            double position = 0;
            double vitesse = 0;
            c.procedure(T, position, vitesse);
            ASSERT_TRUE(std::isfinite(position) && std::isfinite(vitesse));
            // Far below what any table held weighs at |T| >= 0.4 (a power-5 table
            // of the Earth: about 1e-10 AU): 1e-12 AU, and 1e-12 of the rate.
            EXPECT_NEAR(position, static_cast<double>(reference.valeur * KM_PAR_UA), 1e-12 * KM_PAR_UA);
            const double vitesseReference =
                static_cast<double>(reference.vitesse * KM_PAR_UA / SECONDES_PAR_MILLENAIRE);
            EXPECT_NEAR(vitesse, vitesseReference, 1e-12 * std::fabs(vitesseReference) + 1e-15);
            ++comparaisons;
        }
    }
    EXPECT_EQ(comparaisons, 27 * 8);
}
