#include "series/serie.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "series/constantes.h"
#include "series/lot.h"

// The evaluation runs on vectors of W terms, W being the width of the processor's registers,
// but each lane does exactly the operations of one term taken alone, in the same order, with
// no fused multiply-add: the bits do not depend on W. The sums take the terms in the table's
// order, as a plain loop would: scalar for one table, and in a lot, where each lane holds
// tables of its own, lane by lane.

namespace {

#include "series/exact.h"

// ---------------------------------------------------------------------------------------
// The table of sines and cosines at the N + 1 points k PAS, k = 0 … N, worked out by the
// compiler in double-double arithmetic.

constexpr int N = 256;
// The step, 2π / N rounded to 37 bits so that k PAS is exact for |k| < 2^16.
constexpr double PAS = 0x1.921fb5444p-6;

// Each value as a head of 26 bits, whose products with 26 bits are exact, and the rest.
struct Ligne {
    double sinTete, sinReste, cosTete, cosReste;
};

struct DD {
    double h, l;
};

constexpr DD normaliser(double s, double e)
{
    const double h = s + e;
    return {h, e - (h - s)};
}

constexpr DD plus(DD a, DD b)
{
    double s = 0, e = 0;
    deuxSommes(a.h, b.h, s, e);
    return normaliser(s, e + (a.l + b.l));
}

constexpr DD fois(DD a, DD b)
{
    double a1 = 0, a2 = 0, b1 = 0, b2 = 0, p = 0, e = 0;
    scinder(a.h, a1, a2);
    scinder(b.h, b1, b2);
    produitExact(a.h, a1, a2, b1, b2, b.h, p, e);
    return normaliser(p, e + (a.h * b.l + a.l * b.h));
}

constexpr DD divisePar(DD a, double b)
{
    const double q1 = a.h / b;
    const DD reste = plus(a, fois({-q1, 0}, {b, 0}));
    return normaliser(q1, reste.h / b);
}

constexpr DD oppose(DD a) { return {-a.h, -a.l}; }

// Taylor series for |y| ≤ π/4: 16 terms leave less than 1e-36.
constexpr DD sinDD(DD y)
{
    const DD y2 = fois(y, y);
    DD terme = y, somme = y;
    for (int k = 1; k < 16; ++k) {
        terme = divisePar(fois(terme, y2), double((2 * k) * (2 * k + 1)));
        somme = plus(somme, k % 2 ? oppose(terme) : terme);
    }
    return somme;
}

constexpr DD cosDD(DD y)
{
    const DD y2 = fois(y, y);
    DD terme{1, 0}, somme{1, 0};
    for (int k = 1; k < 16; ++k) {
        terme = divisePar(fois(terme, y2), double((2 * k - 1) * (2 * k)));
        somme = plus(somme, k % 2 ? oppose(terme) : terme);
    }
    return somme;
}

struct SinusCosinusDD {
    DD s, c;
};

// Sine and cosine of a double a in [0, 2π].
constexpr SinusCosinusDD auPoint(double a)
{
    // π/2 in three parts: the points next to a quarter turn keep their tiny sine or cosine.
    const double demiPi[] = {0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54, -0x1.f1976b7ed8fbcp-110};
    // Brought within π/4 by quarter turns, then the series.
    const int quarts = int(a / demiPi[0] + 0.5);
    DD y{a, 0};
    for (double partie : demiPi)
        y = plus(y, oppose(fois({partie, 0}, {double(quarts), 0})));
    DD s = sinDD(y), c = cosDD(y);
    for (int q = 0; q < quarts; ++q) {
        const DD t = s;
        s = c;
        c = oppose(t);
    }
    return {s, c};
}

constexpr std::array<Ligne, N + 1> construireTable()
{
    std::array<Ligne, N + 1> table{};
    for (int k = 0; k <= N; ++k) {
        const SinusCosinusDD p = auPoint(k * PAS);  // k PAS is exact
        double sTete = 0, sReste = 0, cTete = 0, cReste = 0;
        scinder(p.s.h, sTete, sReste);
        scinder(p.c.h, cTete, cReste);
        table[k] = {sTete, sReste + p.s.l, cTete, cReste + p.c.l};
    }
    return table;
}

alignas(64) constexpr std::array<Ligne, N + 1> tableSinusCosinus = construireTable();

// The quick sine and cosine take their own table, of the values rounded to doubles at four
// times as many points: the series of the rest are shorter.
constexpr int N_RAPIDE = 4 * N;
constexpr double PAS_RAPIDE = PAS / 4;

struct Point {
    double sinus, cosinus;
};

constexpr std::array<Point, N_RAPIDE + 1> construirePoints()
{
    std::array<Point, N_RAPIDE + 1> points{};
    for (int k = 0; k <= N_RAPIDE; ++k) {
        const SinusCosinusDD p = auPoint(k * PAS_RAPIDE);
        points[k] = {p.s.h, p.c.h};
    }
    return points;
}

alignas(64) constexpr std::array<Point, N_RAPIDE + 1> pointsSinusCosinus = construirePoints();

// Both, column by column, for the instruction sets that gather.
struct Colonnes {
    double sinTete[N + 1], sinReste[N + 1], cosTete[N + 1], cosReste[N + 1];
    double sinus[N_RAPIDE + 1], cosinus[N_RAPIDE + 1];
};

constexpr Colonnes enColonnes()
{
    Colonnes c{};
    for (int k = 0; k <= N; ++k) {
        c.sinTete[k] = tableSinusCosinus[k].sinTete;
        c.sinReste[k] = tableSinusCosinus[k].sinReste;
        c.cosTete[k] = tableSinusCosinus[k].cosTete;
        c.cosReste[k] = tableSinusCosinus[k].cosReste;
    }
    for (int k = 0; k <= N_RAPIDE; ++k) {
        c.sinus[k] = pointsSinusCosinus[k].sinus;
        c.cosinus[k] = pointsSinusCosinus[k].cosinus;
    }
    return c;
}

alignas(64) constexpr Colonnes colonnesSinusCosinus = enColonnes();

constexpr double UN_SUR_PAS = 1 / PAS;
constexpr double UN_SUR_PAS_RAPIDE = 1 / PAS_RAPIDE;
constexpr double ARRONDI = 0x1.8p52;  // added and taken off, leaves the nearest integer
constexpr double HAUT = 6.29;  // the phases that lines 0 to N cover, from -0.01
// The true 2π in three parts, the first two of 33 bits: m times them is exact up to LIMITE.
constexpr double LIMITE = 4e6;
constexpr double UN_SUR_2PI = 0x1.45f306dc9c883p-3;
constexpr double DEUX_PI_1 = 0x1.921fb544p+2;
constexpr double DEUX_PI_2 = 0x1.0b4611a6p-32;
constexpr double DEUX_PI_3 = 0x1.3198a2e037073p-67;
constexpr double TOUR = 2 * PI;      // the program's turn
constexpr double UN_SUR_TOUR = 1 / TOUR;
// Below QUOTIENT_MAXIMAL turns, the phase less n turns, x = φ − TOUR n, is off by less than
// 2^-29 rad. When x then lies MARGE_TOUR inside the turn, φ / TOUR lies more than 2^-21 from a
// whole number, and its rounded quotient, within 2^-33 of it, has n for whole part.
constexpr double QUOTIENT_MAXIMAL = 0x1p20;
constexpr double MARGE_TOUR = 0x1p-18;

// One kernel per instruction set, each compiled for its own.
namespace x86_64 {
#define LARGEUR 2
#define REGISTRES 4
#include "series/noyau.h"
#undef REGISTRES
#undef LARGEUR
} // namespace x86_64

#if defined(__x86_64__)
// Clang takes a target for a region through its own pragma (the sanitizer build).
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif
namespace avx2 {
#define LARGEUR 4
#define REGISTRES 2
#include "series/noyau.h"
#undef REGISTRES
#undef LARGEUR
} // namespace avx2
#if defined(__clang__)
#pragma clang attribute pop
#pragma clang attribute push(__attribute__((target("avx512f"))), apply_to = function)
#else
#pragma GCC pop_options
#pragma GCC push_options
#pragma GCC target("avx512f")
#endif
namespace avx512 {
#define LARGEUR 8
#define REGISTRES 2
#include "series/noyau.h"
#undef REGISTRES
#undef LARGEUR
} // namespace avx512
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
#endif

// ---------------------------------------------------------------------------------------
// One pair of entries per instruction set, the widest the processor has taken at start.

using Evaluation = void (*)(const TermeSerie*, std::size_t, double, double&, double&);
using SinusCosinus = void (*)(const double*, std::size_t, double*, double*);
using EvaluationLot = void (*)(const DispositionLot&, double, double*, double*);
using ValeursEnFile = void (*)(const DispositionLot&, double, double*, double*);
using ArcTangente = void (*)(const double*, std::size_t, double*);
using ArcCosinus = void (*)(const double*, std::size_t, double*);
using ArcTangente2 = void (*)(const double*, const double*, std::size_t, double*);

struct Chemin {
    Evaluation evaluer, evaluerRapide;
    SinusCosinus sinusCosinus, sinusCosinusDegres;
    EvaluationLot evaluerLot;
    ValeursEnFile valeursEnFile;
    ArcTangente arcTangente;
    ArcCosinus arcCosinus;
    ArcTangente2 arcTangente2;
};

Chemin cheminDe(JeuInstructions jeu)
{
    switch (jeu) {
#if defined(__x86_64__)
    case JeuInstructions::AVX512: return {avx512::evaluer<false>, avx512::evaluer<true>, avx512::sinusCosinus, avx512::sinusCosinusDegres, avx512::evaluerLot, avx512::valeursEnFile, avx512::arcTangente, avx512::arcCosinus, avx512::arcTangente2};
    case JeuInstructions::AVX2: return {avx2::evaluer<false>, avx2::evaluer<true>, avx2::sinusCosinus, avx2::sinusCosinusDegres, avx2::evaluerLot, avx2::valeursEnFile, avx2::arcTangente, avx2::arcCosinus, avx2::arcTangente2};
#endif
    default: return {x86_64::evaluer<false>, x86_64::evaluer<true>, x86_64::sinusCosinus, x86_64::sinusCosinusDegres, x86_64::evaluerLot, x86_64::valeursEnFile, x86_64::arcTangente, x86_64::arcCosinus, x86_64::arcTangente2};
    }
}

struct Choix {
    JeuInstructions jeu;
    Chemin chemin;
};

Choix& choix()
{
    static Choix c = [] {
        for (JeuInstructions jeu : {JeuInstructions::AVX512, JeuInstructions::AVX2})
            if (jeuInstructionsDisponible(jeu))
                return Choix{jeu, cheminDe(jeu)};
        return Choix{JeuInstructions::X86_64, cheminDe(JeuInstructions::X86_64)};
    }();
    return c;
}

} // namespace

