/*
 * Windows version of the platform library calls, built on LoadLibraryW, GetProcAddress and
 * FreeLibrary, with UTF-8 paths turned into UTF-16 for the wide loader.
 */
#include "PlatformLibrary.h"

#include <windows.h>

namespace vst3host::platformLibrary
{
namespace
{
std::wstring toWide (const std::string& utf8)
{
    // The first call, given no buffer, returns the number of UTF-16 units needed, and the second
    // fills a string of exactly that size; passing the byte count rather than -1 keeps the
    // terminator out of both.
    const auto length = MultiByteToWideChar (CP_UTF8, 0, utf8.c_str(), (int) utf8.size(), nullptr, 0);
    std::wstring wide ((std::size_t) length, L'\0');
    MultiByteToWideChar (CP_UTF8, 0, utf8.c_str(), (int) utf8.size(), wide.data(), length);
    return wide;
}
} // namespace

void* open (const std::string& path, std::string& error)
{
    auto* handle = LoadLibraryW (toWide (path).c_str());

    if (handle == nullptr)
        error = "cannot open " + path + ": error " + std::to_string (GetLastError());

    return reinterpret_cast<void*> (handle);
}

void close (void* handle)
{
    FreeLibrary ((HMODULE) handle);
}

void* findSymbol (void* handle, const char* name)
{
    return reinterpret_cast<void*> (GetProcAddress ((HMODULE) handle, name));
}

// Windows modules export InitDll/ExitDll; when present the host must call them.
const char* const entryFunctionName = "InitDll";
const char* const exitFunctionName = "ExitDll";

bool callEntry (void* entryFunction, void*)
{
    // InitDll takes no arguments, so the handle is not passed on.
    return reinterpret_cast<bool (*)()> (entryFunction)();
}
} // namespace vst3host::platformLibrary
