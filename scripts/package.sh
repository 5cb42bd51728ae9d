#!/usr/bin/env bash
# Builds the Debian package from this checkout and installs it with apt:
# installs the build dependencies that debian/control names, builds the
# binary package unsigned (dpkg-buildpackage -us -uc -b), moves what it made
# into build/deb/ and installs the .deb with apt. Runs as root or through sudo.
set -euo pipefail
cd "$(dirname "$0")/.."
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
apt_get=("${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get)

"${apt_get[@]}" update -qq
"${apt_get[@]}" install -y -qq --no-install-recommends dpkg-dev debhelper >&2
"${apt_get[@]}" build-dep -y -qq ./ >&2

dpkg-buildpackage -us -uc -b -Jauto

version=$(dpkg-parsechangelog -S Version)
arch=$(dpkg --print-architecture)
mkdir -p build/deb
for f in ../orvanel_"${version}"_"${arch}".{deb,buildinfo,changes} \
         ../orvanel-dbgsym_"${version}"_"${arch}".*deb; do
  [ -e "$f" ] && mv -f "$f" build/deb/
done
deb=build/deb/orvanel_${version}_${arch}.deb
echo "Built $deb" >&2
"${apt_get[@]}" install -y --reinstall "./$deb"
