// The estimation's deck pipeline on a typical large deck: sketch reading,
// the seven layout stages and the drawing, through the in-process host.
//
// The deck: 20 m x 10 m on product line 1, the house along the south side,
// fascia boards on the other sides, a quarter arc of 3 m radius bulging out
// of the north side and a 1.2 m square opening; run at half, the same and
// double area (lengths scaled by the square root of the area factor).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "Hollvik/DeckSettings.h"
#include "Hollvik/Hollvik.h"
#include "Hollvik/ModuleState.h"
#include "Hollvik/ProductTables.h"
#include "support/TestHost.h"

namespace {

constexpr double kWidth = 20.0;
constexpr double kDepth = 10.0;
constexpr double kArcRadius = 3.0;
constexpr double kOpeningSide = 1.2;

std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7f", v);
    return text;
}

// The sketches of the deck with its lengths scaled by s.
std::string DeckSketches(double s) {
    const double w = kWidth * s;
    const double d = kDepth * s;
    const double half_chord = kArcRadius * s / std::sqrt(2.0);
    const std::string north = Number(w) + " " + Number(d) + "  " + Number(w / 2 + half_chord) + " " +
                              Number(d) + " arc 1.5707963267948966 " + Number(w / 2 - half_chord) + " " +
                              Number(d) + "  0 " + Number(d);
    const double ox = 0.3 * w;
    const double oy = 0.3 * d;
    const double os = kOpeningSide * s;
    return "draw polyline pen 4  0 0  " + Number(w) + " 0  " + north + "  close\n" +
           "draw polyline pen 1  0 0  " + Number(w) + " 0\n" + "draw polyline pen 2  " + Number(w) + " 0  " +
           north + "  0 0\n" + "draw hatch pens 8 8 14  " + Number(ox) + " " + Number(oy) + "  " +
           Number(ox + os) + " " + Number(oy) + "  " + Number(ox + os) + " " + Number(oy + os) + "  " +
           Number(ox) + " " + Number(oy + os) + "\n";
}

// The settings as the deck dialog leaves them by default.
DeckSet DialogDefaults() {
    DeckSet set;
    set.line_spec = &g_line_specs[0];
    set.board_spec = &g_board_specs[0];
    set.panel_spec = &g_panel_specs[0];
    set.joist_spec = &g_joist_specs[set.joist_type - 1];
    set.pillar_spec = FindPillarSpecs(10 + set.joist_type);
    return set;
}

// Sketch reading through the drawing of every deck, as the estimation runs it.
int RunPipeline(Hollvik& hollvik) {
    int result = hollvik.ReadDeckOutlines();
    if (result != 0) return result;
    for (DeckArea& deck : hollvik.m_decks) {
        result = hollvik.LayoutDeck(deck);
        if (result == 0) result = hollvik.DrawDeck(deck);
        if (result != 0) return result;
    }
    return 0;
}

void EstimationPipeline(benchmark::State& state) {
    const double area_factor = static_cast<double>(state.range(0)) / 100.0;
    const double scale = std::sqrt(area_factor);
    const std::string sketches = DeckSketches(scale);
    g_deckset = DialogDefaults();
    g_deckset_history.assign(1, g_deckset);
    Hollvik& hollvik = *Hollvik::GetInstance();

    int32_t objects = 0;
    int32_t lines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto host = std::make_unique<hollvik_test::TestHost>();
        host->Connect();
        if (!host->Run(sketches)) {
            state.SkipWithError(host->Error().c_str());
            break;
        }
        state.ResumeTiming();

        const int result = RunPipeline(hollvik);

        state.PauseTiming();
        if (result != 0) {
            state.SkipWithError("the pipeline stopped");
            break;
        }
        objects = host->Count(API_ELEM_OBJECT);
        lines = host->Count(API_ELEM_LINE);
        host.reset();
        state.ResumeTiming();
    }
    state.counters["area_m2"] = kWidth * kDepth * area_factor;
    state.counters["objects"] = objects;
    state.counters["lines"] = lines;
}

}  // namespace

// Area in per cent of the 20 m x 10 m deck.
BENCHMARK(EstimationPipeline)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
