#!/usr/bin/env bash
# Runs every test: the release build's suites (unit, through the built plug-in files in the
# project's host, in Ardour, against ngspice), then the unit and stress suites again under
# ThreadSanitizer and under AddressSanitizer with UndefinedBehaviorSanitizer, and the Windows
# forms under wine beside the Linux build (their editor's screenshot: build/artifacts/).
set -euo pipefail
cd "$(dirname "$0")"

tools/install-packages.sh
jobs=${REZIZ_JOBS:-$(nproc)}

tools/build.sh release
ctest --test-dir build --output-on-failure -j "$jobs"

tools/build.sh windows
ctest --test-dir build-windows -L windows --output-on-failure -j "$jobs"

for kind in thread address; do
    tools/build.sh "$kind"
    ctest --test-dir "build-san/$kind" -L sanitize --output-on-failure -j "$jobs"
    # REZIZ_PRUNE=1 (CI): a sanitizer build is removed once its suite has passed, so that the
    # disk holds one of them at a time.
    if [[ ${REZIZ_PRUNE:-0} == 1 ]]; then rm -rf "build-san/$kind"; fi
done
