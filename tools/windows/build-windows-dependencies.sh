#!/usr/bin/env bash
# Builds the libraries that Debian's JUCE leaves out (libpng, libjpeg) for MinGW-w64 from Debian's
# own source packages, into build/win-deps/prefix. zlib comes ready-made from libz-mingw-w64-dev.
# Skips all work when the prefix is complete; remove build/win-deps to build them again.
set -euo pipefail
cd "$(dirname "$0")/../.."

deps="$PWD/build/win-deps"
prefix="$deps/prefix"
stamp="$prefix/complete"
jobs="${JOBS:-$(nproc)}"
toolchain="$PWD/cmake/mingw-w64.cmake"

if [ -f "$stamp" ]; then
    exit 0
fi

# A private apt configuration with deb-src entries: the system's sources stay untouched.
apt_dir="$deps/apt"
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
# The package mirror serves no source packages of the security archive, only the point releases.
cat > "$apt_dir/sources.list" <<SOURCES
deb-src [signed-by=$keyring] http://deb.debian.org/debian bookworm main
deb-src [signed-by=$keyring] http://deb.debian.org/debian bookworm-updates main
SOURCES
apt_options=(
    -o "Dir::Etc::SourceList=$apt_dir/sources.list"
    -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
    -o "Dir::State::Lists=$apt_dir/lists"
    -o "Dir::Cache=$apt_dir/cache"
    # Our folders are root's; apt's download user could not write into them.
    -o "APT::Sandbox::User=root"
)
apt-get "${apt_options[@]}" update -qq

# apt checks every downloaded file against the signed Sources index before dpkg-source unpacks it.
sources="$deps/src"
rm -rf "$sources" "$deps/build" "$prefix"
mkdir -p "$sources"
(cd "$sources" && apt-get "${apt_options[@]}" source -qq --only-source libpng1.6 libjpeg-turbo)

build_with_cmake() {
    local name=$1
    shift
    local source_dir
    source_dir=$(find "$sources" -mindepth 1 -maxdepth 1 -type d -name "$name-*")
    cmake -S "$source_dir" -B "$deps/build/$name" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DTARNWICK_WINDOWS_PREFIX="$prefix" \
        -DCMAKE_INSTALL_PREFIX="$prefix" "$@"
    cmake --build "$deps/build/$name" -j"$jobs"
    cmake --install "$deps/build/$name"
}

build_with_cmake libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF
# Its SIMD code would need nasm; the editor decodes one JPEG per run and needs no such speed.
build_with_cmake libjpeg-turbo -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF

# JUCE includes jpeglib.h with JPEG_INTERNALS defined, which pulls in the private jpegint.h.
cp "$(find "$sources" -mindepth 2 -maxdepth 2 -path '*/libjpeg-turbo-*/jpegint.h')" "$prefix/include/"
# JUCE includes jpeglib.h inside a namespace after windows.h, then names jpeglibNamespace::boolean.
# The Windows jconfig.h skips its typedef once rpcndr.h was read; in C++ it must stay (same type).
sed -i 's|^#ifndef __RPCNDR_H__ .*|#if !defined(__RPCNDR_H__) \|\| defined(__cplusplus)|' "$prefix/include/jconfig.h"
grep -q 'defined(__cplusplus)' "$prefix/include/jconfig.h"

# The stamp names the source packages it was built from.
(cd "$sources" && ls -- *.dsc) > "$stamp"
