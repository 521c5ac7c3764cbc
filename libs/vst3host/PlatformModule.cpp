/*
 * Finds the bundle's binary for this platform, opens it and calls the module's entry function when
 * it exports one. close undoes both in reverse order, and entered records that entry succeeded, so
 * that the exit function is only called after it. A second close does nothing, because handle and
 * entered are reset.
 */
#include "PlatformModule.h"

#include "PlatformLibrary.h"

namespace vst3host
{
namespace
{
#if defined(_WIN32)
constexpr const char* binaryFolder = "\\Contents\\x86_64-win\\";
constexpr const char* binaryExtension = ".vst3";
#else
constexpr const char* binaryFolder = "/Contents/x86_64-linux/";
constexpr const char* binaryExtension = ".so";
#endif

bool isSeparator (char c)
{
    return c == '/' || c == '\\';
}

// A bundle is named <name>.vst3; trailing separators are tolerated.
std::string bundleStem (std::string bundlePath)
{
    // A lone separator is kept; "/plugins/Delay.vst3/" becomes "/plugins/Delay.vst3".
    while (bundlePath.size() > 1 && isSeparator (bundlePath.back()))
        bundlePath.pop_back();

    // With no separator, find_last_of gives npos, and npos + 1 wraps to 0, so the whole string is
    // the name.
    const auto name = bundlePath.substr (bundlePath.find_last_of ("/\\") + 1);
    const auto extension = name.rfind (".vst3");

    // "Delay.vst3" gives "Delay"; a name without ".vst3" is returned whole.
    return extension == std::string::npos ? name : name.substr (0, extension);
}
} // namespace

PlatformModule::PlatformModule (const std::string& bundlePath)
{
    const auto path = binaryPath (bundlePath);
    handle = platformLibrary::open (path, error);

    if (handle == nullptr)
        return;

    // A module without an entry function stays loaded with entered false, so close will not call
    // its exit function.
    if (auto* entry = findSymbol (platformLibrary::entryFunctionName))
    {
        if (! platformLibrary::callEntry (entry, handle))
        {
            error = std::string (platformLibrary::entryFunctionName) + " of " + path + " failed";
            // Closing here leaves handle null, so isLoaded() is false while the error stays
            // readable.
            close();
            return;
        }

        entered = true;
    }
}

PlatformModule::~PlatformModule() { close(); }

void PlatformModule::close()
{
    if (entered)
        if (auto* exit = findSymbol (platformLibrary::exitFunctionName))
            reinterpret_cast<bool (*)()> (exit)();

    entered = false;

    if (handle != nullptr)
        platformLibrary::close (handle);

    handle = nullptr;
}

void* PlatformModule::findSymbol (const char* name) const
{
    return handle != nullptr ? platformLibrary::findSymbol (handle, name) : nullptr;
}

std::string PlatformModule::binaryPath (const std::string& bundlePath)
{
    // "/plugins/Delay.vst3" on Linux gives "/plugins/Delay.vst3/Contents/x86_64-linux/Delay.so".
    return bundlePath + binaryFolder + bundleStem (bundlePath) + binaryExtension;
}
} // namespace vst3host
