#!/usr/bin/env bash
# A new user's first start in a fresh home: the first-use steps of ./run.sh, then Utilities opens
# on the demo catalogue and the very first Back up succeeds.
no_demo=1
source "$(dirname "$0")/session.sh"
source_dir="$(cd "$(dirname "$0")/../../.." && pwd)"

"$source_dir/tools/first-use.sh" "$db_tool" >/dev/null || fail "the first-use steps failed"
demo="$XDG_DATA_HOME/melodrome/demo"

"$exe" &
app=$!
apps+=("$app")
main="$(window_named 'Repair/Compact Database')"
sleep 0.5
back_up_through_window "$main" "$demo"
exit_program "$main" "$app"
apps=()

"$source_dir/tools/first-use.sh" "$db_tool" || fail "a second run of the first-use steps failed"
cmp -s "$demo/BackupDB/Z_Vorn.BAK" "$demo/Z_Vorn.mdb" ||
  fail "the first-use steps touched the existing demo"
echo "PASS: a fresh home's first Back up succeeded"
