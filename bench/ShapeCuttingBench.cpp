// One floor-board strip cut by a deck outline with an arc and an opening, as
// the floor-board layout does for every strip of every deck.
#include "geometry/Geometry.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

const double kPi = 3.14159265358979323846;
const int kArcChords = 314;  // a 1 m radius half circle at about 0.01 m a chord

// A 10 m x 2 m deck whose right side is a half circle of 1 m radius,
// counter-clockwise.
std::vector<Coord> MakeOutline() {
    std::vector<Coord> outline = {{0, 0}, {10, 0}};
    for (int i = 1; i < kArcChords; ++i) {
        const double a = -kPi / 2 + kPi * i / kArcChords;
        outline.emplace_back(10 + std::cos(a), 1 + std::sin(a));
    }
    outline.emplace_back(10, 2);
    outline.emplace_back(0, 2);
    return outline;
}

void BM_CutBoardStrip(benchmark::State& state) {
    const std::vector<Coord> outline = MakeOutline();
    const std::vector<Coord> opening = {{4, 0.5}, {4, 1.5}, {5, 1.5}, {5, 0.5}};  // clockwise
    // 0.136 m x 10 m, from inside the deck across the opening and out through the arc.
    const std::vector<Coord> strip = {{1.5, 0.8}, {11.5, 0.8}, {11.5, 0.936}, {1.5, 0.936}};
    std::size_t pieces_found = 0;
    for (auto _ : state) {
        std::vector<std::vector<Coord>> pieces = CutShapeByOutlineAndHole(strip, outline, opening, 0.001);
        pieces_found = pieces.size();
        benchmark::DoNotOptimize(pieces);
    }
    // Two boards: before the opening, and from it out to the arc.
    state.counters["pieces"] = static_cast<double>(pieces_found);
}
BENCHMARK(BM_CutBoardStrip)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
