#include "series/lot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>

#include "series/constantes.h"

LotSeries::LotSeries(std::span<const TableSerie* const> tables, Precision precision)
{
    DispositionLot& d = disposition_;
    constexpr int VOIES = DispositionLot::VOIES;
    d.exacte = precision == Precision::Exacte;

    // Every term and its place across the rows: row place / VOIES, lane place % VOIES.
    std::vector<std::pair<std::size_t, const TermeSerie*>> aPoser;
    std::size_t nombreDeLignes = 0;
    if (d.exacte) {
        // One after another; a term held by several tables (the Earth's and the barycentre's
        // share half theirs) is worked once: the same four numbers give the same value and rate.
        std::map<std::array<double, 4>, std::size_t> places;
        for (const TableSerie* table : tables) {
            d.debuts.push_back(d.termes.size());
            for (const TermeSerie& terme : table->termes) {
                const auto [place, nouvelle] = places.try_emplace({terme.A, terme.B, terme.C, terme.K}, places.size());
                if (nouvelle)
                    aPoser.push_back({place->second, &terme});
                d.termes.push_back(place->second);
            }
        }
        d.debuts.push_back(d.termes.size());
        nombreDeLignes = (places.size() + VOIES - 1) / VOIES;
    } else {
        // Down the lanes, longest first, each to the lane that holds the fewest terms so far
        // (the lowest on a tie): the lanes end within a short table of each other.
        std::vector<int> ordre(tables.size());
        std::iota(ordre.begin(), ordre.end(), 0);
        std::stable_sort(ordre.begin(), ordre.end(),
                         [&](int a, int b) { return tables[a]->termes.size() > tables[b]->termes.size(); });
        std::size_t longueurs[VOIES] = {};
        for (int t : ordre) {
            const int voie = int(std::min_element(longueurs, longueurs + VOIES) - longueurs);
            for (const TermeSerie& terme : tables[t]->termes)
                aPoser.push_back({longueurs[voie]++ * VOIES + std::size_t(voie), &terme});
            d.passages[voie].push_back({t, longueurs[voie]});
        }
        nombreDeLignes = *std::max_element(longueurs, longueurs + VOIES);
    }

    // Padding: a phase clear of a whole turn, so that it never takes the slow road; nothing
    // reads what it adds.
    d.lignes.resize(nombreDeLignes);
    for (DispositionLot::Ligne& ligne : d.lignes)
        std::fill(std::begin(ligne.B), std::end(ligne.B), 1.0);
    double plusGrandB = 0.0, plusGrandeC = 0.0;
    for (const auto& [place, terme] : aPoser) {
        DispositionLot::Ligne& l = d.lignes[place / VOIES];
        const std::size_t voie = place % VOIES;
        l.B[voie] = terme->B;
        l.C[voie] = terme->C;
        l.A[voie] = terme->A;
        l.K[voie] = terme->K;
        plusGrandB = std::max(plusGrandB, std::abs(terme->B));
        plusGrandeC = std::max(plusGrandeC, std::abs(terme->C));
    }

    d.constantes.resize(tables.size());
    for (std::size_t t = 0; t < tables.size(); ++t)
        d.constantes[t] = tables[t]->termeConstant;

    // Phases below 2^20 turns, with room to spare for the rounding of B + C × T.
    const double phaseMaximale = 0x1p20 * 2 * PI * 0.5;
    d.limiteT = plusGrandeC > 0 ? (phaseMaximale - plusGrandB) / plusGrandeC : HUGE_VAL;
}
