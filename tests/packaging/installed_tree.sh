#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what desktops, software centres and
# people rely on: every file in place, valid desktop entries, metainfo and manual pages, and
# programs that answer --version with the project's version from any folder without touching
# settings. Usage: installed_tree.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$1"
source="$2"
. "$(dirname "$0")/packaging_facts.sh"
need_tools desktop-file-validate appstreamcli groff man file

version="$(project_version "$source")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

while read -r f; do
  [ -e "$prefix/$f" ] || fail "$f was not installed"
done < <(installed_files)
for program in "${programs[@]}"; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is not executable"
done

for id in "${desktop_ids[@]}"; do
  desktop="$prefix/share/applications/$id.desktop"
  report="$(desktop-file-validate "$desktop" 2>&1)" || true
  [ -z "$report" ] || fail "desktop-file-validate $id.desktop: $report"
  exec_name="$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")"
  [ -x "$prefix/bin/$exec_name" ] || fail "$id.desktop starts '$exec_name', which is not installed"
  grep -qx "Icon=$id" "$desktop" || fail "$id.desktop does not name the icon $id"

  metainfo="$prefix/share/metainfo/$id.metainfo.xml"
  appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
    fail "appstreamcli validate $id: $(cat "$work/appstream.log")"
  grep -q "<release version=\"$version\"" "$metainfo" ||
    fail "$id.metainfo.xml has no release $version"
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "$id.metainfo.xml does not launch $id.desktop"

  for size in "${icon_sizes[@]}"; do
    png="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
    [ -e "$png" ] || continue
    file -b "$png" | grep -q "^PNG image data, $size x $size," ||
      fail "$id.png in ${size}x${size} is $(file -b "$png")"
  done
done

for page in "${man_pages[@]}"; do
  man_file="$prefix/share/man/man1/$page.1.gz"
  [ -e "$man_file" ] || continue
  report="$(zcat "$man_file" | groff -man -ww -z 2>&1)"
  [ -z "$report" ] || fail "groff warns on $page.1: $report"
  report="$(MANPAGER=cat MANWIDTH=80 man --warnings -l "$man_file" 2>&1 >/dev/null)"
  [ -z "$report" ] || fail "man warns on $page.1: $report"
  zgrep -q "^\.TH .*\"Melodrome $version\"" "$man_file" || fail "$page.1 does not say version $version"
done
zgrep -q "^melodrome ($version) " "$prefix/share/doc/melodrome/changelog.gz" ||
  fail "the changelog does not begin with version $version"

# The programs run from another folder, with a home of their own.
mkdir -p "$work/help-home" "$work/home" "$work/elsewhere" "$work/runtime"
chmod 700 "$work/runtime"
run() {
  (cd "$work/elsewhere" && env HOME="$home" XDG_CONFIG_HOME="$home/.config" \
    XDG_DATA_HOME="$home/.local/share" XDG_RUNTIME_DIR="$work/runtime" \
    QT_QPA_PLATFORM=offscreen "$@")
}

# Every command melodrome-db lists has its own part of the manual page.
home="$work/help-home"
commands="$(run "$prefix/bin/melodrome-db" --help | sed -n 's/^  \([a-z]*\) .*/\1/p')"
[ -n "$commands" ] || fail "melodrome-db --help lists no commands"
for command in $commands; do
  zgrep -q "^\.SS \"$command[ \"]" "$prefix/share/man/man1/melodrome-db.1.gz" ||
    fail "melodrome-db.1 does not describe the command $command"
done

home="$work/home"
for program in "${programs[@]}"; do
  status=0
  answer="$(run "$prefix/bin/$program" --version 2>&1)" || status=$?
  [ "$status" -eq 0 ] || fail "$program --version ended with status $status"
  [ "$answer" = "$program $version" ] || fail "$program --version said '$answer'"
done
left="$(find "$home" "$work/runtime" "$work/elsewhere" -mindepth 1)"
[ -z "$left" ] || fail "--version left files behind: $left"

# The programs' folder may be read-only: a session that looks for the database there first and
# then works on a remembered one writes nothing beside the programs.
home="$work/session-home"
mkdir -p "$home"
status=0
run "$prefix/bin/melodrome-db" compact >/dev/null 2>&1 || status=$?
[ "$status" -eq 1 ] || fail "compact with no database remembered ended with status $status"
run "$prefix/bin/melodrome-db" demo "$work/demo" --rows 20 >/dev/null || fail "demo failed"
run "$prefix/bin/melodrome-db" compact --yes >/dev/null 2>&1 || fail "compact of the demo failed"
in_bin="$(ls "$prefix/bin" | sort | tr '\n' ' ')"
[ "$in_bin" = "$(printf '%s\n' "${programs[@]}" | sort | tr '\n' ' ')" ] ||
  fail "bin holds more than the programs: $in_bin"

[ "$failures" -eq 0 ] || exit 1
echo "PASS: the installed tree of version $version is complete and valid"
