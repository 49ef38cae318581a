#!/usr/bin/env bash
# survey32 with a print server that accepts connections and never answers (a socket of this
# check's own, named by CUPS_SERVER): the print dialog opens within a second and takes a real
# Escape at once; after "Ok" the printer-error box comes within 11 seconds; and a real Escape
# while the flow waits ends the wait long before that.
set -euo pipefail
exe="$1"
for tool in xdotool; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed" >&2
    exit 77
  fi
done

source "$(dirname "${BASH_SOURCE[0]}")/../sandbox.sh"
app=""
server=""
cleanup() {
  if [ -n "$app" ]; then kill "$app" 2>/dev/null || true; fi
  if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; fi
  rm -rf "$root"
}
trap cleanup EXIT
export MELODROME_MAIL=none

sock="$root/runtime/silent.sock"
/usr/bin/python3 -c '
import socket, sys, time
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
s.bind(sys.argv[1])
s.listen(64)
time.sleep(3600)
' "$sock" &
server=$!
for _ in $(seq 1 100); do [ -S "$sock" ] && break; sleep 0.05; done
[ -S "$sock" ] || fail "the silent server did not start"
export CUPS_SERVER="$sock"

"$exe" &
app=$!
win="$(xdotool search --sync --limit 1 --name '^The Melodrome Questionnaire$')" ||
  fail "the questionnaire window did not appear"

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
keys() {
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  xdotool key --delay 40 "$@"
  sleep 0.2
}
# Waits up to $2 ms for a window named $1 to appear (or, with "gone", to go); prints its id.
await() {
  local name="$1" limit="$2" mode="${3:-shown}" start
  start="$(now_ms)"
  while [ $(( $(now_ms) - start )) -lt "$limit" ]; do
    local id
    id="$(xdotool search --onlyvisible --limit 1 --name "$name" 2>/dev/null || true)"
    if [ "$mode" = shown ] && [ -n "$id" ]; then echo "$id"; return 0; fi
    if [ "$mode" = gone ] && [ -z "$id" ]; then return 0; fi
    sleep 0.05
  done
  return 1
}
press() {  # a real key press into window $1
  xdotool windowfocus --sync "$1" 2>/dev/null || true
  xdotool key "$2"
}

sleep 0.5
for _ in $(seq 1 11); do keys alt+n; done   # on to the send page, nothing answered

# The dialog opens within a second and takes a key while the server is silent.
xdotool windowfocus --sync "$win" 2>/dev/null || true
xdotool key alt+p
dialog="$(await '^Print Questionnaire$' 1000)" || fail "the print dialog took over a second to open"
press "$dialog" Escape
await '^Print Questionnaire$' 1000 gone || fail "Escape did not close the dialog while the server was silent"

# "Ok": the printer-error box within 11 seconds.
keys alt+p
dialog="$(await '^Print Questionnaire$' 1000)" || fail "the print dialog took over a second to open"
ok="$(now_ms)"
press "$dialog" Return
box="$(await '^Melodrome Questionnaire$' 11000)" || fail "no printer-error box within 11 s of Ok"
echo "the printer-error box came $(( $(now_ms) - ok )) ms after Ok"
press "$box" Return
await '^Melodrome Questionnaire$' 2000 gone || fail "the error box did not close"

# "Ok", then Escape while the flow waits: the wait ends at once.
keys alt+p
dialog="$(await '^Print Questionnaire$' 1000)" || fail "the print dialog took over a second to open"
press "$dialog" Return
sleep 1
waiting="$(await '^Print Questionnaire$' 1000)" || fail "the dialog does not show the wait"
escaped="$(now_ms)"
press "$waiting" Escape
box="$(await '^Melodrome Questionnaire$' 3000)" || fail "Escape did not end the wait"
echo "the wait ended $(( $(now_ms) - escaped )) ms after Escape"
press "$box" Return
sleep 0.3
keys alt+x
wait "$app" || true
app=""
echo "PASS: the dialog never waited for the silent server, Ok ended in its error box in time, Escape ended the wait"
