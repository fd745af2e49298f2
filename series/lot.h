#pragma once
#include <cstddef>
#include <span>
#include <vector>

#include "series/tables.h"

// How a lot lays out its terms, read by the evaluation's kernels. The terms of each table run
// down one lane, tables one after another in a lane; row r holds the r-th term of every lane.
struct DispositionLot {
    static constexpr int VOIES = 16;  // lanes: two registers of the widest instruction set

    // A row, field by field: phase B, frequency C, amplitude A and rate coefficient K.
    struct alignas(64) Ligne {
        double B[VOIES], C[VOIES], A[VOIES], K[VOIES];
    };
    // A table in a lane: its index in the lot, and the row after its last term. It starts
    // where the one before it in the lane ends, or at row 0.
    struct Passage {
        int table;
        std::size_t fin;
    };

    std::vector<Ligne> lignes;  // as many as the longest lane; shorter lanes padded
    std::vector<Passage> passages[VOIES];
    std::vector<double> constantes;  // by table: what its sum starts from
    // Up to this |T| no phase holds so many turns that the quick count of them could be off.
    double limiteT = 0.0;
};

// Several tables evaluated together at one T, each lane summing its tables term by term in
// their own order while the lanes go side by side, with the quick sine and cosine: every value
// and rate has the bits that evaluerSerieRapide gives over the table's terms from its
// constant. The tables are shared out so that the lanes are nearly even: worth it when they
// are many.
class LotSeries {
public:
    explicit LotSeries(std::span<const TableSerie* const> tables);

    std::size_t taille() const { return disposition_.constantes.size(); }
    // S[i] and dS[i]: value and rate of the i-th table at T; each span holds taille() doubles.
    void evaluer(double T, std::span<double> S, std::span<double> dS) const;

private:
    DispositionLot disposition_;
};
