#include <benchmark/benchmark.h>

#include "series/serie.h"
#include "series/tables.h"

namespace {

// One evaluation of every table held, slices in order, at one T: what the body table costs
// in series terms for one instant. The argument is the instruction set, skipped where absent.
void BM_ToutesLesTables(benchmark::State& state)
{
    const JeuInstructions enCours = jeuInstructionsEnCours();
    if (!imposerJeuInstructions(JeuInstructions(state.range(0)))) {
        state.SkipWithError("this processor lacks the instruction set");
        return;
    }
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
    imposerJeuInstructions(enCours);
    state.counters["termes"] = double(termes);
    state.counters["ns_par_terme"] = benchmark::Counter(double(termes) * double(state.iterations()),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ToutesLesTables)
    ->ArgName("jeu")
    ->Arg(int(JeuInstructions::X86_64))
    ->Arg(int(JeuInstructions::AVX2))
    ->Arg(int(JeuInstructions::AVX512))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
