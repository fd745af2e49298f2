#pragma once
#include <string_view>

#include "series/tables.h"

// Lookups over every table held, for tests that name a table or a slice as text.
const TableSerie* tableNommee(std::string_view nom);
OperationSerie operationNommee(std::string_view nom);

struct Somme {
    double S;
    double dS;
};

// Runs the operations named in `noms` (blank-separated; a table name stands for all its
// slices in order) on one value and one rate that start at (S, dS).
Somme evaluerNoms(std::string_view noms, double T, double S = 0.0, double dS = 0.0);

// One unit of the last printed digit of a number text: 1e-11 for "-1.01168626700",
// 1e-14 for "9.561636123e-7".
double uniteDernierChiffre(std::string_view texte);
