# A home of its own for the program under check, so that no real settings, printers or mail
# are touched. Sourced by the checks; sets $root, which the check's cleanup removes.
root="$(mktemp -d)"
mkdir -p "$root"/{home,config,data,cache,runtime}
chmod 700 "$root/runtime"
export HOME="$root/home" XDG_CONFIG_HOME="$root/config" XDG_DATA_HOME="$root/data"
export XDG_CACHE_HOME="$root/cache" XDG_RUNTIME_DIR="$root/runtime"
export CUPS_SERVER="$root/runtime/no-cups.sock" QT_QPA_PLATFORM=xcb
export PAPERCONF="$root/config/no-papersize"
unset SESSION_MANAGER MELODROME_DRIVES MELODROME_TEST_ROOT PAPERSIZE

fail() { echo "FAIL: $*" >&2; exit 1; }

# Waits up to ten seconds for the file $1 to hold something; fails with "$2" otherwise.
await_file() {
  for _ in $(seq 1 100); do
    [ -s "$1" ] && return 0
    sleep 0.1
  done
  fail "$2"
}
