#!/usr/bin/env bash
# Copies the built deliverables where Linux hosts look for them: ~/.vst3 and ~/.vst.
set -euo pipefail
cd "$(dirname "$0")/.."
src=build/deliverables
[ -d "$src/Reziz.vst3" ] || { echo "build the plug-in first (./setup.sh)" >&2; exit 1; }
mkdir -p ~/.vst3 ~/.vst
rm -rf ~/.vst3/Reziz.vst3
cp -r "$src/Reziz.vst3" ~/.vst3/
cp "$src/Reziz.so" ~/.vst/
echo "Installed Reziz.vst3 in ~/.vst3 and Reziz.so in ~/.vst"
