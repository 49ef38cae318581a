#!/usr/bin/env bash
# Starts a local SMTP server and survey32 configured to deliver to it, answers 3.1 on page 6,
# steps to the send page, presses "E-&Mail" and "Send" in the compose window, and checks the
# message the server received: recipient, subject and the reply's lines.
set -euo pipefail
exe="$1"
sink="$(cd "$(dirname "$0")/../../survey32" && pwd)/smtp_sink.py"
for tool in xdotool; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed" >&2
    exit 77
  fi
done
if ! /usr/bin/python3 -c 'import aiosmtpd' 2>/dev/null; then
  echo "SKIP: python3-aiosmtpd is not installed" >&2
  exit 77
fi

source "$(dirname "${BASH_SOURCE[0]}")/../sandbox.sh"
app=""
server=""
cleanup() {
  if [ -n "$app" ]; then kill "$app" 2>/dev/null || true; fi
  if [ -n "$server" ]; then exec 3>&-; wait "$server" 2>/dev/null || true; fi
  rm -rf "$root"
}
trap cleanup EXIT

# The server runs until its standard input (our descriptor 3) closes.
mkfifo "$root/server.in"
/usr/bin/python3 "$sink" "$root/received.json" <"$root/server.in" >"$root/server.out" &
server=$!
exec 3>"$root/server.in"
for _ in $(seq 1 100); do
  grep -q '^READY ' "$root/server.out" 2>/dev/null && break
  sleep 0.1
done
port="$(sed -n 's/^READY //p' "$root/server.out")"
[ -n "$port" ] || fail "the SMTP server did not start"
export MELODROME_MAIL="smtp://127.0.0.1:$port"

"$exe" &
app=$!
win="$(xdotool search --sync --limit 1 --name '^The Melodrome Questionnaire$')" ||
  fail "the questionnaire window did not appear"
keys() {
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  xdotool key --delay 40 "$@"
  sleep 0.2
}
sleep 0.5
for _ in $(seq 1 6); do keys alt+n; done   # page 6, "Searching": the focus is on 3.1
keys space                                 # 3.1: Comprehensive
for _ in $(seq 7 11); do keys alt+n; done  # compiles the reply; the send page
keys alt+m                                 # "E-&Mail"
compose="$(xdotool search --sync --limit 1 --name '^Send Message$')" ||
  fail "the compose window did not appear"
xdotool windowfocus --sync "$compose" 2>/dev/null || true
xdotool key Return                         # "Send" is the default button
await_file "$root/received.json" "the server received nothing"
keys alt+x
wait "$app" || true
app=""

/usr/bin/python3 - "$root/received.json" <<'PY' || exit 1
import json, sys
m = json.load(open(sys.argv[1], encoding="utf-8"))
body = m["body"]
checks = [
    (m["rcpt_tos"] == ["sales@quillmark.co.uk"], "recipient"),
    (m["subject"] == "MELODROME QUESTIONNAIRE", "subject"),
    (m["bare_line_feeds"] == 0, "CR LF line ends on the wire"),
    (body.startswith("Your details ...\n"), "body starts with the details section"),
    ("SEARCHING\nQ: What did you think of the music information provided?\nA: Comprehensive\n"
     in body, "the answer given on page 6"),
    (body.endswith("Yes, I do wish to receive product information from Quillmark.\n"),
     "body ends with the consent line"),
]
failed = [name for ok, name in checks if not ok]
if failed:
    print("FAIL:", ", ".join(failed), file=sys.stderr)
    print(body, file=sys.stderr)
    sys.exit(1)
print("PASS: the server received the reply from", m["mail_from"])
PY
