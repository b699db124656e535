#!/usr/bin/env bash
# Builds the add-on and the host and runs the example estimations, writing
# each plan, its drawing and its transcript into out/.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$top/scripts/ensure_packages.sh"
build=$top/build
cmake -S "$top" -B "$build" -G Ninja >/dev/null
cmake --build "$build" -j "$(nproc)"
mkdir -p "$top/out"
"$top/examples/run_examples.sh" "$build" "$top/out"
