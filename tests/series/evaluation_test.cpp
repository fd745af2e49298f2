#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "series/constantes.h"
#include "series/series.h"
#include "series/support/registre.h"
#include "support/nombres_texte.h"

// The shared evaluation and the slice operations' contract: where a sum starts, what a
// later slice adds, and the reduction of the phase by whole turns of 2 × 3.1415926535.

namespace {

bool memesBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(EvaluerSerie, ATZeroLaPhaseEstB)
{
    const TermeSerie termes[] = {{0.5, 1.0, 100.0, 50.0}, {0.25, 6.0, 7.0, 1.75}};
    double S = 0.125, dS = -2.0;
    evaluerSerie(termes, 0.0, S, dS);
    EXPECT_DOUBLE_EQ(S, 0.125 + 0.5 * std::cos(1.0) + 0.25 * std::cos(6.0));
    EXPECT_DOUBLE_EQ(dS, -2.0 - 50.0 * std::sin(1.0) - 1.75 * std::sin(6.0));
}

// A phase of whole program turns plus 1 rad must come back to 1 rad on both sides of J2000:
// a true 2π would leave 1000 × 1.8e-10 rad, a quotient cut toward zero (or fmod) one turn
// of 2π - 2 × 3.1415926535 behind, either of which shows far above the tolerance.
TEST(EvaluerSerie, ReduitParToursDuProgrammeVersMoinsLInfini)
{
    const double tour = 2 * PI;
    const TermeSerie terme{1.0, 1.0, 1000 * tour, 1000 * tour};
    for (double T : {1.0, -1.0}) {
        SCOPED_TRACE(T);
        double S = 0.0, dS = 0.0;
        evaluerSerie({&terme, 1}, T, S, dS);
        const double phi = 1.0 + terme.C * T;
        const double reduit = phi - tour * std::floor(phi / tour);
        EXPECT_NEAR(reduit, 1.0, 1e-11);
        EXPECT_NEAR(S, std::cos(1.0), 1e-11);
        EXPECT_NEAR(dS, -terme.K * std::sin(1.0), 1e-11 * terme.K);
    }
}

TEST(EvaluerSerie, TermeLePlusRapideDeSaturneX1)
{
    // Term 861: at T = ±1 the reduction removes ±16540 turns and leaves these phases.
    const TermeSerie terme{7.17e-09, 3.99283768764, 103925.014375421, 0.000745142353071767};
    const struct {
        double T;
        double phase;
    } cas[] = {{1.0, 5.122235329}, {-1.0, 2.863440047}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.T);
        double S = 0.0, dS = 0.0;
        evaluerSerie({&terme, 1}, c.T, S, dS);
        EXPECT_NEAR(S, terme.A * std::cos(c.phase), terme.A * 1e-9);
        EXPECT_NEAR(dS, -terme.K * std::sin(c.phase), terme.K * 1e-9);
    }
}

TEST(EvaluerSerie, PlusDeToursQuUnEntierNEnCompte)
{
    // Three billion turns: a 32-bit count would wrap, the double count keeps the phase
    // at 1 rad to the precision left in φ (about 4e-6 rad at this size).
    const double tour = 2 * PI;
    const TermeSerie terme{2.0, 1.0, tour, 2.0 * tour};
    double S = 0.0, dS = 0.0;
    evaluerSerie({&terme, 1}, 3e9, S, dS);
    EXPECT_NEAR(S, 2.0 * std::cos(1.0), 1e-4);
    EXPECT_NEAR(dS, -terme.K * std::sin(1.0), 1e-3);
}

// How far the program's turns move a whole table from cos(B + C × T) taken unreduced.
TEST(EvaluerSerie, LaReductionFaitPartieDuResultat)
{
    const struct {
        const char* table;
        double T;
        double ecart;  // about, in AU
    } cas[] = {{"serieVenusX1", 1.0, 5.9e-11}, {"serieMarsX0", 0.025, 3.5e-9}, {"serieMarsX0", 1.0, 1.1e-7}};
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.table) + " at T = " + texteNombre(c.T));
        const TableSerie* table = tableNommee(c.table);
        double S = table->termeConstant, dS = 0.0;
        evaluerSerie(table->termes, c.T, S, dS);
        double brut = table->termeConstant;
        for (const TermeSerie& t : table->termes)
            brut += t.A * std::cos(t.B + t.C * c.T);
        EXPECT_NEAR(std::abs(S - brut), c.ecart, 0.05 * c.ecart);
    }
}

