#pragma once
#include <span>

// One periodic term of a series table, as held: amplitude A (AU, per millennium^k for a
// table of power k), phase B at J2000 (rad), frequency C (rad per Julian millennium) and the
// rate coefficient K = A × C, held so that it is never formed at run time.
struct TermeSerie {
    double A;
    double B;
    double C;
    double K;
};

// Adds the terms, in order, to S and dS at T (Julian millennia from J2000). dS is the
// derivative of S with respect to T.
void evaluerSerie(std::span<const TermeSerie> termes, double T, double& S, double& dS);
