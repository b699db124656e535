#!/usr/bin/env bash
# Runs every example estimation: each examples/NAME.hvs in a fresh copy of
# the example host home, writing OUT/NAME.plan.json, OUT/NAME.svg, the
# exported estimate OUT/NAME.csv and the host's transcript
# OUT/NAME.transcript.txt. The home copy gets the plan-information program
# as Add-Ons/GetMdb.exe and, for every ROWS.sql in it, the database
# ROWS.mdb made from it.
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
  cp "$build/GetMdb" "$home/Add-Ons/GetMdb.exe"
  while IFS= read -r -d '' rows; do
    "$top/scripts/make_plan_database.sh" "$rows" "${rows%.sql}.mdb"
  done < <(find "$home" -name '*.sql' -print0)
  # The script writes its plan and drawing into the home; they are kept.
  if (cd "$home" && "$build/planhost" --home "$home" --addon "$build/Hollvik.apx" \
        --library "$top/library/hollvik.library.json" \
        --transcript "$out/$name.transcript.txt" "$name.hvs"); then
    for file in "$name.plan.json" "$name.svg" "$name.csv"; do
      if [ -f "$home/$file" ]; then cp "$home/$file" "$out/"; fi
    done
    echo "$name: $out/$name.plan.json, $out/$name.svg, $out/$name.csv"
  else
    echo "$name: planhost failed, see $out/$name.transcript.txt" >&2
    status=1
  fi
done
exit $status
