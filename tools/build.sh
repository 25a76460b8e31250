#!/usr/bin/env bash
# tools/build.sh release|thread|address
#   release: build/ with the deliverables in build/deliverables/
#   thread, address: build-san/<kind>/, the tests under ThreadSanitizer or
#   AddressSanitizer with UndefinedBehaviorSanitizer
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
    *) echo "usage: $0 release|thread|address" >&2; exit 2 ;;
esac

mkdir -p "$dir"
cmake -S . -B "$dir" -G Ninja "${flags[@]}" > "$dir/configure.log" 2>&1 || { cat "$dir/configure.log"; exit 1; }
ninja -C "$dir" -j "$jobs"
