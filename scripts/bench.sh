#!/usr/bin/env bash
# Builds and runs the benchmarks and prints the table of bench/README figures.
#
#   scripts/bench.sh [--baseline TREE] [--rounds N] [--out DIR] [--build DIR]
#
# With --baseline, TREE (another checkout of the add-on, left untouched: it is
# built out of its tree, in build/baseline) gets the same benchmark sources,
# and both builds are timed in one run, their programs taking turns round by
# round, so that the ratios see the same machine load. Peak memory is
# planhost's maximum resident size (/usr/bin/time -v) for plans of 10 and 50
# runs. The raw results stay in --out (default BUILD/bench-results); this
# tree is built in --build (default build), the other one in BUILD/baseline.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
baseline=""
rounds=3
build="$top/build"
out=""
while [ $# -gt 0 ]; do
  case "$1" in
    --baseline) baseline=$(cd "$2" && pwd); shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    *) echo "usage: scripts/bench.sh [--baseline TREE] [--rounds N] [--out DIR] [--build DIR]" >&2; exit 2 ;;
  esac
done
out=${out:-$build/bench-results}
# Google Benchmark and GNU time (for the peak memory) come from the set-up's packages.
"$top/scripts/ensure_packages.sh"

programs=(EstimationCommandBench RecalculationBench TakeoffBench PlanSaveBench)
targets=(planhost hollvik_module bench_PlanScripts)
for p in "${programs[@]}"; do targets+=("bench_$p"); done

build_tree() {  # build_tree SOURCE BUILD [cmake options]
  local source=$1 build=$2
  shift 2
  cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$build" -j 4 --target "${targets[@]}" >/dev/null
}

sides=(after)
declare -A build_of=([after]="$build")
build_tree "$top" "$build"
if [ -n "$baseline" ]; then
  sides=(before after)
  build_of[before]="$build/baseline"
  build_tree "$baseline" "$build/baseline" -DHOLLVIK_BENCHMARKS=OFF \
    -DCMAKE_PROJECT_INCLUDE="$top/bench/AddToTree.cmake"
fi

rm -rf "$out"
mkdir -p "$out"
for ((round = 1; round <= rounds; ++round)); do
  for p in "${programs[@]}"; do
    for side in "${sides[@]}"; do
      echo "round $round/$rounds: $p ($side)" >&2
      # Three short repetitions of every benchmark in random turns: a load
      # that comes and goes on a shared machine falls on every row alike.
      "${build_of[$side]}/bench/bench_$p" --benchmark_format=json --benchmark_min_time=0.1 \
        --benchmark_repetitions=3 --benchmark_enable_random_interleaving=true \
        >"$out/$side.$p.$round.json" 2>/dev/null
    done
  done
done

# Peak memory: planhost running a plan of N runs from the example home.
for runs in 10 50; do
  for side in "${sides[@]}"; do
    echo "peak memory: $runs runs ($side)" >&2
    home=$(mktemp -d)
    cp -r "$top/examples/home/." "$home/"
    "${build_of[$side]}/bench/bench_PlanScripts" "$runs" >"$home/runs.hvs"
    /usr/bin/time -v "${build_of[$side]}/planhost" --home "$home" --transcript /dev/null "$home/runs.hvs" \
      2>"$out/$side.memory.$runs.txt" >/dev/null
    rm -rf "$home"
  done
done

python3 "$top/scripts/bench_table.py" "$out" "${sides[@]}"
