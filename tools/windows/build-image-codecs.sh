#!/usr/bin/env bash
# tools/windows/build-image-codecs.sh DIR
#   Builds libpng and libjpeg as static libraries for 64-bit Windows from Debian's own source
#   packages, installed into DIR/prefix (headers in include/, libraries in lib/). JUCE's image
#   formats link them; Debian has no mingw packages of either. The sources are fetched with
#   apt-get source through the project's own list (debian-sources.list beside this script) and a
#   private apt state under DIR/apt, never the system's configuration. A finished build is kept:
#   running again with the same versions does nothing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mkdir -p "$1" && cd "$1" && pwd)
jobs=${REZIZ_JOBS:-2}

# Pinned to the versions Debian 12 ("bookworm") serves; the zlib they link is mingw's own
# (libz-mingw-w64-dev).
png_version=1.6.39-2+deb12u5
jpeg_version=1:2.1.5-2

prefix=$dir/prefix
stamp=$prefix/.built-3-libpng1.6_${png_version}-libjpeg-turbo_${jpeg_version}
[ -f "$stamp" ] && exit 0

apt_dir=$dir/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources.list.d"
apt_options=(
    -o "Dir::Etc::SourceList=$here/debian-sources.list"
    -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
    -o "Dir::State::Lists=$apt_dir/lists"
    -o "Dir::Cache=$apt_dir/cache"
    -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache="
    -o "APT::Sandbox::User=root"
    -q)

src=$dir/src
rm -rf "$src" "$prefix"
mkdir -p "$src" "$prefix"
apt-get "${apt_options[@]}" update > "$dir/apt.log" 2>&1 || { cat "$dir/apt.log"; exit 1; }
# The archive keeps only a suite's current versions: once a point release replaces a pinned one,
# take what the suite serves now rather than fail.
if ! (cd "$src" && apt-get "${apt_options[@]}" source "libpng1.6=$png_version" "libjpeg-turbo=$jpeg_version") >> "$dir/apt.log" 2>&1; then
    echo "build-image-codecs: pinned source versions not served any more, taking the current ones" >&2
    rm -rf "$src" && mkdir -p "$src"
    (cd "$src" && apt-get "${apt_options[@]}" source libpng1.6 libjpeg-turbo) >> "$dir/apt.log" 2>&1 || { cat "$dir/apt.log"; exit 1; }
fi

toolchain=$here/mingw-w64-x86_64.cmake
build() { # name source-folder cmake-options...
    local name=$1 source=$2; shift 2
    cmake -S "$source" -B "$dir/build-$name" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "$@" > "$dir/$name.log" 2>&1 &&
        ninja -C "$dir/build-$name" -j "$jobs" install >> "$dir/$name.log" 2>&1 ||
        { cat "$dir/$name.log"; exit 1; }
}

# libjpeg: without the SIMD code (it needs nasm; the editor decodes no JPEG at run time).
build jpeg "$src"/libjpeg-turbo-*/ -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF
# JUCE includes the library's internal header too, which Debian's package installs as well.
cp "$src"/libjpeg-turbo-*/jpegint.h "$prefix/include/"
# JUCE reads the header inside a namespace of its own, after <windows.h>: the Windows-only
# guard that skips `boolean` when rpcndr.h has defined it would leave JUCE's namespace without
# the type. The type stays the one the library was built with (unsigned char).
guard='#ifndef __RPCNDR_H__            /* don'"'"'t conflict if rpcndr.h already read */'
[ "$(grep -cF "$guard" "$prefix/include/jconfig.h")" = 1 ] || { echo "jconfig.h: boolean guard not found" >&2; exit 1; }
sed -i "\|^#ifndef __RPCNDR_H__|,/^#endif/{/^#ifndef __RPCNDR_H__/d;/^#endif/d}" "$prefix/include/jconfig.h"
build png "$src"/libpng1.6-*/ -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF

touch "$stamp"
