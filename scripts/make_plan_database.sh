#!/usr/bin/env bash
# Makes a customer-plan database (SQLite) from plan rows written as SQL:
# the committed schema tools/GetMdb/customer_plan_schema.sql, then ROWS.sql,
# in one transaction. An existing DATABASE is replaced.
# Usage: scripts/make_plan_database.sh ROWS.sql DATABASE
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
if [ $# -ne 2 ]; then
  echo "usage: $0 ROWS.sql DATABASE" >&2
  exit 2
fi
rows=$1
database=$2
if ! command -v sqlite3 >/dev/null; then
  echo "$0: the sqlite3 program is missing (Debian package sqlite3)" >&2
  exit 1
fi
tmp="$database.tmp.$$"
rm -f "$tmp"
trap 'rm -f "$tmp"' EXIT
{
  echo "BEGIN;"
  cat "$top/tools/GetMdb/customer_plan_schema.sql" "$rows"
  echo "COMMIT;"
} | sqlite3 -bail "$tmp"
mv -f "$tmp" "$database"
