// The states of the Sun's planets and the Moon at one instant, ours from the full series beside
// ERFA's own routines for the same bodies (its Earth, its planets, its Moon), in the same run:
// the ratio, not a time, is what to read.
#include <erfa.h>

#include <benchmark/benchmark.h>

#include <chrono>

#include "ephemeris/etats.h"

namespace {

constexpr int PLANETES[] = {2, 3, 4, 5, 6, 8, 9};  // body numbers, the Earth apart

void etatsDesCorps(double jj)
{
    const VecteurEtat terre = etatTerre(jj);
    benchmark::DoNotOptimize(terre);
    for (int n : PLANETES)
        benchmark::DoNotOptimize(etatHeliocentrique(jj, n));
    benchmark::DoNotOptimize(etatLune(jj, terre));
}

void etatsErfa(double jj)
{
    double pvh[2][3], pvb[2][3], pv[2][3];
    benchmark::DoNotOptimize(eraEpv00(jj, 0.0, pvh, pvb));
    for (int np : {1, 2, 4, 5, 6, 7, 8})  // ERFA's numbers: Mercury … Neptune, the Earth apart
        benchmark::DoNotOptimize(eraPlan94(jj, 0.0, np, pv));
    eraMoon98(jj, 0.0, pv);
    benchmark::DoNotOptimize(pv);
}

void BM_EtatsDesCorps(benchmark::State& state)
{
    double jj = 2461041.5;
    for (auto _ : state)
        etatsDesCorps(jj += 1e-3);
}
BENCHMARK(BM_EtatsDesCorps)->Unit(benchmark::kMicrosecond);

// Ours for the same bodies as the body table takes them, all at once.
void BM_EtatsDesCorpsEnsemble(benchmark::State& state)
{
    double jj = 2461041.5;
    for (auto _ : state) {
        const EtatsHeliocentriques etats = etatsHeliocentriques(jj += 1e-3);
        benchmark::DoNotOptimize(etats);
        benchmark::DoNotOptimize(etatLune(etats.barycentre, etats.terre));
    }
}
BENCHMARK(BM_EtatsDesCorpsEnsemble)->Unit(benchmark::kMicrosecond);

void BM_EtatsErfa(benchmark::State& state)
{
    double jj = 2461041.5;
    for (auto _ : state)
        etatsErfa(jj += 1e-3);
}
BENCHMARK(BM_EtatsErfa)->Unit(benchmark::kMicrosecond);

// Both in each iteration, timed apart: the ratio holds even when the machine's load changes.
void BM_RapportAErfa(benchmark::State& state)
{
    using Horloge = std::chrono::steady_clock;
    double jj = 2461041.5;
    std::chrono::duration<double, std::micro> nous{}, erfa{};
    for (auto _ : state) {
        jj += 1e-3;
        const auto t0 = Horloge::now();
        etatsDesCorps(jj);
        const auto t1 = Horloge::now();
        etatsErfa(jj);
        const auto t2 = Horloge::now();
        nous += t1 - t0;
        erfa += t2 - t1;
    }
    const double n = double(state.iterations());
    state.counters["nous_us"] = nous.count() / n;
    state.counters["erfa_us"] = erfa.count() / n;
    state.counters["rapport"] = nous.count() / erfa.count();
}
BENCHMARK(BM_RapportAErfa)->Unit(benchmark::kMicrosecond);

}  // namespace
