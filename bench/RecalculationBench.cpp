// The recalculation (menu 5) of a plan holding 1, 10 or 50 estimation runs,
// each the 20 m x 10 m reference deck (bench/BenchDecks.h), side by side.
#include <benchmark/benchmark.h>

#include "BenchDecks.h"

namespace {

using namespace hollvik_bench;

void Recalculation(benchmark::State& state) {
    auto host = HostWithPlan(state, RunsScript(int(state.range(0))));
    if (!host) return;
    for (auto _ : state) {
        host->ClearTranscript();
        if (!host->Run("menu 5\n")) state.SkipWithError(host->Error().c_str());
    }
    state.counters["objects"] = host->Count(API_ELEM_OBJECT);
    state.counters["rows"] = double(Hollvik::GetInstance()->m_takeoff.size());
}

}  // namespace

BENCHMARK(Recalculation)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
