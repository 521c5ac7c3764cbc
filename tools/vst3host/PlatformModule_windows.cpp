/*
 * Loads a bundle's Windows DLL by converting the UTF-8 path to UTF-16 for LoadLibraryW, and runs
 * InitDll if it is exported. close runs ExitDll only if InitDll succeeded, then calls FreeLibrary.
 * The handle is stored as void* and cast to HMODULE at each call.
 */
#include "PlatformModule.h"

#include <windows.h>

namespace vst3host
{
namespace
{
std::wstring toWide (const std::string& utf8)
{
    // A null buffer makes this call return the needed UTF-16 length. Because the size is explicit,
    // no terminator is counted, and std::wstring supplies its own.
    const auto length = MultiByteToWideChar (CP_UTF8, 0, utf8.c_str(), (int) utf8.size(), nullptr, 0);
    std::wstring wide ((std::size_t) length, L'\0');
    MultiByteToWideChar (CP_UTF8, 0, utf8.c_str(), (int) utf8.size(), wide.data(), length);
    return wide;
}
} // namespace

PlatformModule::PlatformModule (const std::string& bundlePath)
{
    const auto path = binaryPath (bundlePath);
    handle = LoadLibraryW (toWide (path).c_str());

    if (handle == nullptr)
    {
        // GetLastError is read at once, before any later API call replaces the code.
        error = "cannot open " + path + ": error " + std::to_string (GetLastError());
        return;
    }

    // Windows modules export InitDll/ExitDll; when present the host must call them.
    using EntryFunction = bool (*)();

    if (auto* entry = reinterpret_cast<EntryFunction> (findSymbol ("InitDll")))
    {
        if (! entry())
        {
            error = "InitDll of " + path + " failed";
            // entered is still false, so ExitDll is skipped and only FreeLibrary runs.
            close();
            return;
        }

        entered = true;
    }
}

PlatformModule::~PlatformModule() { close(); }

void PlatformModule::close()
{
    using ExitFunction = bool (*)();

    if (entered)
        if (auto* exit = reinterpret_cast<ExitFunction> (findSymbol ("ExitDll")))
            exit();

    entered = false;

    if (handle != nullptr)
        FreeLibrary ((HMODULE) handle);

    handle = nullptr;
}

void* PlatformModule::findSymbol (const char* name) const
{
    // GetProcAddress returns FARPROC; the cast gives the same void* result as the Linux build.
    return handle != nullptr ? reinterpret_cast<void*> (GetProcAddress ((HMODULE) handle, name)) : nullptr;
}
} // namespace vst3host
