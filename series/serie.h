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

// The same sum with a quicker sine and cosine (but next to a whole turn, where both are the
// same): for tables whose last bit does not carry, in a little over half the time. Where
// evaluerSerie's are correctly rounded, the quick ones lie within 1.8 units in the last place,
// and within 1e-27 next to their zeros, where they fall below 2^-38. The value and rate then
// lie within two units in the last place of the sum of the amplitudes (of the rate
// coefficients) of evaluerSerie's. Each term takes the same sine and cosine whichever terms
// lie beside it, so a table gives the same bits here and in a lot.
void evaluerSerieRapide(std::span<const TermeSerie> termes, double T, double& S, double& dS);

// The sine and cosine that the evaluation uses, for each phase, with the same bits on every
// x86-64 processor whatever its instruction set (any finite phase; NaN stays NaN). From -6.29
// to 6.29 rad, where the reduced phases lie, each is the correctly rounded value unless the
// exact one lies within about 5e-5 of a unit in the last place of a tie; further out, up to
// 4e6 rad, within a few units in the last place; beyond, NaN. The three spans have the same
// size.
void sinusCosinus(std::span<const double> phases, std::span<double> sinus, std::span<double> cosinus);

// The arctangent of each value, within one unit in the last place, with the same bits on
// every x86-64 processor (NaN stays NaN). Both spans have the same size.
void arcTangente(std::span<const double> valeurs, std::span<double> resultats);

// For the sky's computations, on vectors with the same bits as one value at a time: the sines
// and cosines of angles in degrees, turned into radians as the program does (× π / 180, π
// being the program's), the program's arccosine (arcCos of ephemeris/textes.h: the argument
// clamped to [-1, 1], 0 or π at ±1, atan(-x / √(1 - x²)) + π/2 elsewhere) and its
// two-argument arctangent (arcTan2 of ephemeris/vecteurs.h).
void sinusCosinusDegres(std::span<const double> degres, std::span<double> sinus, std::span<double> cosinus);
void arcCosinus(std::span<const double> valeurs, std::span<double> resultats);
void arcTangente2(std::span<const double> y, std::span<const double> x, std::span<double> resultats);

// The instruction sets the evaluation runs on. Each does the same operations in the same
// order, so each gives the same bits; the widest the processor has is taken at start.
enum class JeuInstructions { X86_64, AVX2, AVX512 };

bool jeuInstructionsDisponible(JeuInstructions jeu);
JeuInstructions jeuInstructionsEnCours();
// Tests and timings only: every later evaluation runs on that set. False, and nothing
// changes, when the processor lacks it.
bool imposerJeuInstructions(JeuInstructions jeu);
