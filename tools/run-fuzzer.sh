#!/usr/bin/env bash
# Fuzzes the processor's saved state with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer.
#   tools/run-fuzzer.sh [SECONDS]   run for SECONDS (default 600)
#   tools/run-fuzzer.sh build       only configure and build the fuzzer (ctest runs it briefly)
# The clang tree build/fuzz holds the fuzzer and the shared code it links, not the plug-in bundle.
# New inputs collect in build/fuzz/tests/fuzz/state/corpus; findings are written beside it.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-dependencies.sh fuzz

build=build/fuzz
work="$build/tests/fuzz/state"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)"

[ "${1:-}" = "build" ] && exit 0

HOME="$PWD/$work/home" "$build/tests/fuzz/state_fuzzer" \
    -max_total_time="${1:-600}" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
    -dict=tests/fuzz/state.dict -artifact_prefix="$work/" \
    "$work/corpus" tests/fuzz/corpus
