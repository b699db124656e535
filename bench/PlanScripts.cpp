// Not a benchmark: prints the planhost script of a plan of N estimation runs
// of the reference deck (bench/BenchDecks.h), for the peak-memory figures of
// scripts/bench.sh, so that planhost runs the very plans the benchmarks time.
//
//   bench_PlanScripts N > runs.hvs
#include <cstdlib>
#include <iostream>

#include "BenchDecks.h"

int main(int argc, char** argv) {
    const int runs = argc == 2 ? std::atoi(argv[1]) : 0;
    if (runs <= 0) {
        std::cerr << "usage: bench_PlanScripts RUNS\n";
        return 2;
    }
    std::cout << hollvik_bench::RunsScript(runs);
    return 0;
}
