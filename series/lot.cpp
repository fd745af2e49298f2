#include "series/lot.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "series/constantes.h"

LotSeries::LotSeries(std::span<const TableSerie* const> tables, Precision precision)
{
    DispositionLot& d = disposition_;
    constexpr int VOIES = DispositionLot::VOIES;
    d.exacte = precision == Precision::Exacte;

    // Where each term goes: its row and its lane.
    std::vector<std::size_t> lignes(tables.size()), voies(tables.size());
    std::size_t nombreDeLignes = 0;
    if (d.exacte) {
        std::size_t place = 0;
        for (const TableSerie* table : tables) {
            d.debuts.push_back(place);
            place += table->termes.size();
        }
        d.debuts.push_back(place);
        nombreDeLignes = (place + VOIES - 1) / VOIES;
    } else {
        // Longest first, each to the lane that holds the fewest terms so far (the lowest on a
        // tie): the lanes end within a short table of each other.
        std::vector<int> ordre(tables.size());
        std::iota(ordre.begin(), ordre.end(), 0);
        std::stable_sort(ordre.begin(), ordre.end(),
                         [&](int a, int b) { return tables[a]->termes.size() > tables[b]->termes.size(); });
        std::size_t longueurs[VOIES] = {};
        for (int t : ordre) {
            const int voie = int(std::min_element(longueurs, longueurs + VOIES) - longueurs);
            lignes[std::size_t(t)] = longueurs[voie];
            voies[std::size_t(t)] = std::size_t(voie);
            longueurs[voie] += tables[t]->termes.size();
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
    for (std::size_t t = 0; t < tables.size(); ++t)
        for (std::size_t i = 0; i < tables[t]->termes.size(); ++i) {
            const TermeSerie& terme = tables[t]->termes[i];
            const std::size_t place = d.exacte ? d.debuts[t] + i : lignes[t] * VOIES + voies[t] + i * VOIES;
            DispositionLot::Ligne& l = d.lignes[place / VOIES];
            const std::size_t voie = place % VOIES;
            l.B[voie] = terme.B;
            l.C[voie] = terme.C;
            l.A[voie] = terme.A;
            l.K[voie] = terme.K;
            plusGrandB = std::max(plusGrandB, std::abs(terme.B));
            plusGrandeC = std::max(plusGrandeC, std::abs(terme.C));
        }

    d.constantes.resize(tables.size());
    for (std::size_t t = 0; t < tables.size(); ++t)
        d.constantes[t] = tables[t]->termeConstant;

    // Phases below 2^20 turns, with room to spare for the rounding of B + C × T.
    const double phaseMaximale = 0x1p20 * 2 * PI * 0.5;
    d.limiteT = plusGrandeC > 0 ? (phaseMaximale - plusGrandB) / plusGrandeC : HUGE_VAL;
}
