#!/usr/bin/env bash
# tools/build.sh release|thread|address|windows
#   release: build/ with the deliverables in build/deliverables/
#   thread, address: build-san/<kind>/, the tests under ThreadSanitizer or
#   AddressSanitizer with UndefinedBehaviorSanitizer
#   windows: build-windows/, the 64-bit Windows forms cross-compiled with mingw-w64, with
#   their deliverables in build/deliverables/windows/ and their tests (run under wine)
set -euo pipefail
cd "$(dirname "$0")/.."

kind=${1:-release}
# One compile of the model's Eigen templates takes up to about 2.5 GB (more under the
# sanitizers): run no more jobs than the memory holds.
memory_jobs=$(awk '/MemAvailable/ { j = int($2 / (2.5 * 1024 * 1024)); print (j < 1 ? 1 : j) }' /proc/meminfo)
jobs=${REZIZ_JOBS:-$(( memory_jobs < $(nproc) ? memory_jobs : $(nproc) ))}
case "$kind" in
    release) dir=build; flags=(-DCMAKE_BUILD_TYPE=Release) ;;
    thread|address) dir=build-san/$kind; flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DREZIZ_SANITIZE=$kind) ;;
    windows)
        dir=build-windows
        REZIZ_JOBS=$jobs tools/windows/build-image-codecs.sh "$dir/codecs"
        flags=(-DCMAKE_BUILD_TYPE=Release
               -DCMAKE_TOOLCHAIN_FILE="$PWD/tools/windows/mingw-w64-x86_64.cmake"
               -DREZIZ_WINDOWS_CODECS="$PWD/$dir/codecs/prefix"
               -DREZIZ_DELIVERABLES="$PWD/build/deliverables/windows"
               -DREZIZ_LINUX_BUILD="$PWD/build") ;;
    *) echo "usage: $0 release|thread|address|windows" >&2; exit 2 ;;
esac

mkdir -p "$dir"
cmake -S . -B "$dir" -G Ninja "${flags[@]}" > "$dir/configure.log" 2>&1 || { cat "$dir/configure.log"; exit 1; }
ninja -C "$dir" -j "$jobs"
