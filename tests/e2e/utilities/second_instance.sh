#!/usr/bin/env bash
# A second start of Utilities while the first runs shows no window of its own and ends with
# status 0; the running window comes to the front, so the start did not look like nothing.
source "$(dirname "$0")/session.sh"

"$exe" &
first=$!
apps+=("$first")
main="$(window_named 'Repair/Compact Database')"

# Which of two windows lies on top: xwininfo lists the root's children top first. Qt
# frames nothing here (no window manager), so the windows are the root's own children.
on_top() {
  local order
  order="$(xwininfo -root -children | awk '/^ +0x/ {print $1}' | while read -r id; do printf '%d\n' "$id"; done)"
  local a b
  a="$(echo "$order" | grep -nx "$1" | cut -d: -f1)"
  b="$(echo "$order" | grep -nx "$2" | cut -d: -f1)"
  [ -n "$a" ] && [ -n "$b" ] && [ "$a" -lt "$b" ]
}

# Another program's window lies over it when the second start comes.
xmessage -name other -title other "another program" &
apps+=("$!")
other="$(window_named other)"
xdotool windowraise "$other"
sleep 0.3
on_top "$other" "$main" || fail "could not put another window over the main window"

second_status=0
timeout 30 "$exe" || second_status=$?
[ "$second_status" -eq 0 ] || fail "the second instance ended with status $second_status"
sleep 0.5
count="$(xdotool search --name '^Repair/Compact Database$' | wc -l)"
[ "$count" -eq 1 ] || fail "$count main windows instead of one"
kill -0 "$first" 2>/dev/null || fail "the first instance is gone"
for _ in $(seq 1 30); do
  on_top "$main" "$other" && break
  sleep 0.1
done
on_top "$main" "$other" || fail "the running window did not come to the front"

exit_program "$main" "$first"
apps=()
echo "PASS: the second instance brought the running window to the front and ended with status 0"
