#!/usr/bin/env bash
# Cross-builds the Windows module with its host tests, compares its output with the Linux module's,
# and runs the host tests under Wine, with a private prefix and home inside the build folder.
# Usage: tools/windows/run-windows-tests.sh [LINUX_BUILD_FOLDER]   (default build/tests)
set -euo pipefail

# Packages first, xvfb-run below among them; the Linux build it compares with is a tests tree.
"$(dirname "$0")/../install-dependencies.sh" tests windows

# Wine's desktop binds to the display of the prefix's first process and the editor test opens a window:
# without a display, run the whole script on a virtual one of its own.
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run --auto-servernum --server-args="-screen 0 2560x1440x24 -nolisten tcp" "$0" "$@"
fi

cd "$(dirname "$0")/../.."

linux_build=${1:-build/tests}
build=build/win
jobs=${JOBS:-$(nproc)}

tools/windows/build-windows.sh
cmake --build --preset windows -j"$jobs"

# The same environment as the windows test preset's.
export WINEPREFIX="$PWD/$build/wine/prefix"
export HOME="$PWD/$build/wine/home"
export WINEDEBUG=-all
# No network here: keep Wine from offering to download Mono and Gecko while it makes the prefix.
export WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$HOME"
# A server left over from an earlier run would keep that run's display.
wineserver --kill 2>/dev/null || true
trap 'wineserver --kill 2>/dev/null || true' EXIT
wineboot --init

# The same signal and settings through both modules must give the same samples.
cmake --preset tests -B "$linux_build"
cmake --build "$linux_build" --target Tarnwick_VST3 tarnwick-render -j"$jobs"
bundle=Tarnwick_artefacts/Release/VST3/Tarnwick.vst3
"$linux_build/tools/render/tarnwick-render" "$linux_build/$bundle" "$build/render-linux.f32"
wine "$build/tools/render/tarnwick-render.exe" "$build/$bundle" "$build/render-windows.f32"
tools/windows/compare-renders.py "$build/render-linux.f32" "$build/render-windows.f32"

ctest --preset windows -j"$jobs"
