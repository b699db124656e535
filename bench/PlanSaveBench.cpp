// Saving a plan as JSON: the plan of one estimation run of the reference deck
// at 800 m² with its arc scaled with it.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "BenchDecks.h"

namespace {

using namespace hollvik_bench;

void SavePlan(benchmark::State& state) {
    auto host = HostWithPlan(state, DeckSketches(DeckOfArea(state.range(0), true)) + kEstimation);
    if (!host) return;
    std::string error;
    const std::string path = host->Home() + "/plan.json";
    for (auto _ : state) {
        if (!host->Host().SavePlan(path, &error)) state.SkipWithError(error.c_str());
    }
    const auto bytes = std::filesystem::file_size(path);
    state.counters["bytes"] = double(bytes);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

}  // namespace

BENCHMARK(SavePlan)->Arg(800)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
