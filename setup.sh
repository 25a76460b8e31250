#!/usr/bin/env bash
# Fresh machine to working plug-in: installs Debian's packages, builds every deliverable into
# build/deliverables/ (the 64-bit Windows forms in build/deliverables/windows/) and renders a
# generated guitar riff through the built VST3 (the main job).
set -euo pipefail
cd "$(dirname "$0")"

tools/install-packages.sh
tools/build.sh release
tools/build.sh windows
tools/main-job.sh
