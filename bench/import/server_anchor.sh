#!/usr/bin/env bash
# The import into a catalogue on a PostgreSQL server, side by side with psql doing the work, on
# a cluster of the benchmark's own (a Unix socket in DIR, no network port). The lines are those
# of `import_workload lines`. Once:
#   bench/import/server_anchor.sh start /tmp/pgb
#   bench/import/server_anchor.sh script /tmp/i/in.txt /tmp/i/server.sql
# then per timed run, each starting from a new database:
#   bench/import/server_anchor.sh ours /tmp/pgb /tmp/i/in.txt build/bench/bin/melodrome-db
#   bench/import/server_anchor.sh copy /tmp/pgb /tmp/i/in.txt          (psql \copy: the plain load)
#   bench/import/server_anchor.sh savepoint /tmp/pgb /tmp/i/server.sql (a savepoint per line,
#                                           a commit every 10,000 lines, as the engine groups)
# and at the end:
#   bench/import/server_anchor.sh stop /tmp/pgb
set -euo pipefail
bin="$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)"
owner=()
[ "$(id -u)" = 0 ] && owner=(runuser -u postgres --)
table="CREATE TABLE \"Sales\" (\"Name\" text, \"Qty\" bigint, \"Price\" bigint, \"Sold\" double precision, \"Flag\" bigint, \"Notes\" text)"

fresh() {  # a new database "run" on the cluster in $1
  "$bin/dropdb" -h "$1" -U bench --if-exists run
  "$bin/createdb" -h "$1" -U bench run
}

case "${1:-}" in
  start)
    mkdir -p "$2"
    [ "${#owner[@]}" -eq 0 ] || chown postgres: "$2"
    "${owner[@]}" "$bin/initdb" -D "$2/data" -U bench --auth=trust -E UTF8 --locale=C.UTF-8 >/dev/null
    "${owner[@]}" "$bin/pg_ctl" -D "$2/data" -l "$2/server.log" -w start \
      -o "-c listen_addresses='' -c unix_socket_directories='$2'" >/dev/null
    ;;
  stop)
    "${owner[@]}" "$bin/pg_ctl" -D "$2/data" -m fast -w stop >/dev/null
    ;;
  script)
    awk -F, 'BEGIN { print "BEGIN;" }
             { qty = ($2 ~ /^-?[0-9]+$/) ? $2 : "'\''" $2 "'\''";
               undo = ($2 ~ /^-?[0-9]+$/) ? "" : " ROLLBACK TO l;";
               printf "SAVEPOINT l; INSERT INTO \"Sales\" VALUES ('\''%s'\'', %s, %d, %s, %s, '\''%s'\'');%s RELEASE l;\n", $1, qty, $3 * 10000, NR, $5, $6, undo;
               if (NR % 10000 == 0) print "COMMIT; BEGIN;" }
             END { print "COMMIT;" }' "$2" > "$3"
    ;;
  ours)
    "$bin/dropdb" -h "$2" -U bench --if-exists run
    location="postgresql:///run?host=$2&user=bench"
    "$4" create "$location"
    "$4" sql "$location" "CREATE TABLE Sales (Name TEXT(50), Qty LONG, Price CURRENCY, Sold DATETIME, Flag YESNO, Notes MEMO)" >/dev/null
    "$4" import "$location" Sales "$3" >/dev/null
    ;;
  copy)
    # COPY stops at the first value its column refuses and converts no decimal or date into the
    # engine's stored forms: the fields are loaded as the text they are, as a plain load does.
    fresh "$2"
    "$bin/psql" -q -h "$2" -U bench -d run -c "CREATE TABLE \"Sales\" (\"Name\" text, \"Qty\" text, \"Price\" text, \"Sold\" text, \"Flag\" text, \"Notes\" text)" \
      -c "\\copy \"Sales\" (\"Name\", \"Qty\", \"Price\", \"Sold\", \"Flag\", \"Notes\") FROM '$3' WITH (FORMAT csv)" \
      >/dev/null
    ;;
  savepoint)
    fresh "$2"
    "$bin/psql" -q -h "$2" -U bench -d run -c "$table" >/dev/null
    # A refused line fails its INSERT and is rolled back to its savepoint, as the engine does.
    "$bin/psql" -q -h "$2" -U bench -d run -f "$3" >/dev/null 2>&1 || true
    ;;
  *)
    echo "usage: $0 start DIR | stop DIR | script LINES SQL | ours DIR LINES MELODROME_DB | copy DIR LINES | savepoint DIR SQL" >&2
    exit 2
    ;;
esac
