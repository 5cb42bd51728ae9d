#!/usr/bin/env bash
# Checks that the C++ sources of the folders listed below (the whole tree) are formatted as the
# tree's .clang-format says, with the clang-format of Debian 12 (version 14:
# another version lays some lines out differently). Prints each file that
# differs with the first lines of the difference, and fails if there is one.
# Exits 77 (skipped) when no clang-format 14 is installed.
#
#   tools/check_format.sh [--fix]     --fix formats the files in place instead
set -euo pipefail
cd "$(dirname "$0")/.."

FOLDERS=(
  calendar context holidays learning zmanim places readings monthview stats shell platform print
  date config personal desktop tools bench tests
)

formatter=""
for candidate in clang-format-14 clang-format; do
  if command -v "$candidate" >/dev/null &&
     "$candidate" --version | grep -q 'version 14\.'; then
    formatter=$candidate
    break
  fi
done
if [ -z "$formatter" ]; then
  echo "SKIP: clang-format 14 is not installed (apt-get install clang-format)"
  exit 77
fi

mapfile -t files < <(find "${FOLDERS[@]}" \( -name '*.cpp' -o -name '*.h' \) | sort)
if [ "${1:-}" = "--fix" ]; then
  "$formatter" -i "${files[@]}"
  exit 0
fi

bad=0
for f in "${files[@]}"; do
  if ! "$formatter" "$f" | diff -q "$f" - >/dev/null; then
    echo "not formatted: $f"
    "$formatter" "$f" | diff -u "$f" - | sed -n '3,12p' || true
    bad=$((bad + 1))
  fi
done
echo "${#files[@]} files in ${#FOLDERS[@]} folders checked, $bad not formatted"
[ "$bad" -eq 0 ]
