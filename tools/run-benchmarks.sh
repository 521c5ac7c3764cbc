#!/usr/bin/env bash
# Builds and runs the processing benchmarks, then prints each processBlock time divided by the
# filter floor of the same block size, measured in the same run; then times restoring and saving the
# state. Extra arguments go to both benchmark programs (for example --benchmark_filter=512).
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-dependencies.sh benchmarks

build=build/benchmarks
cmake --preset benchmarks
cmake --build --preset benchmarks -j"$(nproc)"

# Repetitions in random order, so that a busy machine disturbs the floor and the chain alike.
"$build/benchmarks/tarnwick_benchmarks" \
    --benchmark_repetitions=9 \
    --benchmark_enable_random_interleaving=true \
    --benchmark_display_aggregates_only=true \
    "$@"

# A host's setState and the save after it through the built bundle: the plug-in's own state, the largest
# of each shape that a restore accepts, and the reported ones that it refuses.
"$build/benchmarks/tarnwick_state_benchmarks" --benchmark_min_time=0.05 "$@"
