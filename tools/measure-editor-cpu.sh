#!/usr/bin/env bash
# Prints how much of one core the plug-in's editor adds to a VST3 host at widths 1000, 1500 and 2000:
# the host process's CPU with the view open minus the same host loop (audio in 10 ms blocks, an empty
# host window) without it, over 5 s of silence (needles at rest) and 5 s of noise at about -10 dBFS
# (needles moving). The program is tools/editor-cpu/EditorCpuMain.cpp, on our own host library.
#
# usage: tools/measure-editor-cpu.sh [bundle [seconds per figure [seconds for the needles to settle [rounds]]]]
# With several rounds each figure is the median of its rounds, which steadies it on a busy machine.
# Without a bundle it measures this tree's own build. It starts its own Xvfb unless DISPLAY is set.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-dependencies.sh tests
build=build/tests
cmake --preset tests >/dev/null
cmake --build --preset tests --target tarnwick-editor-cpu Tarnwick_VST3 -j"$(nproc)" >/dev/null

bundle="${1:-$build/Tarnwick_artefacts/Release/VST3/Tarnwick.vst3}"
shift || true

source tools/measurement-environment.sh editor-cpu

echo "bundle: $bundle"
HOME="$home" "$build/tools/editor-cpu/tarnwick-editor-cpu" "$bundle" "$@"
