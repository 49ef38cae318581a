#!/usr/bin/env bash
# Makes a sound database of about SIZE_MB megabytes for the maintenance benchmarks: the table is
# declared through the engine (melodrome-db), the rows are bulk-loaded with the sqlite3 tool.
# usage: make_database.sh MELODROME_DB FILE SIZE_MB
set -euo pipefail
tool="$1" file="$2" size_mb="$3"
rm -f "$file"
"$tool" create "$file"
"$tool" sql "$file" "CREATE TABLE Big (Id LONG, Title TEXT(100), Payload LONGBINARY)"
# Rows of about 4 KB: a title and a random payload that compaction cannot shrink.
rows=$((size_mb * 1024 / 4))
sqlite3 "$file" >/dev/null <<SQL
PRAGMA journal_mode=OFF;
PRAGMA synchronous=OFF;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $rows)
INSERT INTO Big (Id, Title, Payload) SELECT i, 'Track ' || i, randomblob(4000) FROM n;
SQL
"$tool" check "$file" >/dev/null
