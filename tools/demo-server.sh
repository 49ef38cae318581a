#!/usr/bin/env bash
# A PostgreSQL server of the user's own for trying a catalogue on a server: a cluster in the
# user's data folder that listens on no network port, only on a Unix socket in that folder
# that this user alone may use. "start" starts it (made on first use, with the demo catalogue
# remembered by Utilities) and prints the catalogue's location; "stop" stops it.
# Usage: tools/demo-server.sh MELODROME-DB [start|stop]
# MELODROME_DEMO_SERVER names another folder for the server (a test's own).
set -euo pipefail
db_tool="$(realpath "$1")"
action="${2:-start}"

bin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)"
if [ -z "$bin" ]; then
  echo "demo-server: PostgreSQL is not installed (tools/install-deps.sh installs it)" >&2
  exit 1
fi

# The server refuses to run as root: under root its files belong to the postgres user, in a
# folder root reaches anyway.
owner=()
if [ "$(id -u)" = 0 ]; then
  base=/var/tmp/melodrome-demo-server
  owner=(runuser -u postgres --)
else
  base="${XDG_DATA_HOME:-$HOME/.local/share}/melodrome/demo-server"
fi
base="${MELODROME_DEMO_SERVER:-$base}"
data="$base/data"
socket="$base/socket"
location="postgresql:///melodrome?host=$socket&user=melodrome"

as_owner() { "${owner[@]}" "$@"; }

case "$action" in
  stop)
    if [ -f "$data/postmaster.pid" ]; then
      as_owner "$bin/pg_ctl" -D "$data" -m fast -w stop >/dev/null
    fi
    exit 0 ;;
  start) ;;
  *) echo "usage: tools/demo-server.sh MELODROME-DB [start|stop]" >&2; exit 2 ;;
esac

if [ ! -f "$data/PG_VERSION" ]; then
  mkdir -p "$base"
  chmod 700 "$base"
  [ "${#owner[@]}" -eq 0 ] || chown postgres: "$base"
  # Trust is safe here: nothing listens on the network and the socket is the owner's alone.
  as_owner "$bin/initdb" -D "$data" -U melodrome -E UTF8 --locale=C.UTF-8 \
    --auth-local=trust --auth-host=reject >/dev/null
  as_owner mkdir -p "$socket"
fi
if ! as_owner "$bin/pg_ctl" -D "$data" status >/dev/null 2>&1; then
  as_owner "$bin/pg_ctl" -D "$data" -l "$base/server.log" -w start -o \
    "-c listen_addresses='' -c unix_socket_directories='$socket' -c unix_socket_permissions=0700" \
    >/dev/null
fi
workgroup="${XDG_DATA_HOME:-$HOME/.local/share}/melodrome/server-melodrome/Z_VORN.MDW"
if [ ! -e "$workgroup" ]; then
  "$db_tool" demo "$location"
fi
echo "$location"
