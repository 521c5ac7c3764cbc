#!/usr/bin/env bash
# Fuzzes the stored state through the VST3 wrapper's setState with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer.
#   tools/run-fuzzer.sh [SECONDS [WORKERS]]   run for SECONDS (default 600) in WORKERS processes
#                                             (default 1), each logging to fuzz-N.log in build/fuzz
#   tools/run-fuzzer.sh build                 only configure and build the fuzzer (ctest runs it briefly)
# The clang tree build/fuzz holds the fuzzer and the shared code it links, not the plug-in bundle.
# New inputs collect in build/fuzz/tests/fuzz/state/corpus; findings are written beside it.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-dependencies.sh fuzz

build=build/fuzz

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target state_fuzzer -j"${JOBS:-$(nproc)}"

[ "${1:-}" = "build" ] && exit 0

workers=${2:-1}
parallel=()
[ "$workers" -gt 1 ] && parallel=(-jobs="$workers" -workers="$workers")

# Relative paths, since parallel workers run from the build folder, where they write their logs.
cd "$build"
HOME="$PWD/tests/fuzz/state/home" ./tests/fuzz/state_fuzzer "${parallel[@]}" \
    -max_total_time="${1:-600}" -timeout=10 -rss_limit_mb=4096 -max_len=16384 -print_final_stats=1 \
    -dict=../../tests/fuzz/state.dict -artifact_prefix=tests/fuzz/state/ \
    tests/fuzz/state/corpus ../../tests/fuzz/corpus
