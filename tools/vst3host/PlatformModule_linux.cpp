/*
 * Loads a bundle's Linux shared object with dlopen and, if it exports ModuleEntry, calls it with
 * the handle. close calls ModuleExit only after a successful entry, then dlcloses. Any failure
 * leaves a message in error and a null handle.
 */
#include "PlatformModule.h"

#include <dlfcn.h>

namespace vst3host
{
PlatformModule::PlatformModule (const std::string& bundlePath)
{
    const auto path = binaryPath (bundlePath);
    // RTLD_NOW resolves every symbol at load, so unresolved ones fail here. RTLD_LOCAL keeps the
    // module's symbols out of global lookup.
    handle = dlopen (path.c_str(), RTLD_NOW | RTLD_LOCAL);

    if (handle == nullptr)
    {
        const auto* reason = dlerror();
        error = "cannot open " + path + ": " + (reason != nullptr ? reason : "unknown error");
        return;
    }

    // Linux modules may export ModuleEntry/ModuleExit; when present the host must call them.
    using EntryFunction = bool (*) (void*);

    if (auto* entry = reinterpret_cast<EntryFunction> (findSymbol ("ModuleEntry")))
    {
        if (! entry (handle))
        {
            error = "ModuleEntry of " + path + " failed";
            // entered is still false here, so close only unloads and skips ModuleExit.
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
        if (auto* exit = reinterpret_cast<ExitFunction> (findSymbol ("ModuleExit")))
            exit();

    // Both flags are cleared, so a second close (the destructor after an explicit one) does
    // nothing.
    entered = false;

    if (handle != nullptr)
        dlclose (handle);

    handle = nullptr;
}

void* PlatformModule::findSymbol (const char* name) const
{
    return handle != nullptr ? dlsym (handle, name) : nullptr;
}
} // namespace vst3host
