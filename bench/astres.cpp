// The body table for one instant and one observer, as the sky view asks for it.
#include "bench/jeux.h"
#include "ephemeris/astres.h"

#include <benchmark/benchmark.h>

namespace {

void tableEtHauteurs(benchmark::State& state)
{
    // Star entries left empty cost the same as catalogue stars: every one is computed.
    double jj = 2461041.5;
    const TypePosition observateur{47.5, 3.0};
    for (auto _ : state) {
        jj += 1e-3;  // a redraw after the clock moved
        calculerTousLesAstres(jj);
        calculerHauteursAzimuts(observateur);
        benchmark::DoNotOptimize(astres()[ASTRE_LUNE].hauteur);
    }
}

// On the widest instruction set of the processor.
void BM_TableEtHauteurs(benchmark::State& state)
{
    tableEtHauteurs(state);
}
BENCHMARK(BM_TableEtHauteurs)->Unit(benchmark::kMicrosecond);

void BM_TableEtHauteursParJeu(benchmark::State& state)
{
    surLeJeu(state, [&] { tableEtHauteurs(state); });
}
BENCHMARK(BM_TableEtHauteursParJeu)->Apply(parJeu);

void BM_UnAstre(benchmark::State& state)
{
    const int numero = static_cast<int>(state.range(0));
    double jj = 2461041.5;
    for (auto _ : state) {
        jj += 1e-3;  // another day each time, so nothing is skipped
        calculerAstre(jj, numero);
        benchmark::DoNotOptimize(astres()[numero].declinaison);
    }
}
BENCHMARK(BM_UnAstre)->Arg(ASTRE_SOLEIL)->Arg(ASTRE_LUNE)->Arg(ASTRE_MARS)->Arg(67)->Unit(benchmark::kMicrosecond);

// A list of nineteen star sights taken at one instant, as the fix reads them back.
void BM_DixNeufEtoiles(benchmark::State& state)
{
    double jj = 2461041.5;
    for (auto _ : state) {
        jj += 1e-3;
        for (int n = PREMIERE_ETOILE; n < PREMIERE_ETOILE + 19; ++n)
            calculerAstre(jj, n);
        benchmark::DoNotOptimize(astres()[PREMIERE_ETOILE].declinaison);
    }
}
BENCHMARK(BM_DixNeufEtoiles)->Unit(benchmark::kMicrosecond);

}  // namespace
