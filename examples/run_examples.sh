#!/usr/bin/env bash
# Runs every example estimation: each examples/NAME.hvs in a fresh copy of
# the example host home, writing OUT/NAME.plan.json, OUT/NAME.svg and the
# host's transcript OUT/NAME.transcript.txt.
# Usage: examples/run_examples.sh BUILD-DIR OUT-DIR
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
top=$(cd "$here/.." && pwd)
if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD-DIR OUT-DIR" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/hollvik-examples-XXXXXX")
trap 'rm -rf "$work"' EXIT

status=0
for script in "$here"/*.hvs; do
  name=$(basename "$script" .hvs)
  home="$work/$name"
  cp -r "$here/home" "$home"
  cp "$script" "$home/"
  # The script writes its plan and drawing into the home; they are kept.
  if (cd "$home" && "$build/planhost" --home "$home" --addon "$build/Hollvik.apx" \
        --library "$top/library/hollvik.library.json" \
        --transcript "$out/$name.transcript.txt" "$name.hvs"); then
    for file in "$name.plan.json" "$name.svg" "$name.csv"; do
      if [ -f "$home/$file" ]; then cp "$home/$file" "$out/"; fi
    done
    echo "$name: $out/$name.plan.json, $out/$name.svg"
  else
    echo "$name: planhost failed, see $out/$name.transcript.txt" >&2
    status=1
  fi
done
exit $status
