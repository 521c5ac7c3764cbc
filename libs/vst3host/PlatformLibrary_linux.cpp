/*
 * Linux version of the platform library calls, built on dlopen, dlsym and dlclose.
 */
#include "PlatformLibrary.h"

#include <dlfcn.h>

namespace vst3host::platformLibrary
{
void* open (const std::string& path, std::string& error)
{
    // RTLD_NOW resolves every symbol at load time, so a missing one fails here; RTLD_LOCAL keeps
    // the module's symbols out of other libraries' lookups.
    auto* handle = dlopen (path.c_str(), RTLD_NOW | RTLD_LOCAL);

    if (handle == nullptr)
    {
        const auto* reason = dlerror();
        error = "cannot open " + path + ": " + (reason != nullptr ? reason : "unknown error");
    }

    return handle;
}

void close (void* handle)
{
    dlclose (handle);
}

void* findSymbol (void* handle, const char* name)
{
    return dlsym (handle, name);
}

// Linux modules may export ModuleEntry/ModuleExit; when present the host must call them.
const char* const entryFunctionName = "ModuleEntry";
const char* const exitFunctionName = "ModuleExit";

bool callEntry (void* entryFunction, void* handle)
{
    // ModuleEntry is given the library handle and answers true on success.
    return reinterpret_cast<bool (*) (void*)> (entryFunction) (handle);
}
} // namespace vst3host::platformLibrary
