# What the Utilities checks share: a home of their own, a demo catalogue the program opens
# without asking, and the cleanup. Sourced by the scripts; $1 Utilities, $2 melodrome-db.
set -euo pipefail
exe="$1"
db_tool="$2"
if ! command -v xdotool >/dev/null 2>&1; then
  echo "SKIP: xdotool is not installed" >&2
  exit 77
fi

source "$(dirname "${BASH_SOURCE[0]}")/../sandbox.sh"
apps=()
cleanup() {
  for pid in "${apps[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$root"
}
trap cleanup EXIT

# A check of the first start sets no_demo=1 and makes its own with the first-use steps.
app_dir="$HOME/app"
if [ -z "${no_demo:-}" ]; then
  "$db_tool" demo "$app_dir" --rows 200 || fail "melodrome-db demo"
fi

# Waits for the one window whose title is exactly $1; prints its id.
window_named() {
  xdotool search --sync --limit 1 --name "^$1\$" ||
    fail "no window '$1'"
}

keys_to() {
  local win="$1"
  shift
  xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win" 2>/dev/null || true
  sleep 0.3
  xdotool key --delay 60 "$@"
}

# Presses Back up (the default button) in the main window $1 and OK in the dialog, waits for the
# back-up of the database in folder $2 to equal it, and answers the success box.
back_up_through_window() {
  local main="$1" folder="$2" dialog box
  local backup="$folder/BackupDB/Z_Vorn.BAK"
  keys_to "$main" Return                     # "&Back up " is the default button
  dialog="$(window_named 'Back up Database Z_Vorn.mdb')"
  keys_to "$dialog" Return                   # "&OK"
  await_file "$backup" "no back-up at $backup"
  cmp -s "$backup" "$folder/Z_Vorn.mdb" || fail "the back-up differs from the database"
  box="$(window_named 'Back up Database')"
  keys_to "$box" Return                      # "Database successfully copied."
}

# Answers the exit question with Yes and waits for the program to end with status 0.
exit_program() {
  local win="$1" pid="$2" question=""
  keys_to "$win" alt+x
  for _ in $(seq 1 50); do
    question="$(xdotool search --name '^Repair/Compact Database$' | grep -v "^$win\$" | head -1 || true)"
    [ -n "$question" ] && break
    sleep 0.1
  done
  [ -n "$question" ] || fail "no exit question"
  keys_to "$question" Return                 # Yes
  local status=0
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || fail "Utilities ended with status $status"
}
