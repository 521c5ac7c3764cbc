#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; does nothing for those already present.
set -euo pipefail

packages=(
    cmake g++ pkgconf make
    juce-modules-source
    libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxext-dev libxcomposite-dev
    # The host harness clicks into the editor view through the XTEST extension.
    libxtst-dev
    libfreetype-dev libfontconfig1-dev libpng-dev libjpeg-dev zlib1g-dev libasound2-dev
    libgtest-dev libbenchmark-dev
    xvfb xauth x11-utils
    # The saved-state fuzzer: clang with libFuzzer and the sanitizer runtimes; llvm puts llvm-symbolizer
    # on the PATH, where the sanitizers look for it to name the frames of a report.
    clang-14 libclang-rt-14-dev llvm
    # The artwork generator: its typefaces, and jpegtran for the progressive background.
    fonts-dejavu-core fonts-dejavu-extra libjpeg-turbo-progs
)

# With --windows: the MinGW-w64 cross build and Wine to run it (tools/windows/).
if [ "${1:-}" = "--windows" ]; then
    packages+=(
        # The -posix compilers: the -win32 thread model has no std::mutex.
        gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
        libz-mingw-w64-dev
        # apt-get source unpacks the libpng and libjpeg-turbo source packages with dpkg-source.
        dpkg-dev
        # GoogleTest's sources, built with the cross compiler.
        googletest
        wine wine64
        # tools/windows/compare-renders.py
        python3
    )
fi

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
