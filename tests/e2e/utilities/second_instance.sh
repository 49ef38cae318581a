#!/usr/bin/env bash
# A second start of Utilities while the first runs shows no window of its own and ends with
# status 0; the running window comes to the front, so the start did not look like nothing.
source "$(dirname "$0")/session.sh"

"$exe" &
first=$!
apps+=("$first")
main="$(window_named 'Repair/Compact Database')"

# Another program's window has the focus when the second start comes.
xmessage -name other -title other "another program" &
apps+=("$!")
other="$(window_named other)"
xdotool windowfocus --sync "$other" 2>/dev/null || true
sleep 0.3
[ "$(xdotool getwindowfocus)" != "$main" ] || fail "could not move the focus away"

second_status=0
timeout 30 "$exe" || second_status=$?
[ "$second_status" -eq 0 ] || fail "the second instance ended with status $second_status"
sleep 0.5
count="$(xdotool search --name '^Repair/Compact Database$' | wc -l)"
[ "$count" -eq 1 ] || fail "$count main windows instead of one"
kill -0 "$first" 2>/dev/null || fail "the first instance is gone"
for _ in $(seq 1 30); do
  [ "$(xdotool getwindowfocus)" = "$main" ] && break
  sleep 0.1
done
[ "$(xdotool getwindowfocus)" = "$main" ] || fail "the running window did not come to the front"

exit_program "$main" "$first"
apps=()
echo "PASS: the second instance brought the running window to the front and ended with status 0"
