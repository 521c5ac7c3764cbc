#!/usr/bin/env bash
# Installs the Debian packages a command needs; does nothing for those already present.
# Usage: tools/install-dependencies.sh [PROFILE...]
#   build       the plug-in and our VST3 host (always installed; the default)
#   tests       the unit, editor and host tests and the benchmarks they keep compiling, under Xvfb
#   fuzz        the saved-state fuzzer
#   windows     the MinGW-w64 cross build and Wine to run its tests (tools/windows/, tests/windows/)
#   benchmarks  the processing benchmarks alone
#   artwork     the artwork generator (tools/artwork/)
set -euo pipefail

build=(
    cmake g++ pkgconf make
    juce-modules-source
    libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxext-dev libxcomposite-dev
    libfreetype-dev libfontconfig1-dev libpng-dev libjpeg-dev zlib1g-dev libasound2-dev
    # Every tree configures our host library, whose view part clicks into the editor through XTEST.
    libxtst-dev
)
tests=(
    libgtest-dev libbenchmark-dev
    xvfb xauth x11-utils
    # The state tests restore under Latin-1 and Turkish locales too; this package has their sources.
    locales
)
# clang with libFuzzer and the sanitizer runtimes; llvm puts llvm-symbolizer on the PATH, where the
# sanitizers look for it to name the frames of a report.
fuzz=(clang-14 libclang-rt-14-dev llvm locales)
windows=(
    # The -posix compilers: the -win32 thread model has no std::mutex.
    gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    libz-mingw-w64-dev
    # apt-get source unpacks the libpng and libjpeg-turbo source packages with dpkg-source.
    dpkg-dev
    # GoogleTest's sources, built with the cross compiler.
    googletest
    wine wine64
    # Wine's desktop needs a display: xvfb-run gives one when none is set.
    xvfb xauth
    # tools/windows/compare-renders.py
    python3
)
benchmarks=(libbenchmark-dev)
# Its typefaces, and jpegtran for the progressive background.
artwork=(fonts-dejavu-core fonts-dejavu-extra libjpeg-turbo-progs)

packages=("${build[@]}")
for profile in "$@"; do
    case "$profile" in
        build) ;;
        tests) packages+=("${tests[@]}") ;;
        fuzz) packages+=("${fuzz[@]}") ;;
        windows) packages+=("${windows[@]}") ;;
        benchmarks) packages+=("${benchmarks[@]}") ;;
        artwork) packages+=("${artwork[@]}") ;;
        *)
            echo "unknown profile '$profile': build, tests, fuzz, windows, benchmarks or artwork" >&2
            exit 2
            ;;
    esac
done

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

if [ ${#missing[@]} -gt 0 ]; then
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The locales the state tests and the fuzzer restore under, beyond C and C.UTF-8: compiled into the
# system's locale archive, where setlocale finds them.
if [[ " $* " == *" tests "* || " $* " == *" fuzz "* ]]; then
    for locale in en_US:ISO-8859-1 tr_TR:UTF-8; do
        name=${locale%%:*} charmap=${locale#*:}
        locale -a | grep -qix "$name.${charmap//-/}" || $sudo localedef -i "$name" -f "$charmap" "$name.$charmap"
    done
fi
