#!/usr/bin/env bash
# Builds the add-on and the host and runs the example estimation, writing
# the results into out/.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$top/scripts/ensure_packages.sh"
build=$top/build
cmake -S "$top" -B "$build" -G Ninja >/dev/null
cmake --build "$build" -j "$(nproc)"
mkdir -p "$top/out"
if [ ! -x "$build/planhost" ]; then
  echo "Not built yet: the host planhost and the example estimation; only the add-on's library and its tests exist."
  exit 0
fi
if [ ! -f "$top/examples/run_examples.sh" ]; then
  echo "Not built yet: the example estimation (examples/run_examples.sh)."
  echo "Built: $build/planhost and $build/Hollvik.apx; README.md says what they do so far and how to run them on a script."
  exit 0
fi
"$top/examples/run_examples.sh" "$build" "$top/out"
