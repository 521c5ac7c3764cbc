/*
 * Builds the path of the loadable binary inside a VST3 bundle from the bundle path, a per-platform
 * Contents subfolder, the bundle's name without ".vst3" and the platform extension. For example,
 * "/plugins/Eq.vst3" on Linux gives "/plugins/Eq.vst3/Contents/x86_64-linux/Eq.so".
 */
#include "PlatformModule.h"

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

bool isSeparator (char c) { return c == '/' || c == '\\'; }

// A bundle is named <name>.vst3; trailing separators are tolerated.
std::string bundleStem (std::string bundlePath)
{
    // The size check keeps at least one character, so a path made only of separators is not
    // emptied.
    while (bundlePath.size() > 1 && isSeparator (bundlePath.back()))
        bundlePath.pop_back();

    // With no separator, find_last_of returns npos, and npos + 1 wraps to 0, so the whole string
    // is taken as the name.
    const auto name = bundlePath.substr (bundlePath.find_last_of ("/\\") + 1);
    const auto extension = name.rfind (".vst3");

    return extension == std::string::npos ? name : name.substr (0, extension);
}
} // namespace

std::string PlatformModule::binaryPath (const std::string& bundlePath)
{
    return bundlePath + binaryFolder + bundleStem (bundlePath) + binaryExtension;
}
} // namespace vst3host
