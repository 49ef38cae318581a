#!/usr/bin/env bash
# Builds every fuzz program with clang and libFuzzer into build/fuzz, and runs one for a while
# on a scratch copy of its corpus when asked:  tests/fuzz/build.sh [PROGRAM SECONDS]
# (PROGRAM as fuzz_dao_open; what it finds is left in the scratch folder it names).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="$root/build/fuzz"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" --target fuzz_programs -j2
if [[ $# -ge 2 ]]; then
  program="$1"
  name="${program#fuzz_}"         # dao_open of fuzz_dao_open ...
  corpus=""
  for folder in "$here"/*/corpus/*/; do
    folder="${folder%/}"
    target="$(basename "$(dirname "$(dirname "$folder")")")"
    [[ "${target}_$(basename "$folder")" == "$name" ]] && corpus="$folder"
  done
  [[ -n "$corpus" ]] || { echo "build.sh: no fuzz program $program" >&2; exit 2; }
  work="$(mktemp -d)"
  cp "$corpus"/* "$work"/
  echo "build.sh: new inputs go to $work (merge them into $corpus with -merge=1)"
  ASAN_OPTIONS=detect_leaks=0 "$here/private_run.sh" "$build/bin/$program" \
    -max_total_time="$2" -max_len=65536 -rss_limit_mb=2048 "$work"
fi
