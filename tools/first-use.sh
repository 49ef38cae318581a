#!/usr/bin/env bash
# What a first start from the clone needs before Utilities opens: a demo catalogue, with its
# back-up folder, that the program opens without asking. Does nothing once the demo exists.
# Usage: tools/first-use.sh MELODROME-DB
set -euo pipefail
db_tool="$1"
demo="${XDG_DATA_HOME:-$HOME/.local/share}/melodrome/demo"
if [ ! -e "$demo/Z_Vorn.mdb" ]; then
  mkdir -p "$demo"
  "$db_tool" demo "$demo"
fi
