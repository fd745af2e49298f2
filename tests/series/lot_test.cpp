#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "series/constantes.h"
#include "series/lot.h"
#include "series/tables.h"
#include "series/support/registre.h"
#include "support/jeux_instructions.h"
#include "support/nombres_texte.h"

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
                SCOPED_TRACE(std::string(tables[i]->nom) + " at T = " + texteNombre(T));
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

// Instants within half a millennium of J2000 at which one of the leading terms of some table
// (the largest, whose last bits show in the sums) lies within a hair of a whole turn: there
// that term takes the exact sine and cosine, and a lot, a table alone or another instruction
// set, each of which sets the term beside other neighbours, could part.
std::vector<double> instantsPresDUnTour(const std::vector<const TableSerie*>& tables, std::size_t n)
{
    const double tour = 2 * PI;
    std::mt19937_64 generateur(31);
    std::uniform_real_distribution<double> ecart(-0x1p-19, 0x1p-19);
    std::vector<double> instants;
    while (instants.size() < n) {
        const TableSerie& table = *tables[generateur() % tables.size()];
        const TermeSerie& t = table.termes[generateur() % std::min<std::size_t>(16, table.termes.size())];
        const double premier = std::ceil((t.B - 0.5 * t.C) / tour), dernier = std::floor((t.B + 0.5 * t.C) / tour);
        if (dernier < premier)
            continue;  // no whole turn within the half millennium
        const double k = premier + double(generateur() % std::uint64_t(dernier - premier + 1));
        instants.push_back((k * tour - t.B + ecart(generateur)) / t.C);
    }
    return instants;
}

// `aleatoires` instants drawn within half a millennium of J2000, then `jours` consecutive days
// at 0 h from JD 2461041.5 (1 January 2026), in Julian millennia.
std::vector<double> instantsOrdinaires(std::size_t aleatoires, std::size_t jours)
{
    std::mt19937_64 generateur(2026);
    std::uniform_real_distribution<double> demiMillenaire(-0.5, 0.5);
    std::vector<double> instants;
    for (std::size_t i = 0; i < aleatoires; ++i)
        instants.push_back(demiMillenaire(generateur));
    for (std::size_t j = 0; j < jours; ++j)
        instants.push_back((2461041.5 + double(j) - 2451545.0) / 365250.0);
    return instants;
}

// Every table's value and rate at each instant, from the lot or from each table alone, on the
// instruction set in use.
std::vector<double> sommes(const std::vector<const TableSerie*>& tables, const LotSeries* lot,
                           Precision precision, const std::vector<double>& instants)
{
    std::vector<double> r;
    std::vector<double> S(tables.size()), dS(tables.size());
    for (double T : instants) {
        if (lot) {
            lot->evaluer(T, S, dS);
        } else {
            for (std::size_t i = 0; i < tables.size(); ++i) {
                S[i] = tables[i]->termeConstant;
                dS[i] = 0.0;
                (precision == Precision::Exacte ? evaluerSerie : evaluerSerieRapide)(tables[i]->termes, T, S[i], dS[i]);
            }
        }
        r.insert(r.end(), S.begin(), S.end());
        r.insert(r.end(), dS.begin(), dS.end());
    }
    return r;
}

// The whole sky at these instants: the lot and each table alone on this instruction set, to the
// bit as each table alone on plain x86-64.
void memesBitsPartout(Precision precision, const std::vector<double>& instants)
{
    SCOPED_TRACE(precision == Precision::Exacte ? "exact" : "quick");
    const auto toutes = tablesSeries();
    const std::vector<const TableSerie*> tables(toutes.begin(), toutes.end());
    const JeuInstructions jeu = jeuInstructionsEnCours();
    const LotSeries lot(tables, precision);
    ASSERT_TRUE(imposerJeuInstructions(JeuInstructions::X86_64));
    const auto reference = sommes(tables, nullptr, precision, instants);
    ASSERT_TRUE(imposerJeuInstructions(jeu));
    for (const LotSeries* chemin : {&lot, static_cast<const LotSeries*>(nullptr)}) {
        if (!chemin && jeu == JeuInstructions::X86_64)
            continue;  // the reference itself
        const auto r = sommes(tables, chemin, precision, instants);
        std::size_t differents = 0;
        std::ostringstream premier;
        for (std::size_t i = 0; i < instants.size(); ++i) {
            const std::size_t debut = i * 2 * tables.size();
            for (std::size_t j = debut; j < debut + 2 * tables.size(); ++j)
                if (!memesBits(r[j], reference[j])) {
                    if (differents++ == 0)
                        premier << tables[(j - debut) % tables.size()]->nom << " at T = " << instants[i];
                    break;
                }
        }
        EXPECT_EQ(differents, 0u) << (chemin ? "the lot" : "the tables alone") << " part from plain x86-64 at "
                                  << differents << " of " << instants.size() << " instants, first "
                                  << premier.str();
    }
}

