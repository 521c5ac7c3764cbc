#!/usr/bin/env bash
# Cross-builds the plug-in for 64-bit Windows with MinGW-w64:
# build/win/Tarnwick_artefacts/Release/VST3/Tarnwick.vst3/Contents/x86_64-win/Tarnwick.vst3
set -euo pipefail
cd "$(dirname "$0")/../.."

tools/install-dependencies.sh windows
tools/windows/build-windows-dependencies.sh

build=build/win
# The preset names Debian's JUCE config directly, since the toolchain keeps package searches inside
# MinGW's folders; that config imports the native juceaide, which the cross build runs to generate its sources.
cmake --preset windows
cmake --build --preset windows --target Tarnwick_VST3 -j"${JOBS:-$(nproc)}"

# A host loads the module on its own: it may import Windows' system DLLs and nothing else.
module="$build/Tarnwick_artefacts/Release/VST3/Tarnwick.vst3/Contents/x86_64-win/Tarnwick.vst3"
system_dlls="advapi32 comdlg32 dxgi gdi32 imm32 kernel32 msvcrt ole32 oleaut32 shell32 shlwapi user32
             version wininet winmm ws2_32 wsock32"
for dll in $(x86_64-w64-mingw32-objdump -p "$module" | awk '/DLL Name:/ { print tolower($3) }'); do
    if ! grep -qw "${dll%.dll}" <<< "$system_dlls"; then
        echo "$module imports $dll, which Windows does not have" >&2
        exit 1
    fi
done
echo "$module imports only system DLLs"
