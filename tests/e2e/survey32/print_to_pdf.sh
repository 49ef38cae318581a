#!/usr/bin/env bash
# Starts survey32, answers a few questions by keyboard, steps to the send page, prints with
# "&Print" and "Ok", and reads the PDF the PDF printer wrote: title, maker block and the
# sections in order. Runs on the X display xvfb-run gave it, in a home of its own.
set -euo pipefail
exe="$1"
for tool in xdotool pdftotext; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed" >&2
    exit 77
  fi
done

source "$(dirname "${BASH_SOURCE[0]}")/../sandbox.sh"
app=""
cleanup() {
  if [ -n "$app" ]; then kill "$app" 2>/dev/null || true; fi
  rm -rf "$root"
}
trap cleanup EXIT
export MELODROME_MAIL=none

"$exe" &
app=$!
win="$(xdotool search --sync --limit 1 --name '^The Melodrome Questionnaire$')" ||
  fail "the questionnaire window did not appear"

keys() {
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  xdotool key --delay 40 "$@"
  sleep 0.2
}
type_text() {
  xdotool type --delay 20 "$1"
  sleep 0.1
}

sleep 0.5
keys space                     # 1.1: Yes (the page's first control has the focus)
keys alt+n                     # page 1: the first rank box
type_text 1
for _ in $(seq 2 10); do keys alt+n; done   # on to "Your Details"
type_text "Dr"                 # title
keys Tab; type_text "Quill"    # surname
keys Tab; type_text "Pat"      # christian name
keys Tab; type_text "1 Lane"   # address
keys Tab; type_text "Leeds"    # town
keys alt+n                     # compiles the reply; the send page
keys alt+p                     # "&Print"
dialog="$(xdotool search --sync --limit 1 --name '^Print Questionnaire$')" ||
  fail "the print dialog did not appear"
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
xdotool key Return             # "Ok" is the default button

pdf="$HOME/Documents/Questionnaire Reply.pdf"
await_file "$pdf" "no PDF at $pdf"
sleep 0.5
keys alt+x
wait "$app" || true
app=""

text="$(pdftotext -layout "$pdf" - | tr -s " ")"  # runs of blanks vary with the font
rest="$text"
for piece in "Melodrome Questionnare Reply" "Quillmark" "Unit 7, Fenwick Business Park" \
  "Fax Number : 01536 418 207" "E-Mail : sales@quillmark.co.uk" "Your details ..." \
  "Dr Pat Quill" "1 Lane" "Leeds" "SUMMARY" "value for money?" "A: Yes" "MELODROME 1997" \
  "1 Valuation facility" "MUSIC CATEGORIES" "FILE DATA" "QUILLMARK" "MELODROME CONTENT" \
  "SEARCHING" "COLLECTIONS" "CONNECTIONS" "SHOPPING" \
  "Yes, I do wish to receive product information from Quillmark."; do
  case "$rest" in
    *"$piece"*) rest="${rest#*"$piece"}" ;;
    *) echo "$text" >&2; fail "'$piece' missing or out of order" ;;
  esac
done
echo "PASS: the printed reply holds the title, the maker block and the sections in order"
