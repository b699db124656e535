// The decks and plans the benchmarks time, as planhost script text, and the
// in-process host they run in. Header only: every .cpp of bench/ is a program
// of its own.
//
// The reference deck is a line-1 deck of width x depth with the house along
// its south side (a building-body line), fascia boards on the other sides, a
// quarter arc bulging out of the middle of its north side and a square
// opening at 30 % of its width and depth.
#pragma once

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "Hollvik/Hollvik.h"
#include "Hollvik/ModuleEntry.h"
#include "Hollvik/ModuleState.h"
#include "support/TestHost.h"

namespace hollvik_bench {

struct ReferenceDeck {
    double width = 20.0;
    double depth = 10.0;
    double arc_radius = 3.0;  // 0: a straight north side
    double opening_side = 1.2;
    double x = 0.0;           // the south-west corner
};

// The 20 m x 10 m deck scaled to an area in square metres, its arc either
// kept at 3 m or scaled with it. A width-to-depth ratio other than 2 keeps
// the largest decks within the 100 m a deck may measure.
inline ReferenceDeck DeckOfArea(double area_m2, bool arc_grows, double width_to_depth = 2.0) {
    const double s = std::sqrt(area_m2 / 200.0);
    ReferenceDeck deck;
    deck.width = std::sqrt(area_m2 * width_to_depth);
    deck.depth = std::sqrt(area_m2 / width_to_depth);
    deck.opening_side *= s;
    if (arc_grows) deck.arc_radius *= s;
    return deck;
}

// A quarter arc is cut into chords of about 1 cm: 157 chords a metre of radius.
inline double RadiusOfChords(int chords) { return chords / (M_PI / 2.0) * 0.01; }

inline std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9f", v);
    return text;
}

// The north side from its east end to its west end.
inline std::string NorthSide(const ReferenceDeck& deck) {
    const double w = deck.width, d = deck.depth, x = deck.x;
    std::string side = Number(x + w) + " " + Number(d) + "  ";
    if (deck.arc_radius > 0.0) {
        const double half_chord = deck.arc_radius / std::sqrt(2.0);
        side += Number(x + w / 2 + half_chord) + " " + Number(d) + " arc 1.5707963267948966 " +
                Number(x + w / 2 - half_chord) + " " + Number(d) + "  ";
    }
    return side + Number(x) + " " + Number(d);
}

// The four sketches of the deck, drawn with the sketch tools (menu 1 to 3),
// after which the estimation is offered.
inline std::string DeckSketches(const ReferenceDeck& deck) {
    const double w = deck.width, d = deck.depth, x = deck.x;
    const double ox = x + 0.3 * w, oy = 0.3 * d, os = deck.opening_side;
    const std::string south_west = Number(x) + " 0  ";
    const std::string south_east = Number(x + w) + " 0  ";
    return "menu 1\ndraw polyline pen 4  " + south_west + south_east + NorthSide(deck) + "  close\n" +
           "menu 2\ndraw polyline pen 1  " + south_west + south_east + "\n" +
           "menu 3\ndraw polyline pen 2  " + south_east + NorthSide(deck) + "  " + south_west + "\n" +
           "draw hatch pens 8 8 14  " + Number(ox) + " " + Number(oy) + "  " + Number(ox + os) + " " +
           Number(oy) + "  " + Number(ox + os) + " " + Number(oy + os) + "  " + Number(ox) + " " +
           Number(oy + os) + "\n";
}

// Menu 4 with the deck settings dialog confirmed as it opens.
inline const char* kEstimation = "menu 4\ndialog 32600\n  ok\n";

// A plan of runs estimation runs, each the 20 m x 10 m deck, side by side.
inline std::string RunsScript(int runs) {
    std::string script;
    for (int run = 0; run < runs; ++run) {
        ReferenceDeck deck;
        deck.x = run * 25.0;
        script += DeckSketches(deck) + kEstimation;
    }
    return script;
}

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The module's memory as at load: no estimation run yet.
inline void ForgetRuns() {
    g_deckset_history.clear();
    g_deck_history.clear();
    g_deck_min = Coord(DBL_MAX, DBL_MAX);
    g_deck_max = Coord(-DBL_MAX, -DBL_MAX);
}

// A host with the example master, the add-on attached through its protocol
// and no run in the module's memory; null with error set when it cannot start.
inline std::unique_ptr<hollvik_test::TestHost> StartHost(std::string* error) {
    auto host = std::make_unique<hollvik_test::TestHost>();
    host->WriteHomeFile("Add-Ons/hollvik_master.csv",
                        ReadBytes(PLANHOST_SOURCE_DIR "/examples/home/Add-Ons/hollvik_master.csv"));
    if (!host->SetupErrors().empty() || !host->Attach(GetExportedFuncAddrs, SetImportedFuncAddrs)) {
        *error = "the host cannot load the add-on: " + host->SetupErrors() + host->Error();
        return nullptr;
    }
    ForgetRuns();
    return host;
}

// The script ran and every estimation in it placed its table.
inline bool RanCleanly(hollvik_test::TestHost& host, const std::string& script, std::string* error) {
    if (!host.Run(script)) {
        *error = host.Error();
        return false;
    }
    if (host.TranscriptHas("result: -1") || host.Objects("Hollvik拾出").size() != 1) {
        *error = "an estimation run was refused";
        return false;
    }
    return true;
}

// A started host whose plan the script made; null, with the benchmark
// skipped, when the host cannot start or the script fails.
inline std::unique_ptr<hollvik_test::TestHost> HostWithPlan(benchmark::State& state, const std::string& script) {
    std::string error;
    std::unique_ptr<hollvik_test::TestHost> host = StartHost(&error);
    if (!host || !RanCleanly(*host, script, &error)) {
        state.SkipWithError(error.c_str());
        return nullptr;
    }
    return host;
}

}  // namespace hollvik_bench
