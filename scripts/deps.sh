#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, only those missing.
# Usage: scripts/deps.sh [run|test]
set -euo pipefail

RUN_PKGS=(cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core libepoxy-dev libglm-dev
  libsqlite3-dev nlohmann-json3-dev libstb-dev libcli11-dev libimgui-dev
  libgl1-mesa-dri libglx-mesa0)
TEST_PKGS=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth mesa-utils sqlite3 xdotool
  clang libclang-rt-14-dev)

pkgs=("${RUN_PKGS[@]}")
[ "${1:-run}" = test ] && pkgs+=("${TEST_PKGS[@]}")

missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}" >&2
SUDO=()
[ "$(id -u)" -ne 0 ] && SUDO=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
