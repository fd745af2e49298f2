#pragma once
#include <cstddef>
#include <span>
#include <vector>

#include "series/tables.h"

// How a lot lays out its terms, read by the evaluation's kernels. With the quick sine and
// cosine the terms of each table run down one lane, tables one after another in a lane, and
// row r holds the r-th term of every lane. With the exact ones, whose dearer terms would leave
// the lanes beside the longest tables idle, the distinct terms of all the tables follow one
// another across the rows, VOIES to a row.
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

    bool exacte = false;
    std::vector<Ligne> lignes;  // as many as the longest lane; shorter lanes padded
    std::vector<Passage> passages[VOIES];     // quick sine and cosine
    std::vector<std::size_t> termes;  // exact: each table's terms, as their places across the rows
    std::vector<std::size_t> debuts;  // exact: where each table starts among them, then the end
    std::vector<double> constantes;  // by table: what its sum starts from
    // Up to this |T| no phase holds so many turns that the quick count of them could be off.
    double limiteT = 0.0;
};

// Which sine and cosine a lot's terms take: evaluerSerie's or evaluerSerieRapide's.
enum class Precision { Exacte, Rapide };

// Several tables evaluated together at one T, each summed term by term in its own order: every
// value and rate has the bits that evaluerSerie, or evaluerSerieRapide, gives over the table's
// terms from its constant. With the quick sine and cosine the lanes each sum their tables side
// by side, shared out so that they are nearly even: worth it when the tables are many. With
// the exact ones the terms are worked side by side, then each table summed.
class LotSeries {
public:
    explicit LotSeries(std::span<const TableSerie* const> tables, Precision precision = Precision::Rapide);

    std::size_t taille() const { return disposition_.constantes.size(); }
    // S[i] and dS[i]: value and rate of the i-th table at T; each span holds taille() doubles.
    void evaluer(double T, std::span<double> S, std::span<double> dS) const;

private:
    DispositionLot disposition_;
};
