#!/usr/bin/env bash
# Back up, restore and the table listing of a catalogue on a PostgreSQL server through
# melodrome-db, side by side with the server's own tools doing the same work, on the cluster of
# bench/import/server_anchor.sh (its `start DIR` first: a Unix socket in DIR, no network port).
# NAME is a database of that cluster. Once, for each size:
#   bench/import/server_anchor.sh start /tmp/pgb
#   bench/maintenance/server_anchor.sh catalogue /tmp/pgb c1m /tmp/i/in.txt build/bench/bin/melodrome-db
#   bench/maintenance/server_anchor.sh dump /tmp/pgb c1m /tmp/i/c1m.dump
#   bench/maintenance/server_anchor.sh twin /tmp/pgb c1m
#   bench/maintenance/server_anchor.sh wide /tmp/pgb w4k 4000 build/bench/bin/melodrome-db
# then per timed run, each side against the one below it:
#   bench/maintenance/server_anchor.sh backup /tmp/pgb c1m /tmp/i/c1m.BAK build/bench/bin/melodrome-db
#   bench/maintenance/server_anchor.sh dump /tmp/pgb c1m /tmp/i/c1m.dump   (pg_dump -Fc)
#   bench/maintenance/server_anchor.sh restore /tmp/pgb c1m /tmp/i/c1m.BAK build/bench/bin/melodrome-db
#   bench/maintenance/server_anchor.sh pgrestore /tmp/pgb c1m /tmp/i/c1m.dump
#                   (pg_restore --clean --single-transaction into the twin c1m_pg)
#   bench/maintenance/server_anchor.sh tables /tmp/pgb w4k build/bench/bin/melodrome-db
#   bench/maintenance/server_anchor.sh dt /tmp/pgb w4k                     (psql's \dt)
set -euo pipefail
bin="$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)"
here="$(cd "$(dirname "$0")" && pwd)"

location() {  # the catalogue NAME on the cluster in DIR
  echo "postgresql:///$2?host=$1&user=bench"
}

case "${1:-}" in
  catalogue)
    # The import's own catalogue of the lines, an index on it and a second table with a key.
    "$here/../import/server_anchor.sh" ours "$2" "$4" "$5"
    "$bin/dropdb" -h "$2" -U bench --if-exists "$3"
    "$bin/createdb" -h "$2" -U bench -T run "$3"
    "$bin/dropdb" -h "$2" -U bench run
    "$5" sql "$(location "$2" "$3")" >/dev/null <<'EOF'
CREATE INDEX SalesName ON Sales (Name)
CREATE TABLE Regions (Code LONG CONSTRAINT RegionsKey PRIMARY KEY, Name TEXT(50), Notes MEMO)
INSERT INTO Regions (Code, Name, Notes) VALUES (1, 'North', 'The shops of the north')
INSERT INTO Regions (Code, Name, Notes) VALUES (2, 'South', 'The shops of the south')
EOF
    ;;
  twin)
    # The database that pg_restore replaces: the same catalogue, so both sides drop and load alike.
    "$bin/dropdb" -h "$2" -U bench --if-exists "${3}_pg"
    "$bin/createdb" -h "$2" -U bench -T "$3" "${3}_pg"
    ;;
  wide)
    "$bin/dropdb" -h "$2" -U bench --if-exists "$3"
    "$5" create "$(location "$2" "$3")"
    seq 1 "$4" | awk '{ printf "CREATE TABLE [Albums %d] (Id LONG, Title TEXT(50), Released DATETIME, Price CURRENCY)\n", $1 }' |
      "$5" sql "$(location "$2" "$3")" >/dev/null
    ;;
  backup)
    # Without the earlier back-up, which would be kept under another name first.
    rm -f "$4"
    "$5" backup "$(location "$2" "$3")" --to "$4"
    ;;
  dump)
    rm -f "$4"
    "$bin/pg_dump" -h "$2" -U bench -Fc -f "$4" "$3"
    ;;
  restore)
    "$5" restore "$(location "$2" "$3")" --from "$4" --yes
    ;;
  pgrestore)
    "$bin/pg_restore" -h "$2" -U bench --clean --single-transaction -d "${3}_pg" "$4"
    ;;
  tables)
    "$4" tables "$(location "$2" "$3")" >/dev/null
    ;;
  dt)
    "$bin/psql" -h "$2" -U bench -d "$3" -c '\dt' >/dev/null
    ;;
  *)
    echo "usage: $0 catalogue DIR NAME LINES MELODROME_DB | twin DIR NAME | wide DIR NAME COUNT MELODROME_DB | backup DIR NAME FILE MELODROME_DB | dump DIR NAME FILE | restore DIR NAME FILE MELODROME_DB | pgrestore DIR NAME FILE | tables DIR NAME MELODROME_DB | dt DIR NAME" >&2
    exit 2
    ;;
esac