void evaluerSerie(std::span<const TermeSerie> termes, double T, double& S, double& dS)
{
    choix().chemin.evaluer(termes.data(), termes.size(), T, S, dS);
}

void evaluerSerieRapide(std::span<const TermeSerie> termes, double T, double& S, double& dS)
{
    choix().chemin.evaluerRapide(termes.data(), termes.size(), T, S, dS);
}

void LotSeries::evaluer(double T, std::span<double> S, std::span<double> dS) const
{
    const DispositionLot& d = disposition_;
    if (!d.exacte) {
        choix().chemin.evaluerLot(d, T, S.data(), dS.data());
        return;
    }
    // Every term's value and rate, then each table's sums in its order.
    thread_local std::vector<double> valeurs, taux;
    valeurs.resize(d.lignes.size() * DispositionLot::VOIES);
    taux.resize(valeurs.size());
    choix().chemin.valeursEnFile(d, T, valeurs.data(), taux.data());
    for (std::size_t t = 0; t < d.constantes.size(); ++t) {
        double s = d.constantes[t], ds = 0.0;
        for (std::size_t i = d.debuts[t]; i < d.debuts[t + 1]; ++i) {
            s = s + valeurs[d.termes[i]];
            ds = ds - taux[d.termes[i]];
        }
        S[t] = s;
        dS[t] = ds;
    }
}

