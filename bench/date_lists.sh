#!/bin/bash
# orv-date's lists: the wall time and the peak memory (the largest resident
# set, /usr/bin/time's %M) of `orv-date --days` over 1 year, 100 years, 400
# years and the whole range 1..9999, in every format, for each orv-date given,
# in one run, as one table: a row a format and range, two columns a binary.
# Output goes to /dev/null. A binary that refuses a range (one with a limit on
# a list's years) shows "limit"; a run longer than the cap (DATE_LISTS_CAP
# seconds, 120 by default) is stopped and shows "> CAP s".
#
# Usage: bench/date_lists.sh [LABEL=]PATH/TO/orv-date ...
# (default: $ORV_BINARY_DIR/date/orv-date, else build/rel/date/orv-date), e.g.
#   bench/date_lists.sh before=/tmp/stream-before/build/rel/date/orv-date \
#                       after=build/rel/date/orv-date
# Figures vary from machine to machine and run to run: this is not a test.
set -euo pipefail

cap=${DATE_LISTS_CAP:-120}
if [ $# -eq 0 ]; then
  set -- "${ORV_BINARY_DIR:-build/rel}/date/orv-date"
fi
labels=() binaries=()
for arg in "$@"; do
  if [[ $arg == *=* ]]; then
    labels+=("${arg%%=*}") binaries+=("${arg#*=}")
  else
    labels+=("$arg") binaries+=("$arg")
  fi
done
for b in "${binaries[@]}"; do
  [ -x "$b" ] || { echo "date_lists.sh: $b is not a program" >&2; exit 2; }
done

ranges=("2026 2026" "1926 2025" "1626 2025" "1 9999")
names=("1 year" "100 years" "400 years" "1..9999")
measured=$(mktemp)
trap 'rm -f "$measured"' EXIT

# One run: "SECONDS s | MB MB", or why there is none.
measure() {
  local binary=$1 format=$2 first=$3 last=$4 status=0
  timeout "$cap" /usr/bin/time -f "%e %M" -o "$measured" \
    "$binary" --days "$first" "$last" --format "$format" > /dev/null 2> /dev/null || status=$?
  if [ "$status" -eq 124 ]; then
    echo "> $cap s | -"
  elif [ "$status" -ne 0 ]; then
    echo "limit | -"
  else
    # The last line: time writes "Command exited..." first when it failed.
    read -r seconds kilobytes < <(tail -n 1 "$measured")
    awk -v s="$seconds" -v k="$kilobytes" 'BEGIN { printf "%.2f s | %.1f MB\n", s, k / 1024 }'
  fi
}

header="| format | days of |"
rule="|---|---|"
for l in "${labels[@]}"; do
  header+=" $l: wall | $l: peak RSS |"
  rule+="---:|---:|"
done
echo "$header"
echo "$rule"
for format in text tsv json ics; do
  for i in "${!ranges[@]}"; do
    read -r first last <<< "${ranges[$i]}"
    line="| $format | ${names[$i]} |"
    for b in "${binaries[@]}"; do
      line+=" $(measure "$b" "$format" "$first" "$last") |"
    done
    echo "$line"
  done
done
