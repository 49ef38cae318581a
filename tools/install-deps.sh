#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the build, the tests and the programs need and
# the machine lacks. Non-interactive: safe as root with no standard input (CI).
#   tools/install-deps.sh [PACKAGE...]   also installs the packages named (lintian for the
#                                        package check, tools/check-package.sh)
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang
  qt6-base-dev libgl-dev
  libsqlite3-dev sqlite3 libpq-dev postgresql python3 util-linux libsodium-dev libcurl4-openssl-dev
  libcups2-dev libfontconfig-dev mdbtools mdbtools-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils poppler-utils python3-aiosmtpd
  fonts-dejavu-core fonts-liberation xdg-utils
  cups cups-client cups-bsd printer-driver-cups-pdf cups-filters
  desktop-file-utils appstream man-db groff-base dpkg-dev file
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq </dev/null
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
