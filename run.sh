#!/usr/bin/env bash
# Installs what is missing, builds the release configuration and starts Utilities
# (or survey32: ./run.sh survey32). ./run.sh --server starts Utilities on a demo catalogue on a
# PostgreSQL server of the user's own (tools/demo-server.sh; "tools/demo-server.sh
# build/release/bin/melodrome-db stop" stops that server).
set -euo pipefail
cd "$(dirname "$0")"

program=Utilities
server=no
case "${1:-}" in
  "" | Utilities | utilities) ;;
  --server) server=yes ;;
  survey32) program=survey32 ;;
  *) echo "usage: ./run.sh [survey32 | --server]" >&2; exit 2 ;;
esac

tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display is available: start ./run.sh from a desktop session (or under xvfb-run)." >&2
  exit 2
fi

# On first use, Utilities opens on a demo catalogue so there is something to look after.
if [ "$server" = yes ]; then
  echo "The catalogue on the demo server: $(tools/demo-server.sh build/release/bin/melodrome-db)"
elif [ "$program" = Utilities ] && [ -x build/release/bin/melodrome-db ]; then
  tools/first-use.sh build/release/bin/melodrome-db
fi

exec "build/release/bin/$program"
