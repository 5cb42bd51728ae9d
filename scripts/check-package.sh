#!/usr/bin/env bash
# Installs the package that scripts/package.sh built into a clean Debian 12
# (bookworm) system, made with `debootstrap --variant=minbase`, and tries it
# as a new user and a reviewer would:
#
#  - lintian --pedantic -I on the package (on this machine);
#  - what apt pulls for it into the clean system, with and without the
#    recommended packages (their names, how many, the download and the disk
#    space), then the install without them;
#  - each program run there: `orv -h` (the help text, status 1), `orv --help`
#    and `orv --version` (status 0), `orv -u` in a terminal (util-linux's
#    script) ended with Alt+0 (the screen drawn, status 1), `orv-print`,
#    `orv-date` (today), `orv-date --holidays`, and a place by coordinates;
#  - the options whose library is only recommended, without it (`--format
#    ics` and `--city`: status 2, one line naming the package to install, no
#    file left by --output) and with it (the iCalendar written, its timed
#    events on the place's clock, as the text output gives them);
#  - a purge (with apt's autoremove) that leaves no file the install made.
#
# Needs root and the network.
#
#   scripts/check-package.sh [PACKAGE.deb]
#
# MIRROR names the Debian mirror (default http://deb.debian.org/debian).
# BASE names a folder that already holds a clean minbase system, copied in
# place of running debootstrap (it is not changed). The system is made in a
# temporary folder and removed afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."
mirror=${MIRROR:-http://deb.debian.org/debian}
deb=${1:-$(ls build/deb/orvanel_*.deb 2>/dev/null | head -n 1)}
[ -f "$deb" ] || { echo "check-package: no package; run scripts/package.sh first" >&2; exit 2; }
for tool in debootstrap lintian; do
  command -v "$tool" >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$tool"
done

root=$(mktemp -d /tmp/orvanel-check.XXXXXX)
chmod 755 "$root"  # the new system's root: apt's own user must read below it
cleanup() {
  mountpoint -q "$root/dev/pts" && umount "$root/dev/pts"
  mountpoint -q "$root/proc" && umount "$root/proc"
  rm -rf --one-file-system "$root"
}
trap cleanup EXIT

failed=0
fail() { echo "-- FAILED: $*"; failed=1; }

echo "== lintian --pedantic -I $(basename "$deb")"
lintian_out=$(lintian --pedantic -I "$deb" 2>&1) || true
if [ -z "$lintian_out" ]; then
  echo "-- no tags"
else
  printf '%s\n' "$lintian_out"
  printf '%s\n' "$lintian_out" | grep -q '^[EW]:' && fail "lintian has errors or warnings"
fi

if [ -n "${BASE:-}" ]; then
  echo "== a copy of the minbase system in $BASE"
  cp -a "$BASE/." "$root/"
else
  echo "== debootstrap --variant=minbase bookworm ($mirror)"
  debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.log" 2>&1 ||
    { tail -n 20 "$root.log" >&2; exit 1; }
  rm -f "$root.log"
fi
mount -t proc proc "$root/proc"
mount --bind /dev/pts "$root/dev/pts"
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/"
package=/tmp/$(basename "$deb")
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 TERM=xterm "$@"; }
apt_get() { in_root env DEBIAN_FRONTEND=noninteractive apt-get "$@"; }

# Every file of the system but the ones apt and dpkg keep of their own work,
# to compare before the install and after the purge.
snapshot() {
  in_root find / -xdev \( -path /proc -o -path /dev -o -path /tmp -o -path /run \
    -o -path /var/cache -o -path /var/lib/apt -o -path /var/lib/dpkg -o -path /var/log \) \
    -prune -o -print | sort
}

apt_get update -qq
snapshot >"$root/tmp/before-install"

# What apt would install for ARGS..., without installing it: the new
# packages, their number, and apt's own lines on the download and the space.
pulls() {
  local listing
  listing=$(apt_get install --assume-no "$@" 2>&1 || true)
  local names
  names=$(printf '%s\n' "$listing" |
    sed -n '/^The following NEW packages will be installed:/,/^[^ ]/{/^ /p}' | xargs)
  echo "-- $(wc -w <<<"$names") new packages: $names"
  printf '%s\n' "$listing" | grep -E '^(Need to get|After this operation)' | sed 's/^/-- /'
}
echo "== what apt pulls for $(basename "$deb") with its recommended packages"
pulls "$package"
echo "== what apt pulls for $(basename "$deb") without them (--no-install-recommends)"
pulls --no-install-recommends "$package"

echo "== apt install --no-install-recommends ./$(basename "$deb")"
apt_get install -y -qq --no-install-recommends "$package" >/dev/null
in_root dpkg-query -W -f='${Package} ${Version} ${Status}\nDepends: ${Depends}\nRecommends: ${Recommends}\n' orvanel

