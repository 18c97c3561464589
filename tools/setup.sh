#!/usr/bin/env bash
# Installs the Debian packages that building, playing or testing needs, when any is missing.
# Usage: tools/setup.sh [play|test|bench]   (default: play)
set -euo pipefail

want=${1:-play}
# dpkg-dev and file: CPack finds the Debian package's dependencies with them. The tests check
# that package with lintian, appstream (appstreamcli), desktop-file-utils and man-db (man).
packages=(cmake g++ make pkg-config
          libsdl1.2-dev libsdl-mixer1.2-dev
          libgl-dev libglu1-mesa-dev libgl1-mesa-dri liblua5.1-0-dev libvorbis-dev python3
          dpkg-dev file)
case "$want" in
  play) ;;
  test|bench)
    packages+=(xvfb xauth xdotool imagemagick x11-utils curl clang clang-tidy libclang-rt-14-dev
               libgtest-dev libgmock-dev libbenchmark-dev chromium nodejs npm
               lintian appstream desktop-file-utils man-db)
    [ "$want" = bench ] && packages+=(lighttpd busybox apache2-utils iproute2)
    ;;
  *) echo "usage: $0 [play|test|bench]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  # A command that the machine already has from elsewhere (node, npm) needs no package.
  case "$p" in nodejs) command -v node >/dev/null && continue ;; npm) command -v npm >/dev/null && continue ;; esac
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
  sudo=(sudo -n)
else
  echo "These packages are missing: ${missing[*]}" >&2
  echo "Install them as root, then run this again:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
