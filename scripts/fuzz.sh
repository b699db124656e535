#!/usr/bin/env bash
# Builds the fuzz harnesses of tests/fuzz with clang, libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer into build-fuzz/, and runs
# each for SECONDS (default 60) on a working corpus that starts from the
# committed seeds. A finding is written to build-fuzz/findings/NAME/ and makes
# the script fail. Usage: scripts/fuzz.sh [SECONDS] [HARNESS...]
# (harnesses: estimation master plan_file script settings). FUZZ_JOBS=N runs
# N fuzzing processes per harness (default 1); FUZZ_TIMEOUT=S is the time one
# input may take before it counts as a finding (default 30 s).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-60}
shift || true
harnesses=("$@")
[ ${#harnesses[@]} -gt 0 ] || harnesses=(estimation master plan_file script settings)
jobs=${FUZZ_JOBS:-1}
timeout=${FUZZ_TIMEOUT:-30}
build=${HOLLVIK_FUZZ_BUILD:-$top/build-fuzz}
# Short allocation stacks: recording them is a good part of an input's cost.
# A finding's input reruns with full stacks (ASAN_OPTIONS= fuzz_NAME FILE).
export ASAN_OPTIONS=${ASAN_OPTIONS:-malloc_context_size=5}

cmake -S "$top" -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DHOLLVIK_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null

failed=()
for name in "${harnesses[@]}"; do
  corpus="$build/corpus/$name"
  findings="$build/findings/$name"
  mkdir -p "$corpus" "$findings"
  echo "--- fuzz $name for ${seconds}s"
  # A run of the whole estimation keeps its memory of every input it learnt
  # from; the leak check would rerun most inputs.
  leaks=1
  [ "$name" = estimation ] && leaks=0
  # Master lines are read 255 bytes at a time: a few lines of that are enough.
  max_len=8192
  [ "$name" = master ] && max_len=2048
  parallel=()
  [ "$jobs" -gt 1 ] && parallel=(-jobs="$jobs" -workers="$jobs")
  if ! (cd "$findings" && "$build/fuzz/fuzz_$name" -max_total_time="$seconds" "${parallel[@]}" \
        -max_len=$max_len -rss_limit_mb=2048 -malloc_limit_mb=2048 -timeout=$timeout -detect_leaks=$leaks \
        -print_final_stats=1 \
        -artifact_prefix="$findings/" "$corpus" "$top/tests/fuzz/seeds/$name" >"$findings/log.txt" 2>&1); then
    failed+=("$name")
  fi
  # With several jobs libFuzzer prints each job's log into its own when
  # the job ends, so log.txt holds every job's counts once.
  grep -h 'stat::number_of_executed_units' "$findings/log.txt" | awk -v n="$name" '{s += $2} END {print n ": " s " executions"}'
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "findings in: ${failed[*]} (see $build/findings/)"
  exit 1
fi
