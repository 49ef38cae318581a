#!/usr/bin/env bash
# Starts the real Utilities on a demo catalogue, presses Back up with Enter, confirms the back-up
# dialog with Enter, finds BackupDB/Z_Vorn.BAK equal to the database, answers the success box and
# leaves through the exit question.
source "$(dirname "$0")/session.sh"
mkdir "$app_dir/BackupDB"   # the program never creates it

"$exe" &
app=$!
apps+=("$app")
main="$(window_named 'Repair/Compact Database')"
sleep 0.5
keys_to "$main" Return                       # "&Back up " is the default button
dialog="$(window_named 'Back up Database Z_Vorn.mdb')"
keys_to "$dialog" Return                     # "&OK"

backup="$app_dir/BackupDB/Z_Vorn.BAK"
for _ in $(seq 1 100); do
  [ -s "$backup" ] && break
  sleep 0.1
done
[ -s "$backup" ] || fail "no back-up at $backup"
cmp -s "$backup" "$app_dir/Z_Vorn.mdb" || fail "the back-up differs from the database"

box="$(window_named 'Back up Database')"
keys_to "$box" Return                        # "Database successfully copied."
exit_program "$main" "$app"
apps=()
echo "PASS: Back up through the window wrote BackupDB/Z_Vorn.BAK"
