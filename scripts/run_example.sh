#!/usr/bin/env bash
# Builds the add-on module, the host and the plan-information program the
# export starts (not the tests or benchmarks) and runs the example
# estimations, writing each plan, its drawing, its exported estimate and
# its transcript into out/.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$top/scripts/ensure_packages.sh"
build=$top/build
cmake -S "$top" -B "$build" -G Ninja >/dev/null
cmake --build "$build" -j "$(nproc)" --target hollvik_module planhost GetMdb
mkdir -p "$top/out"
"$top/examples/run_examples.sh" "$build" "$top/out"