TEST(OperationsSeries, UnePremiereTrancheEcraseCeQuElleRecoit)
{
    for (double T : {0.0, 0.37, -0.8}) {
        double S1 = 0.0, dS1 = 0.0, S2 = -7.5e3, dS2 = 4.25e6;
        serieTerreX0a(T, S1, dS1);
        serieTerreX0a(T, S2, dS2);
        EXPECT_TRUE(memesBits(S1, S2) && memesBits(dS1, dS2)) << T;
        serieNeptuneZ3(T, S1, dS1);
        serieNeptuneZ3(T, S2, dS2);
        EXPECT_TRUE(memesBits(S1, S2) && memesBits(dS1, dS2)) << T;
    }
}

TEST(OperationsSeries, UneTrancheSuivanteAjouteSansRienRemettreAZero)
{
    const double T = 0.2;
    double S = 0.0, dS = 0.0;
    serieTerreY0b(T, S, dS);
    const double seulS = S, seuldS = dS;
    serieTerreY0b(T, S, dS);
    // Added again: the sums differ from twice the first only by rounding.
    EXPECT_NEAR(S, 2 * seulS, 1e-15);
    EXPECT_NEAR(dS, 2 * seuldS, 1e-12);

    double S2 = 10.0, dS2 = -3.0;
    serieTerreY0b(T, S2, dS2);
    EXPECT_NEAR(S2, 10.0 + seulS, 1e-14);
    EXPECT_NEAR(dS2, -3.0 + seuldS, 1e-12);
}

TEST(OperationsSeries, TableDUnSeulTerme)
{
    // serieTerreZ5: constant + A cos φ and −K sin φ.
    const double A = 1.14e-9, B = 4.31169156923, C = 6283.0758499914, K = 7.1627064689902e-6;
    double S = 99.0, dS = 99.0;
    serieTerreZ5(0.0, S, dS);
    EXPECT_DOUBLE_EQ(S, 3.5e-10 + A * std::cos(B));
    EXPECT_DOUBLE_EQ(dS, -K * std::sin(B));
    serieTerreZ5(0.3, S, dS);
    const double phi = B + C * 0.3 - 2 * PI * std::floor((B + C * 0.3) / (2 * PI));
    EXPECT_DOUBLE_EQ(S, 3.5e-10 + A * std::cos(phi));
    EXPECT_DOUBLE_EQ(dS, -K * std::sin(phi));
}

// Slice after slice on one value and rate gives, to the bit, one pass over all the terms
// of the table from its constant: the cut has no effect on the result.
TEST(OperationsSeries, TranchesEnOrdreEgalesAUnePasse)
{
    for (const TableSerie* table : tablesSeries()) {
        SCOPED_TRACE(table->nom);
        for (double T : {0.0, 0.01, -0.5, 0.2718, -3.7}) {
            double S = -1.0, dS = -1.0;
            for (OperationSerie operation : table->operations)
                operation(T, S, dS);
            double S1 = table->termeConstant, dS1 = 0.0;
            evaluerSerie(table->termes, T, S1, dS1);
            EXPECT_TRUE(memesBits(S, S1) && memesBits(dS, dS1)) << "T = " << T;
        }
    }
}

TEST(OperationsSeries, TablesCommunesDonnentLesMemesValeurs)
{
    const struct {
        OperationSerie terre, barycentre;
    } paires[] = {{serieTerreX3, serieBarycentreX3}, {serieTerreX5, serieBarycentreX5},
                  {serieTerreY3, serieBarycentreY3}, {serieTerreY5, serieBarycentreY5},
                  {serieTerreZ5, serieBarycentreZ5}};
    for (const auto& p : paires)
        for (double T : {0.0, 0.4, -1.2}) {
            double S1, dS1, S2, dS2;
            p.terre(T, S1, dS1);
            p.barycentre(T, S2, dS2);
            EXPECT_TRUE(memesBits(S1, S2) && memesBits(dS1, dS2));
        }
}

} // namespace
