#!/usr/bin/env bash
# Builds the plug-in and our VST3 host in Release, installs the bundle where hosts look for it
# (~/.vst3, replacing an older copy) and runs the host on the installed bundle.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-dependencies.sh

build=build/release
cmake --preset release
cmake --build --preset release -j"${JOBS:-$(nproc)}"

bundle="$build/Tarnwick_artefacts/Release/VST3/Tarnwick.vst3"
installed="$HOME/.vst3/Tarnwick.vst3"
mkdir -p "$HOME/.vst3"
# Replace, not merge: files of an older build must not linger inside the bundle.
rm -rf "$installed"
cp -R "$bundle" "$installed"
echo "Installed $installed"

"$build/tools/host/tarnwick-host" "$installed"