check() {  # check EXPECTED-STATUS COMMAND...: runs it in the system, shows its output
  local want=$1; shift
  echo "== $* (expect status $want)"
  local status=0
  in_root "$@" || status=$?
  if [ "$status" -eq "$want" ]; then
    echo "-- status $status: ok"
  else
    fail "status $status"
  fi
}

# check_missing PACKAGE COMMAND...: the command, whose library is not
# installed, ends with status 2 and one line on standard error that names
# PACKAGE and how to install it, and writes no /tmp/out.
check_missing() {
  local name=$1; shift
  echo "== $* without $name (expect status 2 and one line naming $name)"
  rm -f "$root/tmp/out" "$root/tmp/err"
  local status=0
  in_root "$@" 2>"$root/tmp/err" || status=$?
  cat "$root/tmp/err"
  if [ "$status" -ne 2 ]; then
    fail "status $status"
  elif [ "$(wc -l <"$root/tmp/err")" -ne 1 ] || ! grep -q "apt install $name" "$root/tmp/err"; then
    fail "the error is not one line naming $name"
  elif [ -e "$root/tmp/out" ]; then
    fail "/tmp/out was written"
  else
    echo "-- status 2, one line: ok"
  fi
}

check 1 orv -h
check 0 orv --help
check 0 orv --version
# The full-screen program in a terminal of 80 x 25: Alt+0 (Esc 0) ends it.
echo "== orv -u in a terminal, ended with Alt+0 (expect status 1 and the screen)"
status=0
(sleep 1; printf '\0330'; sleep 1) |
  in_root script -qfec 'stty rows 25 cols 80; orv -u' /dev/null >"$root/tmp/screen" 2>&1 || status=$?
if [ "$status" -eq 1 ] && grep -q 'Orvanel (press F1 for menu)' "$root/tmp/screen"; then
  echo "-- status $status, screen drawn ($(wc -c <"$root/tmp/screen") bytes): ok"
else
  fail "status $status"
fi
check 0 orv-print
check 0 orv-date
check 0 orv-date --holidays 2025
check 0 orv-date --times --lat 31.778 --lon 35.235 --tz Asia/Jerusalem 2025-03-14

recommended=$(in_root dpkg-query -W -f='${Recommends}' orvanel | sed 's/([^)]*)//g; s/,/ /g')
if [ -n "$(xargs <<<"$recommended")" ]; then
  # The iCalendar is orv-date's own: it runs before the recommended packages.
  check 0 orv-date --holidays 2025 --format ics --output /tmp/holidays-alone.ics
  check_missing libgeonames0 orv-date --times --city Jerusalem --output /tmp/out
  echo "== apt install the recommended packages:$recommended"
  # shellcheck disable=SC2086  # one word a package
  apt_get install -y $recommended | grep -E '^(The following NEW|  |Need to get|After this)' || true
  # As if they had come with the package: the purge's autoremove takes them.
  # shellcheck disable=SC2086
  in_root apt-mark auto $recommended >/dev/null
else
  echo "== the package recommends nothing: its libraries came with it"
fi
check 0 orv-date --holidays 2025 --format ics --output /tmp/holidays.ics
grep -q '^BEGIN:VEVENT' "$root/tmp/holidays.ics" || fail "no event in the iCalendar"
check 0 orv-date --times --city Jerusalem 2025-03-14

# A timed event: the candle lighting of a Friday in Jerusalem, in the
# iCalendar on Jerusalem's clock at the time the text output gives.
echo "== the candle lighting of 2025-03-14 in Jerusalem, text and iCalendar"
text=$(in_root orv-date --holidays --candles --city Jerusalem 2025 2>&1 | grep '^2025-03-14 .*Candle lighting' || true)
ics=$(in_root orv-date --holidays --candles --city Jerusalem --format ics 2025 2>&1 |
  grep '^DTSTART;TZID=[^:]*:20250314T' || true)
printf '%s\n%s\n' "$text" "$ics"
minute=$(awk '{print $2}' <<<"$text")
if [[ "$minute" =~ ^[0-9][0-9]:[0-9][0-9]$ ]] &&
  grep -q "^DTSTART;TZID=[^:]*Asia/Jerusalem:20250314T${minute/:/}00" <<<"$ics"; then
  echo "-- candle lighting $minute on Asia/Jerusalem in both: ok"
else
  fail "the iCalendar's candle lighting is not the text's (${minute:-none})"
fi

echo "== apt purge orvanel, autoremove --purge"
apt_get purge -y -qq orvanel >/dev/null
apt_get autoremove --purge -y -qq >/dev/null
snapshot >"$root/tmp/after-purge"
if in_root dpkg-query -W -f='${Status}' orvanel 2>/dev/null | grep -q installed; then
  fail "orvanel is still installed"
fi
left=$(comm -13 "$root/tmp/before-install" "$root/tmp/after-purge")
if [ -z "$left" ]; then
  echo "-- every file the install made is gone: ok"
else
  printf '%s\n' "$left"
  fail "files left after the purge"
fi
[ "$failed" -eq 0 ] && echo "check-package: all ran" || echo "check-package: FAILED"
exit "$failed"
