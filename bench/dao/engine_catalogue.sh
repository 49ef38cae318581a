#!/bin/sh
# The engine's own cost of a catalogue change: the sqlite3 tool adding 500 bare tables of four
# fields to a file of 4,000 tables and to a new file, with no catalogue of ours around it.
# Whatever we add per table comes on top of this, so it is the floor of the catalogue bound.
#
#   engine_catalogue.sh prepare DIR   the 4,000-table file and the statements, once
#   engine_catalogue.sh large DIR     500 tables added to a copy of the 4,000-table file
#   engine_catalogue.sh opened DIR    the same copy, opened and read, nothing added
#   engine_catalogue.sh new DIR       500 tables added to a new file
set -eu
[ $# -eq 2 ] || { echo "usage: $0 prepare|large|opened|new DIR" >&2; exit 2; }
dir=$2
tables() {  # prefix count
    seq 0 $(($2 - 1)) | awk -v p="$1" \
        '{ printf "CREATE TABLE \"%s %d\" (Id INTEGER, Title TEXT, Released REAL, Price INTEGER);\n", p, $1 }'
}
case $1 in
prepare)
    mkdir -p "$dir"
    rm -f "$dir/base.db" "$dir/base.db-wal" "$dir/base.db-shm"
    { echo "PRAGMA journal_mode=WAL; BEGIN;"; tables Base 4000; echo "COMMIT;"; } |
        sqlite3 "$dir/base.db" >/dev/null
    { echo "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"; tables Albums 500; } >"$dir/add.sql"
    echo "PRAGMA journal_mode=WAL; SELECT count(*) FROM sqlite_master;" >"$dir/open.sql" ;;
large | opened)
    cp "$dir/base.db" "$dir/run.db" && rm -f "$dir/run.db-wal" "$dir/run.db-shm"
    script=add.sql; [ "$1" = opened ] && script=open.sql
    sqlite3 "$dir/run.db" <"$dir/$script" >/dev/null ;;
new)
    rm -f "$dir/new.db" "$dir/new.db-wal" "$dir/new.db-shm"
    sqlite3 "$dir/new.db" <"$dir/add.sql" >/dev/null ;;
*) echo "usage: $0 prepare|large|opened|new DIR" >&2; exit 2 ;;
esac
