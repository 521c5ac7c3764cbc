#!/usr/bin/env bash
# Builds the plug-in and the whole test suite, then runs it through ctest under a virtual display.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-dependencies.sh tests fuzz windows

build=build/tests
cmake --preset tests
cmake --build --preset tests -j"$(nproc)"

# Editor tests need an X display: start our own Xvfb unless one was given.
if [ -z "${DISPLAY:-}" ]; then
    display=":$((90 + RANDOM % 100))"
    Xvfb "$display" -screen 0 2560x1440x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    trap 'kill $xvfb_pid 2>/dev/null || true' EXIT
    export DISPLAY="$display"
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
fi

ctest --preset tests -j"$(nproc)"

# The saved-state fuzzer: a second tree built with clang and the sanitizers, run for a bounded time.
tools/run-fuzzer.sh build
ctest --preset fuzz

# The Windows module: cross-built, compared with this build's output, and tested under Wine.
tools/windows/run-windows-tests.sh "$build"
