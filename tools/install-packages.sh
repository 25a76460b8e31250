#!/usr/bin/env bash
# Installs what building and testing Reziz needs, from Debian's packages only. Idempotent.
set -euo pipefail

packages=(
    # build
    cmake ninja-build g++ pkg-config
    juce-modules-source libeigen3-dev fst-dev
    libasound2-dev libfreetype-dev libfontconfig1-dev libx11-dev libxrandr-dev libxinerama-dev
    libxcursor-dev libxext-dev libcurl4-openssl-dev zlib1g-dev libpng-dev libjpeg-dev
    # tests
    ardour ngspice xvfb python3 python3-pil fonts-dejavu-core gdb
    # Windows forms: cross compiler, zlib for it, wine to test them, and the tools that fetch
    # and unpack Debian's libpng and libjpeg sources to build them for the target
    g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine64 dpkg-dev
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO=sudo
    $SUDO apt-get update -q
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
