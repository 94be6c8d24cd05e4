#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the benchmarks need,
# only those that are missing. As root it installs them; as any other user it
# prints the one command to run and stops.
set -eu
packages=(cmake make g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev googletest
          libncurses-dev libsdl2-dev libx11-dev libpng-dev nlohmann-json3-dev console-setup-linux
          tmux xvfb xdotool x11-apps clang libclang-rt-14-dev ngspice man-db dpkg-dev
          emscripten nodejs chromium python3 python3-xlib desktop-file-utils file
          libcli11-dev libtomlplusplus-dev lintian)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q "${missing[@]}"
