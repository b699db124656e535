// The recalculation (menu 5) of a plan holding ten estimation runs, each a
// 20 m x 10 m deck of product line 1 with a 3 m-radius quarter arc in its
// top edge, an opening, a building-body line and fascia boards.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "Hollvik/Hollvik.h"
#include "Hollvik/ModuleEntry.h"
#include "support/TestHost.h"

namespace {

constexpr int kRuns = 10;
// The decks stand side by side, apart.
constexpr double kDeckSpacing = 25.0;

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One estimation run of a deck whose left edge is at x.
std::string DeckRun(double x) {
    auto at = [x](double dx) { return std::to_string(x + dx); };
    const std::string arc = " 10 arc 1.5707963267948966 ";
    const std::string top = at(20) + " 10 " + at(12.121320343559642) + arc + at(7.878679656440358) + " 10 ";
    return "menu 1\n"
           "draw polyline " +
           at(0) + " 0 " + at(20) + " 0 " + top + at(0) +
           " 10 close\n"
           "menu 2\n"
           "draw polyline " +
           at(0) + " 10 " + at(0) +
           " 0\n"
           "menu 3\n"
           "draw polyline " +
           at(0) + " 0 " + at(20) + " 0 " + top + at(0) +
           " 10\n"
           "draw hatch pens 8 8 14 " +
           at(8) + " 4 " + at(10) + " 4 " + at(10) + " 6 " + at(8) +
           " 6\n"
           "menu 4\n"
           "dialog 32600\n"
           "  ok\n";
}

void BM_RecalculateTenRuns(benchmark::State& state) {
    hollvik_test::TestHost host;
    host.WriteHomeFile("Add-Ons/hollvik_master.csv",
                       ReadBytes(PLANHOST_SOURCE_DIR "/examples/home/Add-Ons/hollvik_master.csv"));
    if (!host.SetupErrors().empty() || !host.Attach(GetExportedFuncAddrs, SetImportedFuncAddrs)) {
        state.SkipWithError("the host cannot load the add-on");
        return;
    }
    for (int run = 0; run < kRuns; ++run) {
        if (!host.Run(DeckRun(run * kDeckSpacing))) {
            state.SkipWithError(host.Error().c_str());
            return;
        }
    }
    if (host.TranscriptHas("result: -1") || host.Objects("Hollvik拾出").size() != 1) {
        state.SkipWithError("an estimation run was refused");
        return;
    }

    for (auto _ : state) {
        host.ClearTranscript();
        if (!host.Run("menu 5\n")) state.SkipWithError(host.Error().c_str());
    }
    state.counters["objects"] = host.Count(API_ELEM_OBJECT);
    state.counters["lines"] = host.Count(API_ELEM_LINE);
    state.counters["rows"] = double(Hollvik::GetInstance()->m_takeoff.size());
}

BENCHMARK(BM_RecalculateTenRuns)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
