#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "series/support/registre.h"
#include "support/nombres_texte.h"
#include "support/test_paths.h"

// Every table against the sums it gave when the evaluation took the C library's sine and
// cosine: another correctly rounded sine moves a term by at most a unit in its last place, so
// a sum may move by a few units in the last place of the table's largest term, and seldom.

namespace {

struct Anterieure {
    std::string table;
    double T, S, dS;
};

std::vector<Anterieure> sommesAnterieures()
{
    std::vector<Anterieure> valeurs;
    for (const std::string& ligne : lignesDeDonnees("tests/series/donnees/sommesAnterieures.txt")) {
        std::istringstream champs(ligne);
        std::string nom, T, S, dS;
        champs >> nom >> T >> S >> dS;
        valeurs.push_back({nom, nombreTexte(T), nombreTexte(S), nombreTexte(dS)});
    }
    return valeurs;
}

bool memesBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(SommesAnterieures, ChaqueTableResteAuDernierRangDeSonPlusGrandTerme)
{
    const auto valeurs = sommesAnterieures();
    ASSERT_EQ(valeurs.size(), 83u * 20);
    std::size_t changees = 0;
    for (const Anterieure& v : valeurs) {
        SCOPED_TRACE(v.table + " at T = " + texteNombre(v.T));
        const TableSerie* table = tableNommee(v.table);
        ASSERT_NE(table, nullptr);
        double echelle = std::abs(table->termeConstant), echelleTaux = 0.0;
        for (const TermeSerie& t : table->termes) {
            echelle += t.A;
            echelleTaux += std::abs(t.K);
        }
        const Somme somme = evaluerNoms(v.table, v.T, -1.0, -1.0);
        EXPECT_NEAR(somme.S, v.S, 0x1p-50 * echelle);
        EXPECT_NEAR(somme.dS, v.dS, 0x1p-50 * echelleTaux);
        changees += !memesBits(somme.S, v.S) + !memesBits(somme.dS, v.dS);
    }
    // A sine a unit off in one case of a hundred would change far more sums than this.
    EXPECT_LE(changees, valeurs.size() / 100);
}

} // namespace
