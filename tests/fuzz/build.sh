#!/usr/bin/env bash
# Builds the engine's fuzz target with clang and libFuzzer into build/fuzz, and runs it for a
# while on the corpus beside this script when asked:  tests/fuzz/build.sh [SECONDS]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="$root/build/fuzz"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" --target fuzz_dao_open -j2
if [[ $# -ge 1 ]]; then
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  cp "$here"/corpus/* "$work"/
  ASAN_OPTIONS=detect_leaks=0 "$build/bin/fuzz_dao_open" -max_total_time="$1" -max_len=65536 \
    -rss_limit_mb=2048 "$work"
fi
