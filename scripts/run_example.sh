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
if [ ! -x "$build/planhost" ] || [ ! -f "$top/examples/run_examples.sh" ]; then
  echo "The host and the example estimation are not built yet: only the geometry kernel and its tests exist."
  exit 0
fi
"$top/examples/run_examples.sh" "$build" "$top/out"