void sinusCosinus(std::span<const double> phases, std::span<double> sinus, std::span<double> cosinus)
{
    choix().chemin.sinusCosinus(phases.data(), phases.size(), sinus.data(), cosinus.data());
}

void arcTangente(std::span<const double> valeurs, std::span<double> resultats)
{
    choix().chemin.arcTangente(valeurs.data(), valeurs.size(), resultats.data());
}

void sinusCosinusDegres(std::span<const double> degres, std::span<double> sinus, std::span<double> cosinus)
{
    choix().chemin.sinusCosinusDegres(degres.data(), degres.size(), sinus.data(), cosinus.data());
}

void arcCosinus(std::span<const double> valeurs, std::span<double> resultats)
{
    choix().chemin.arcCosinus(valeurs.data(), valeurs.size(), resultats.data());
}

void arcTangente2(std::span<const double> y, std::span<const double> x, std::span<double> resultats)
{
    choix().chemin.arcTangente2(y.data(), x.data(), y.size(), resultats.data());
}

bool jeuInstructionsDisponible(JeuInstructions jeu)
{
#if defined(__x86_64__)
    __builtin_cpu_init();
    switch (jeu) {
    case JeuInstructions::AVX512: return __builtin_cpu_supports("avx512f");
    case JeuInstructions::AVX2: return __builtin_cpu_supports("avx2");
    case JeuInstructions::X86_64: return true;
    }
    return false;
#else
    return jeu == JeuInstructions::X86_64;
#endif
}

JeuInstructions jeuInstructionsEnCours()
{
    return choix().jeu;
}

bool imposerJeuInstructions(JeuInstructions jeu)
{
    if (!jeuInstructionsDisponible(jeu))
        return false;
    choix() = {jeu, cheminDe(jeu)};
    return true;
}
