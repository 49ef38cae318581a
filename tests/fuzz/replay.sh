#!/usr/bin/env bash
# Replays a fuzz program's corpus once, in a home and temporary folder of its own so the
# targets never reach the user's settings or files: replay.sh PROGRAM CORPUS_FOLDER
# The program is either libFuzzer's (-runs=0: run the corpus, no fuzzing) or the replay driver.
set -euo pipefail
program="$1"
corpus="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/config" "$work/data" "$work/cache" "$work/runtime" "$work/tmp" \
  "$work/c"
chmod 700 "$work/runtime"
# A copy: libFuzzer writes what it finds into the corpus folder it is given.
cp -R "$corpus" "$work/corpus"
env HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
  XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime" TMPDIR="$work/tmp" \
  MELODROME_DRIVES="C=$work/c;Z=/" QT_QPA_PLATFORM=offscreen \
  "$program" -runs=0 "$work/corpus"
