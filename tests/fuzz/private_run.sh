#!/usr/bin/env bash
# Runs a fuzz program in a home, configuration, drive C: and temporary folder of its own, so
# that what the targets open and write never reaches the user's settings or files:
#   private_run.sh PROGRAM [ARGUMENT...]
# The folders are removed afterwards; the program's status is the script's.
set -euo pipefail
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/config" "$work/data" "$work/cache" "$work/runtime" "$work/tmp" \
  "$work/c"
chmod 700 "$work/runtime"
env HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
  XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime" TMPDIR="$work/tmp" \
  MELODROME_DRIVES="C=$work/c;Z=/" QT_QPA_PLATFORM=offscreen "$@"
