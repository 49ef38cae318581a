#!/usr/bin/env bash
# Converting a Jet database against its yardstick, side by side with farm-bench: mdb-export of
# every table piped into sqlite3's .import of like tables. Usage:
#   bench/jet/migrate_bench.sh [JET_FILE] [BUILD_BIN]
# Default: the largest Jet file of the test data and the release build's programs.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
jet="${1:-$(ls -S "$root"/tests/platform/dao/jet_data/*.mdb | head -1)}"
bin="${2:-$root/build/release/bin}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A: the conversion, into a new file each run.
cat > "$work/ours.sh" <<OURS
#!/bin/sh
rm -f "$work/ours.mdb"
exec "$bin/melodrome-db" migrate "$jet" "$work/ours.mdb" >/dev/null
OURS
# B: the schema into a new SQLite file, then each table's rows through .import.
cat > "$work/theirs.sh" <<THEIRS
#!/bin/sh
set -e
rm -f "$work/theirs.db"
mdb-schema "$jet" sqlite | sqlite3 "$work/theirs.db"
for t in \$(mdb-tables -1 "$jet"); do
  mdb-export -H -b hex "$jet" "\$t" > "$work/rows.csv"
  sqlite3 "$work/theirs.db" ".mode csv" ".import '$work/rows.csv' '\$t'"
done
THEIRS
chmod +x "$work/ours.sh" "$work/theirs.sh"
farm-bench -n 20 --warmup 2 --vs "$work/theirs.sh" -- "$work/ours.sh"
