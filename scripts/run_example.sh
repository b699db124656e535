#!/usr/bin/env bash
# Builds the add-on module, the host and the tools the examples run (not
# the tests or benchmarks) and runs the example estimations, writing each
# plan, its drawing and its transcript into out/.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$top/scripts/ensure_packages.sh"
build=$top/build
cmake -S "$top" -B "$build" -G Ninja >/dev/null
targets=(hollvik_module planhost)
# The outside program the CSV export starts, once the build has one.
for tool in GetMdb; do
  if cmake --build "$build" --target help | grep -q "^$tool: "; then targets+=("$tool"); fi
done
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"
mkdir -p "$top/out"
"$top/examples/run_examples.sh" "$build" "$top/out"
