#pragma once
#include <span>

#include "series/serie.h"

using OperationSerie = void (*)(double T, double& S, double& dS);

// A series table as built: what its slice operations evaluate, for callers that go over
// every table at once (checks, timings).
struct TableSerie {
    const char* nom;                             // "serieTerreX0"
    bool aConstante;                             // false only for a table without a zero-frequency term
    double termeConstant;                        // starts the sum; 0 when there is none
    std::span<const TermeSerie> termes;          // periodic terms, in evaluation order
    std::span<const int> tranches;               // terms per slice, in evaluation order
    std::span<const OperationSerie> operations;  // one per slice, in evaluation order
    std::span<const char* const> nomsOperations; // their names, same order
};

// Every table held, body by body (Earth, barycentre, Mercury … Neptune), then X, Y, Z and
// the powers in increasing order.
std::span<const TableSerie* const> tablesSeries();
