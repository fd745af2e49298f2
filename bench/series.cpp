#include <benchmark/benchmark.h>

#include "bench/jeux.h"
#include "series/lot.h"
#include "series/tables.h"

#include <vector>

namespace {

// Times evaluer(T) on the instruction set of the argument and counts the nanoseconds per term
// of every table held.
template <class F>
void evaluerSurLeJeu(benchmark::State& state, F evaluer)
{
    surLeJeu(state, [&] {
        const double T = 0.2615;
        for (auto _ : state)
            evaluer(T);
    });
    std::size_t termes = 0;
    for (const TableSerie* table : tablesSeries())
        termes += table->termes.size();
    state.counters["termes"] = double(termes);
    state.counters["ns_par_terme"] = benchmark::Counter(double(termes) * double(state.iterations()),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// One evaluation of every table held, slices in order, at one T: what a single body's series
// cost, table after table.
void BM_ToutesLesTables(benchmark::State& state)
{
    evaluerSurLeJeu(state, [](double T) {
        double total = 0.0;
        for (const TableSerie* table : tablesSeries()) {
            double S, dS;
            for (OperationSerie operation : table->operations)
                operation(T, S, dS);
            total += S + dS;
        }
        benchmark::DoNotOptimize(total);
    });
}
BENCHMARK(BM_ToutesLesTables)->Apply(parJeu);

// The same tables as one lot, with the quick sine and cosine that the planets' tables take.
template <Precision P>
void BM_LotDeToutesLesTables(benchmark::State& state)
{
    const LotSeries lot(tablesSeries(), P);
    std::vector<double> S(lot.taille()), dS(lot.taille());
    evaluerSurLeJeu(state, [&](double T) {
        lot.evaluer(T, S, dS);
        benchmark::DoNotOptimize(S.data());
        benchmark::DoNotOptimize(dS.data());
    });
}
BENCHMARK(BM_LotDeToutesLesTables<Precision::Rapide>)->Apply(parJeu);
// With the exact ones, those of the Earth's and the barycentre's tables.
BENCHMARK(BM_LotDeToutesLesTables<Precision::Exacte>)->Apply(parJeu);

}  // namespace
