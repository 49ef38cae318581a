#!/usr/bin/env bash
# Runs an end-to-end script on a private X server (xvfb-run -a); skips (77) when there is none.
set -euo pipefail
if ! command -v xvfb-run >/dev/null 2>&1 || ! command -v Xvfb >/dev/null 2>&1; then
  echo "SKIP: Xvfb (xvfb-run) is not installed" >&2
  exit 77
fi
exec xvfb-run -a -s "-screen 0 1024x768x24" "$@"
