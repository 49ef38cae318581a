#!/usr/bin/env bash
# The sqlite3 tool doing the import's own work: each line inserted under a savepoint of its own,
# inside a transaction committed every 10,000 lines, as the engine groups its commits. The lines
# of `import_workload lines` become a script once, outside the timing:
#   bench/import/savepoint_anchor.sh script /tmp/i/in.txt /tmp/i/anchor.sql
# and each timed run is:
#   bench/import/savepoint_anchor.sh run /tmp/i/anchor.sql /tmp/i/anchor.db
# A refused line (its quantity not a number) fails its INSERT, which the CHECK makes it do, and
# its savepoint is released with nothing in it, as the engine rolls back a refused line.
set -euo pipefail
case "${1:-}" in
  script)
    awk -F, 'BEGIN { print "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;";
                     print "CREATE TABLE Sales (Name TEXT, Qty INT CHECK (typeof(Qty) = '\''integer'\''), Price INT, Sold REAL, Flag INT, Notes TEXT);";
                     print "BEGIN;" }
             { qty = ($2 ~ /^-?[0-9]+$/) ? $2 : "'\''" $2 "'\''";
               printf "SAVEPOINT l; INSERT INTO Sales VALUES ('\''%s'\'', %s, %d, julianday('\''%s'\''), %s, '\''%s'\''); RELEASE l;\n", $1, qty, $3 * 10000, $4, $5, $6;
               if (NR % 10000 == 0) print "COMMIT; BEGIN;" }
             END { print "COMMIT;" }' "$2" > "$3"
    ;;
  run)
    rm -f "$3" "$3-wal" "$3-shm"
    sqlite3 "$3" < "$2" 2>/dev/null || true
    ;;
  *)
    echo "usage: $0 script LINES SQL | run SQL DB" >&2
    exit 2
    ;;
esac
