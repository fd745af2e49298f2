#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "series/lot.h"
#include "series/tables.h"
#include "series/support/registre.h"
#include "support/jeux_instructions.h"

// Tables evaluated together in a lot: each value and rate to the bit as the evaluation of the
// lot's sine and cosine gives it over the table alone, whichever tables the lot holds and on
// every instruction set.

namespace {

// The same bits, or NaN on both sides.
::testing::AssertionResult memeValeur(double lot, double seule)
{
    if (memesBits(lot, seule) || (std::isnan(lot) && std::isnan(seule)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << lot << " from the lot, " << seule << " from the table alone";
}

void attendreCommeSeules(const std::vector<const TableSerie*>& tables, std::initializer_list<double> instants)
{
    for (Precision precision : {Precision::Exacte, Precision::Rapide}) {
        SCOPED_TRACE(precision == Precision::Exacte ? "exact" : "quick");
        const LotSeries lot(tables, precision);
        ASSERT_EQ(lot.taille(), tables.size());
        std::vector<double> S(tables.size()), dS(tables.size());
        for (double T : instants) {
            lot.evaluer(T, S, dS);
            for (std::size_t i = 0; i < tables.size(); ++i) {
                SCOPED_TRACE(std::string(tables[i]->nom) + " at T = " + std::to_string(T));
                double S1 = tables[i]->termeConstant, dS1 = 0.0;
                (precision == Precision::Exacte ? evaluerSerie : evaluerSerieRapide)(tables[i]->termes, T, S1, dS1);
                EXPECT_TRUE(memeValeur(S[i], S1));
                EXPECT_TRUE(memeValeur(dS[i], dS1));
            }
        }
    }
}

using LotParJeu = ParJeu;
SV_SUR_CHAQUE_JEU(LotParJeu);

// Every table at once, across the program's dates and far beyond them, where phases hold
// too many turns for the quick count and the division settles each one.
TEST_P(LotParJeu, ToutesLesTablesCommeSeules)
{
    const auto tables = tablesSeries();
    attendreCommeSeules({tables.begin(), tables.end()},
                             {0.0, 0.0262, -0.068, 0.068, -0.31, 1.7, -3.7, 3e9, std::nan("")});
}

// Lots that leave lanes empty or hold a table twice, or tables that share terms; tables of
// one term, without a constant, and the longest.
TEST_P(LotParJeu, QuelquesTables)
{
    const std::vector<std::vector<const char*>> lots = {
        {},
        {"serieTerreZ5"},
        {"serieNeptuneZ3", "serieTerreZ5", "serieSaturneX0"},
        {"serieSaturneX0", "serieSaturneX0", "serieVenusZ1"},
        {"serieTerreX0", "serieBarycentreX0", "serieTerreX3", "serieBarycentreX3"},
    };
    for (const auto& noms : lots) {
        std::vector<const TableSerie*> tables;
        for (const char* nom : noms)
            tables.push_back(tableNommee(nom));
        attendreCommeSeules(tables, {0.0, 0.0262, -0.5});
    }
}

} // namespace
