#pragma once
// Timings on each instruction set of the processor, the argument naming it.
#include <benchmark/benchmark.h>

#include "series/serie.h"

// mesurer() with the instruction set of the argument in force, then the one in use put back;
// skipped where the processor lacks it.
template <class F>
void surLeJeu(benchmark::State& state, F mesurer)
{
    const JeuInstructions enCours = jeuInstructionsEnCours();
    if (!imposerJeuInstructions(JeuInstructions(state.range(0)))) {
        state.SkipWithError("this processor lacks the instruction set");
        return;
    }
    mesurer();
    imposerJeuInstructions(enCours);
}

// Registers a benchmark once for each instruction set.
inline void parJeu(benchmark::internal::Benchmark* b)
{
    b->ArgName("jeu");
    for (JeuInstructions jeu : {JeuInstructions::X86_64, JeuInstructions::AVX2, JeuInstructions::AVX512})
        b->Arg(int(jeu));
    b->Unit(benchmark::kMicrosecond);
}
