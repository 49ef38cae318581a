# What every packaging check expects, sourced by the scripts beside it.

# The version exactly as the project() line writes it; CMake must not turn "2.01" into "2.1".
project_version() {
  sed -n 's/^project(Melodrome VERSION \([0-9.]*\) .*/\1/p' "$1/CMakeLists.txt"
}

desktop_ids=(org.melodrome.Utilities org.melodrome.Questionnaire)
programs=(Utilities survey32 melodrome-db)
man_pages=(melodrome-db Utilities survey32)
icon_sizes=(16 24 32 48 64 128 256)

# Every installed file, relative to the prefix.
installed_files() {
  local id size
  printf 'bin/%s\n' "${programs[@]}"
  printf 'share/man/man1/%s.1.gz\n' "${man_pages[@]}"
  echo share/doc/melodrome/copyright
  echo share/doc/melodrome/changelog.gz
  for id in "${desktop_ids[@]}"; do
    echo "share/applications/$id.desktop"
    echo "share/metainfo/$id.metainfo.xml"
    echo "share/icons/hicolor/scalable/apps/$id.svg"
    for size in "${icon_sizes[@]}"; do
      echo "share/icons/hicolor/${size}x${size}/apps/$id.png"
    done
  done
}

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Skips (CTest's 77) when a tool a check needs is missing.
need_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing"; exit 77; }
  done
}
