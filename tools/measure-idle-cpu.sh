#!/usr/bin/env bash
# Prints what a loaded plug-in costs a VST3 host that does nothing with it: the host process's CPU as a
# share of one core and the wakeups per second of the framework's plug-in message thread, with 1 and 16
# instances, no editor and no audio, once with a host context that offers no IRunLoop and once with one
# that offers it. Then times instance destruction over create, restore, save, destroy cycles and over
# cycles that open and close the editor in a frame that offers IRunLoop. The program is
# tools/idle-cpu/IdleCpuMain.cpp, on our own host library.
#
# usage: tools/measure-idle-cpu.sh [bundle [seconds per figure [seconds to settle [instance cycles [editor cycles]]]]]
# Without a bundle it measures this tree's own build. It starts its own Xvfb unless DISPLAY is set: a host
# has a display, and the plug-in's message thread watches its connection.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-dependencies.sh tests
build=build/tests
cmake --preset tests >/dev/null
cmake --build --preset tests --target tarnwick-idle-cpu Tarnwick_VST3 -j"$(nproc)" >/dev/null

bundle="${1:-$build/Tarnwick_artefacts/Release/VST3/Tarnwick.vst3}"
seconds="${2:-30}"
settling="${3:-10}"
instance_cycles="${4:-1000}"
editor_cycles="${5:-200}"

source tools/measurement-environment.sh idle-cpu

echo "bundle: $bundle"
HOME="$home" "$build/tools/idle-cpu/tarnwick-idle-cpu" "$bundle" "$seconds" "$settling"
echo
HOME="$home" "$build/tools/idle-cpu/tarnwick-idle-cpu" --cycles "$bundle" "$instance_cycles" "$editor_cycles"
