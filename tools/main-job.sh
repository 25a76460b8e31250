#!/usr/bin/env bash
# The main job: a generated plucked-guitar riff through the built VST3, written to a WAV file.
set -euo pipefail
cd "$(dirname "$0")/.."

out=build/riff-through-reziz.wav
build/bin/reziz-host build/deliverables/Reziz.vst3 \
    --rate 48000 --block 512 --signal riff --seconds 6 --output "$out" > /dev/null
echo "Rendered a guitar riff through Reziz: $PWD/$out"
