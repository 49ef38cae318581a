#!/usr/bin/env bash
# The Debian package of the build tree.
#   debian_package.sh check BUILD_DIR SOURCE_DIR DEB_DIR
#     makes the package into DEB_DIR with CPack and checks its control data and contents;
#   debian_package.sh install BUILD_DIR SOURCE_DIR DEB_DIR
#     installs that package with apt-get, runs it from another folder and removes it again;
#     only as root on a machine where no package "melodrome" is installed, else skipped.
set -euo pipefail
mode="$1"
build="$2"
source="$3"
deb_dir="$4"
. "$(dirname "$0")/packaging_facts.sh"
need_tools cpack dpkg-deb dpkg-shlibdeps file

version="$(project_version "$source")"
deb="$deb_dir/melodrome_${version}_$(dpkg --print-architecture).deb"

check_package() {
  rm -rf "$deb_dir"
  # gzip keeps the packing of the large debug build quick; the release packs with xz.
  cpack -G DEB --config "$build/CPackConfig.cmake" -B "$deb_dir" \
    -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip >"$deb_dir.log" 2>&1 ||
    { cat "$deb_dir.log"; fail "cpack failed"; return; }
  [ -e "$deb" ] || { fail "cpack made no $(basename "$deb")"; return; }

  local info field contents
  info="$(dpkg-deb -f "$deb")"
  for field in "Package: melodrome" "Version: $version" "Section: utils" \
               "Recommends: xdg-utils, cups-client, fonts-liberation" "Maintainer: .*<.*@.*>"; do
    grep -qx "$field" <<<"$info" || fail "the control data lack '$field'"
  done
  # The runtime libraries, named by dpkg-shlibdeps from what the programs link.
  local depends
  depends="$(sed -n 's/^Depends: //p' <<<"$info")"
  for package in libqt6widgets6 libqt6printsupport6 libqt6core6 libsqlite3-0 libsodium23 \
                 libcurl4; do
    grep -qE "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
  done

  contents="$(dpkg-deb -c "$deb" | awk '{print $6}')"
  while read -r f; do
    grep -qx "\./usr/$f" <<<"$contents" || fail "the package lacks /usr/$f"
  done < <(installed_files)
}

install_package() {
  [ "$(id -u)" -eq 0 ] || { echo "SKIP: installing a package needs root"; exit 77; }
  need_tools apt-get
  if dpkg-query -W -f='${Status}' melodrome 2>/dev/null | grep -q ' installed$'; then
    echo "SKIP: a package melodrome is installed already; it is left alone"
    exit 77
  fi
  [ -e "$deb" ] || { echo "FAIL: no package at $deb"; exit 1; }

  work="$(mktemp -d)"  # global: the exit trap still needs it
  trap 'apt-get remove -y -qq melodrome >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
  export DEBIAN_FRONTEND=noninteractive
  apt-get install -y -qq --no-install-recommends -o DPkg::Lock::Timeout=120 "$deb" \
    </dev/null >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "apt-get install"; }

  local answer
  answer="$(cd "$work" && HOME="$work" XDG_CONFIG_HOME="$work/.config" /usr/bin/melodrome-db --version)" ||
    fail "the installed melodrome-db --version failed"
  [ "$answer" = "melodrome-db $version" ] || fail "the installed melodrome-db said '$answer'"
  while read -r f; do
    [ -e "/usr/$f" ] || fail "/usr/$f is not installed"
  done < <(installed_files)

  apt-get remove -y -qq -o DPkg::Lock::Timeout=120 melodrome </dev/null >"$work/remove.log" 2>&1 ||
    { cat "$work/remove.log"; fail "apt-get remove"; }
  if dpkg-query -W -f='${Status}' melodrome 2>/dev/null | grep -q ' installed$'; then
    fail "melodrome is still installed"
  fi
  while read -r f; do
    [ ! -e "/usr/$f" ] || fail "/usr/$f is left after the removal"
  done < <(installed_files)
}

case "$mode" in
  check) check_package ;;
  install) install_package ;;
  *) echo "usage: debian_package.sh check|install BUILD_DIR SOURCE_DIR DEB_DIR" >&2; exit 2 ;;
esac
[ "$failures" -eq 0 ] || exit 1
echo "PASS: the package melodrome $version ($mode)"
