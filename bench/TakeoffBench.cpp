// The take-off alone (the estimate counted from the plan, without the table)
// of one run of the reference deck with its 3 m arc, at 3200 and 6400 m²,
// square (80 m x 80 m at 6400 m²: twice as wide it would be refused).
#include <benchmark/benchmark.h>

#include "BenchDecks.h"

namespace {

using namespace hollvik_bench;

void Takeoff(benchmark::State& state) {
    auto host = HostWithPlan(state, DeckSketches(DeckOfArea(state.range(0), false, 1.0)) + kEstimation);
    if (!host) return;
    Hollvik& hollvik = *Hollvik::GetInstance();
    for (auto _ : state) {
        if (hollvik.CalcEstimate() != 0) state.SkipWithError("the take-off failed");
    }
    state.counters["rows"] = double(hollvik.m_takeoff.size());
}

}  // namespace

BENCHMARK(Takeoff)->Arg(3200)->Arg(6400)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
