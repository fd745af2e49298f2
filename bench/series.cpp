#include <benchmark/benchmark.h>

#include "series/tables.h"

// One evaluation of every table held, slices in order, at one T: what the body table costs
// in series terms for one instant.
static void BM_ToutesLesTables(benchmark::State& state)
{
    const double T = 0.2615;
    std::size_t termes = 0;
    for (const TableSerie* table : tablesSeries())
        termes += table->termes.size();
    for (auto _ : state) {
        double total = 0.0;
        for (const TableSerie* table : tablesSeries()) {
            double S, dS;
            for (OperationSerie operation : table->operations)
                operation(T, S, dS);
            total += S + dS;
        }
        benchmark::DoNotOptimize(total);
    }
    state.counters["termes"] = double(termes);
    state.counters["ns_par_terme"] = benchmark::Counter(double(termes) * double(state.iterations()),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ToutesLesTables)->Unit(benchmark::kMicrosecond);
