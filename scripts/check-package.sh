#!/usr/bin/env bash
# Installs the package that scripts/package.sh built into a clean Debian 12
# (bookworm) system, made with `debootstrap --variant=minbase`, and runs each
# program there: `orv -h` (the help text, status 1), `orv -u` in a terminal
# (util-linux's script) ended with Alt+0 (the screen drawn, status 1),
# `orv-print` (this month as text), `orv-date` (today's date) and
# `orv-date --format ics` (which loads libical). Needs root and the network.
#
#   scripts/check-package.sh [PACKAGE.deb]
#
# MIRROR names the Debian mirror (default http://deb.debian.org/debian). The
# system is made in a temporary folder and removed afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."
mirror=${MIRROR:-http://deb.debian.org/debian}
deb=${1:-$(ls build/deb/orvanel_*.deb 2>/dev/null | head -n 1)}
[ -f "$deb" ] || { echo "check-package: no package; run scripts/package.sh first" >&2; exit 2; }
command -v debootstrap >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap

root=$(mktemp -d /tmp/orvanel-check.XXXXXX)
chmod 755 "$root"  # the new system's root: apt's own user must read below it
cleanup() {
  mountpoint -q "$root/dev/pts" && umount "$root/dev/pts"
  mountpoint -q "$root/proc" && umount "$root/proc"
  rm -rf --one-file-system "$root"
}
trap cleanup EXIT

echo "== debootstrap --variant=minbase bookworm ($mirror)"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.log" 2>&1 ||
  { tail -n 20 "$root.log" >&2; exit 1; }
rm -f "$root.log"
mount -t proc proc "$root/proc"
mount --bind /dev/pts "$root/dev/pts"
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 TERM=xterm "$@"; }

echo "== apt install ./$(basename "$deb")"
in_root apt-get update -qq
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
  "/tmp/$(basename "$deb")"
in_root dpkg-query -W -f='${Package} ${Version} ${Status}\nDepends: ${Depends}\n' orvanel

failed=0
check() {  # check EXPECTED-STATUS COMMAND...: runs it in the system, shows its output
  local want=$1; shift
  echo "== $* (expect status $want)"
  local status=0
  in_root "$@" || status=$?
  if [ "$status" -eq "$want" ]; then
    echo "-- status $status: ok"
  else
    echo "-- status $status: FAILED" && failed=1
  fi
}
check 1 orv -h
# The full-screen program in a terminal of 80 x 25: Alt+0 (Esc 0) ends it.
echo "== orv -u in a terminal, ended with Alt+0 (expect status 1 and the screen)"
status=0
(sleep 1; printf '\0330'; sleep 1) |
  in_root script -qfec 'stty rows 25 cols 80; orv -u' /dev/null >"$root/tmp/screen" 2>&1 || status=$?
if [ "$status" -eq 1 ] && grep -q 'Orvanel (press F1 for menu)' "$root/tmp/screen"; then
  echo "-- status $status, screen drawn ($(wc -c <"$root/tmp/screen") bytes): ok"
else
  echo "-- status $status: FAILED"; failed=1
fi
check 0 orv-print
check 0 orv-date
# libical is opened only for iCalendar output, so the package must depend on it.
check 0 orv-date --holidays 2025 --format ics --output /tmp/holidays.ics
[ "$failed" -eq 0 ] && echo "check-package: all ran" || echo "check-package: FAILED"
exit "$failed"
