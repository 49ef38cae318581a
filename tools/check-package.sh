#!/usr/bin/env bash
# Builds the Debian package from the release preset, as it is shipped, and checks it as a
# Debian developer would: lintian with no error and no warning, desktop-file-validate on the
# menu entries and appstreamcli validate on the software-centre metadata it carries.
# Installs lintian (and what the build needs) when it is missing. The package is left in
# build/release/package/.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh lintian

cmake --preset release >/dev/null
cmake --build --preset release
version="$(sed -n 's/^project(Melodrome VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)"
out="build/release/package"
rm -rf "$out"
(cd build/release && cpack -G DEB -B package >/dev/null)
deb="$out/melodrome_${version}_$(dpkg --print-architecture).deb"
[ -e "$deb" ] || { echo "check-package: cpack made no $deb" >&2; exit 1; }

failed=0
echo "lintian $deb"
# CI runs as root; lintian only advises against it.
lintian --fail-on error,warning --allow-root "$deb" || failed=1

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work"
for desktop in "$work"/usr/share/applications/*.desktop; do
  echo "desktop-file-validate $(basename "$desktop")"
  report="$(desktop-file-validate "$desktop" 2>&1)" || failed=1
  [ -z "$report" ] || { echo "$report"; failed=1; }
done
for metainfo in "$work"/usr/share/metainfo/*.metainfo.xml; do
  echo "appstreamcli validate $(basename "$metainfo")"
  appstreamcli validate --no-net "$metainfo" || failed=1
done

if [ "$failed" -ne 0 ]; then
  echo "check-package: $deb has faults (above)" >&2
  exit 1
fi
echo "check-package: $deb is clean"
