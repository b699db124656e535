#!/usr/bin/env bash
# Writes the example host home's product master (cp932, CR LF line ends, as
# the add-on reads it) from its UTF-8 source kept for review.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source="$top/examples/master/hollvik_master.utf8.csv"
target="$top/examples/home/Add-Ons/hollvik_master.csv"
mkdir -p "$(dirname "$target")"
iconv -f UTF-8 -t CP932 "$source" | sed 's/$/\r/' > "$target.tmp"
mv "$target.tmp" "$target"
