#pragma once

#include <string>

namespace vst3host
{
// The platform's share of loading a VST3 bundle: where its binary lies, how the shared library is opened,
// which entry and exit functions the module wants, and how symbols are found (PlatformLibrary.h).
class PlatformModule
{
public:
    // Opens the binary inside the bundle and calls the module's entry function; check isLoaded() afterwards.
    explicit PlatformModule (const std::string& bundlePath);

    // Calls the module's exit function and closes the library.
    ~PlatformModule();

    PlatformModule (const PlatformModule&) = delete;
    PlatformModule& operator= (const PlatformModule&) = delete;

    bool isLoaded() const { return handle != nullptr; }
    const std::string& errorMessage() const { return error; }

    void* findSymbol (const char* name) const;

    // The bundle's binary for this platform, e.g. Contents/x86_64-linux/<name>.so.
    static std::string binaryPath (const std::string& bundlePath);

private:
    void close();

    void* handle = nullptr;
    bool entered = false;
    std::string error;
};
} // namespace vst3host