// Near whole turns, quick and exact.
TEST_P(LotParJeu, PresDUnTourLesMemesBitsPartout)
{
    const auto toutes = tablesSeries();
    const std::vector<const TableSerie*> tables(toutes.begin(), toutes.end());
    memesBitsPartout(Precision::Rapide, instantsPresDUnTour(tables, 160));
    memesBitsPartout(Precision::Exacte, instantsPresDUnTour(tables, 40));
}

// And the instants a navigator meets, quick: random ones within half a millennium, and a run
// of consecutive days from 2026, where such a term falls by chance now and then.
TEST_P(LotParJeu, AuHasardLesMemesBitsPartout)
{
    memesBitsPartout(Precision::Rapide, instantsOrdinaires(1000, 0));
}

TEST_P(LotParJeu, JourApresJourLesMemesBitsPartout)
{
    memesBitsPartout(Precision::Rapide, instantsOrdinaires(0, 1000));
}

// A term next to a whole turn beside others whose quick sine and cosine differ from the exact
// ones: in a lot's row, where the others are terms of other tables, and in a table alone, each
// of the others keeps the bits it has by itself.
TEST_P(LotParJeu, UnTermePresDUnTourLaisseSesVoisins)
{
    // One term of A = K = 1 and phase x: the value is cos x and the rate −sin x, to the bit.
    auto seul = [](double x, bool exacte) {
        const TermeSerie t{1.0, x, 0.0, 1.0};
        double S = 0.0, dS = 0.0;
        (exacte ? evaluerSerie : evaluerSerieRapide)({&t, 1}, 0.0, S, dS);
        return std::pair{S, dS};
    };
    std::vector<TermeSerie> voisins;
    std::mt19937_64 generateur(32);
    std::uniform_real_distribution<double> phase(0.1, 6.2);
    while (voisins.size() < DispositionLot::VOIES - 1) {
        const double x = phase(generateur);
        if (seul(x, false) != seul(x, true))
            voisins.push_back({1.0, x, 0.0, 1.0});
    }
    const TermeSerie presDUnTour{1.0, 2 * PI - 1e-10, 0.0, 1.0};

    for (std::size_t place = 0; place < DispositionLot::VOIES; ++place) {
        SCOPED_TRACE("term next to a whole turn in lane " + std::to_string(place));
        std::vector<TermeSerie> termes = voisins;
        termes.insert(termes.begin() + std::ptrdiff_t(place), presDUnTour);

        // Tables of one term: the lot lays them one to a lane, across its first row.
        std::vector<TableSerie> uniques;
        for (const TermeSerie& t : termes)
            uniques.push_back({"un terme", true, 0.0, {&t, 1}, {}, {}, {}});
        std::vector<const TableSerie*> tables;
        for (const TableSerie& t : uniques)
            tables.push_back(&t);
        std::vector<double> S(tables.size()), dS(tables.size());
        LotSeries(tables).evaluer(0.0, S, dS);
        double somme = 0.0, sommeTaux = 0.0;
        for (std::size_t i = 0; i < termes.size(); ++i) {
            const auto [valeur, taux] = seul(termes[i].B, false);
            EXPECT_TRUE(memeValeur(S[i], valeur)) << "lane " << i;
            EXPECT_TRUE(memeValeur(dS[i], taux)) << "lane " << i;
            somme = somme + valeur;
            sommeTaux = sommeTaux + taux;
        }
        EXPECT_TRUE(memeValeur(S[place], seul(presDUnTour.B, true).first));

        double SSeule = 0.0, dSSeule = 0.0;
        evaluerSerieRapide(termes, 0.0, SSeule, dSSeule);
        EXPECT_TRUE(memeValeur(SSeule, somme));
        EXPECT_TRUE(memeValeur(dSSeule, sommeTaux));
    }
}

} // namespace
