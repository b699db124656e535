// The whole estimation command (menu 4: the settings dialog, sketch reading,
// layout, drawing, sketch removal, take-off and the placed table) in the
// in-process host, on one deck in a fresh plan each time.
//
//   EstimationFixedArc/AREA    the reference deck at AREA m², its arc 3 m
//   EstimationGrowingArc/AREA  the same with the arc scaled with the deck
//   EstimationArcChords/N      the 20 m x 10 m deck, its quarter arc of N chords
#include <benchmark/benchmark.h>

#include "BenchDecks.h"

namespace {

using namespace hollvik_bench;

void TimeEstimation(benchmark::State& state, const ReferenceDeck& deck) {
    const std::string sketches = DeckSketches(deck);
    std::string error;
    int32_t objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<hollvik_test::TestHost> host = StartHost(&error);
        if (!host || !host->Run(sketches)) {
            state.SkipWithError(host ? host->Error().c_str() : error.c_str());
            break;
        }
        state.ResumeTiming();

        const bool ran = RanCleanly(*host, kEstimation, &error);

        state.PauseTiming();
        if (!ran) {
            state.SkipWithError(error.c_str());
            break;
        }
        objects = host->Count(API_ELEM_OBJECT);
        host.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = objects;
}

void EstimationFixedArc(benchmark::State& state) { TimeEstimation(state, DeckOfArea(state.range(0), false)); }

void EstimationGrowingArc(benchmark::State& state) { TimeEstimation(state, DeckOfArea(state.range(0), true)); }

void EstimationArcChords(benchmark::State& state) {
    ReferenceDeck deck;
    deck.arc_radius = RadiusOfChords(int(state.range(0)));
    TimeEstimation(state, deck);
}

}  // namespace

BENCHMARK(EstimationFixedArc)->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Arg(1600)->Unit(benchmark::kMillisecond);
BENCHMARK(EstimationGrowingArc)->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Arg(1600)->Unit(benchmark::kMillisecond);
BENCHMARK(EstimationArcChords)->Arg(0)->Arg(157)->Arg(314)->Arg(628)->Arg(1257)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
