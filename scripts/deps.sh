#!/usr/bin/env bash
# Installs the Debian packages a step needs when they are missing.
# Usage: scripts/deps.sh run|test
set -euo pipefail

run_packages=(g++ cmake ninja-build pkg-config libncurses-dev libpng-dev python3
  libcli11-dev nlohmann-json3-dev libical-dev libgeonames-dev)
test_packages=(man-db zsh desktop-file-utils libgtest-dev libgmock-dev libbenchmark-dev tmux faketime
  python3 python3-pyte python3-pexpect python3-pyluach hebcal hdate khal calcurse nodejs
  clang clang-format libclang-rt-14-dev chromium
  xvfb x11-apps xdotool dbus-daemon xterm xfce4-terminal konsole mlterm screen fonts-freefont-ttf
  rxvt-unicode stterm qterminal tilix terminator gnome-terminal kitty alacritty
  qemu-system-x86 linux-image-amd64 busybox-static)

packages=("${run_packages[@]}")
[ "${1:-run}" = test ] && packages+=("${test_packages[@]}")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}" >&2
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
