#!/usr/bin/env bash
# A second start of Utilities while the first runs shows nothing and ends with status 0.
source "$(dirname "$0")/session.sh"

"$exe" &
first=$!
apps+=("$first")
main="$(window_named 'Repair/Compact Database')"

second_status=0
timeout 30 "$exe" || second_status=$?
[ "$second_status" -eq 0 ] || fail "the second instance ended with status $second_status"
sleep 0.5
count="$(xdotool search --name '^Repair/Compact Database$' | wc -l)"
[ "$count" -eq 1 ] || fail "$count main windows instead of one"
kill -0 "$first" 2>/dev/null || fail "the first instance is gone"

exit_program "$main" "$first"
apps=()
echo "PASS: the second instance showed nothing and ended with status 0"
