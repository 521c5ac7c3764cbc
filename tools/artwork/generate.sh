#!/usr/bin/env bash
# Redraws every embedded picture in resources/: builds the generator, runs it, and turns
# the background into a progressive JPEG (JUCE writes baseline ones).
# Usage: tools/artwork/generate.sh [BUILD_FOLDER]   (default build/artwork)
set -euo pipefail
cd "$(dirname "$0")/../.."

tools/install-dependencies.sh artwork

build=${1:-build/artwork}
cmake -S tools/artwork -B "$build" -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" -j4

generator=$(find "$build" -type f -name tarnwick-artwork -perm -u+x | head -n 1)
"$generator" resources

baseline=$(mktemp --suffix=.jpg)
trap 'rm -f "$baseline"' EXIT
mv resources/tarnwick-bg.jpg "$baseline"
jpegtran -progressive -optimize -copy none -outfile resources/tarnwick-bg.jpg "$baseline"
