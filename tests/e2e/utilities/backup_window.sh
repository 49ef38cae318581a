#!/usr/bin/env bash
# Starts the real Utilities on a demo catalogue, presses Back up with Enter, confirms the back-up
# dialog with Enter, finds BackupDB/Z_Vorn.BAK equal to the database, answers the success box and
# leaves through the exit question.
source "$(dirname "$0")/session.sh"
[ -d "$app_dir/BackupDB" ] || fail "the demo came without its BackupDB folder"

"$exe" &
app=$!
apps+=("$app")
main="$(window_named 'Repair/Compact Database')"
sleep 0.5
back_up_through_window "$main" "$app_dir"
exit_program "$main" "$app"
apps=()
echo "PASS: Back up through the window wrote BackupDB/Z_Vorn.BAK"
