#!/usr/bin/env bash
# Connects Utilities to a catalogue on a database server by typing its location into the open
# dialog's file name box, backs it up through the window into BackupDB under the documents
# folder (a database file that opens anywhere), and leaves through the exit question. The
# server is a demo server of the check's own, reachable only through its socket.
no_demo=1
source "$(dirname "$0")/session.sh"
repo="$(cd "$(dirname "$0")/../../.." && pwd)"
export MELODROME_DEMO_SERVER="$(mktemp -d /tmp/melodrome-e2e-pg.XXXXXX)"
stop_server() {
  "$repo/tools/demo-server.sh" "$db_tool" stop || true
  rm -rf "$MELODROME_DEMO_SERVER"
}
trap 'stop_server; cleanup' EXIT

location="$("$repo/tools/demo-server.sh" "$db_tool" start | tail -n 1)"
case "$location" in postgresql://*) ;; *) fail "no server location from the demo server" ;; esac
# The file catalogue is made last, so that Utilities opens on it and the server is connected to.
"$db_tool" demo "$app_dir" --rows 200 || fail "melodrome-db demo"

"$exe" &
app=$!
apps+=("$app")
main="$(window_named 'Repair/Compact Database')"
sleep 0.5
keys_to "$main" ctrl+n
dialog="$(window_named 'Open')"
sleep 0.5
xdotool type --delay 20 "$location"
keys_to "$dialog" Return

keys_to "$main" Return                      # "&Back up "
backup_dialog="$(window_named 'Back up Database melodrome')"
keys_to "$backup_dialog" Return             # "&OK"
backup="$HOME/Documents/BackupDB/melodrome.BAK"
await_file "$backup" "no back-up at $backup"
box="$(window_named 'Back up Database')"
keys_to "$box" Return                       # "Database successfully copied."
[ "$("$db_tool" check "$backup")" = sound ] || fail "the back-up is no sound database"
[ -n "$("$db_tool" sql "$backup" "SELECT count(*) FROM Tracks")" ] || fail "the back-up has no tracks"

exit_program "$main" "$app"
apps=()
echo "PASS: Utilities connected to a server catalogue typed into the open dialog and backed it up"
