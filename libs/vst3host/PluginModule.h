#pragma once

#include "HostApplication.h"
#include "PlatformModule.h"

#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/base/smartpointer.h>

#include <optional>
#include <string>

namespace vst3host
{
struct FactoryInfo
{
    std::string vendor;
    std::string url;
    std::string email;
    Steinberg::int32 flags = 0;
};

// Which factory interface a class description is read through.
enum class ClassInfoLevel
{
    basic, // IPluginFactory: PClassInfo
    extended, // IPluginFactory2: PClassInfo2
    unicode // IPluginFactory3: PClassInfoW
};

struct ClassInfo
{
    Steinberg::FUID classId;
    std::string category;
    std::string name;
    Steinberg::int32 cardinality = 0;

    // Only the extended and unicode levels carry these.
    Steinberg::uint32 classFlags = 0;
    std::string subCategories;
    std::string vendor;
    std::string version;
    std::string sdkVersion;
};

// A loaded VST3 module and its factory. Everything created from it must be released before it is destroyed.
class PluginModule
{
public:
    // The host context offers the extension's interfaces too (see HostApplication).
    explicit PluginModule (const std::string& bundlePath,
                           const std::string& hostName = "Tarnwick VST3 Host",
                           Steinberg::IPtr<Steinberg::FUnknown> hostContextExtension = {});
    ~PluginModule();

    PluginModule (const PluginModule&) = delete;
    PluginModule& operator= (const PluginModule&) = delete;

    bool isLoaded() const { return factory != nullptr; }
    const std::string& errorMessage() const { return error; }

    FactoryInfo factoryInfo() const;
    int classCount() const;

    // Empty when the index is out of range or the factory does not offer that level.
    std::optional<ClassInfo> classInfo (int index, ClassInfoLevel level = ClassInfoLevel::unicode) const;

    // The first class of the given category, e.g. "Audio Module Class".
    std::optional<ClassInfo> findClass (const std::string& category) const;

    template <typename Interface>
    Steinberg::IPtr<Interface> createInstance (const Steinberg::FUID& classId) const
    {
        void* object = nullptr;

        if (factory == nullptr
            || factory->createInstance (classId.toTUID(), Interface::iid.toTUID(), &object) != Steinberg::kResultOk
            || object == nullptr)
            return {};

        return Steinberg::owned (static_cast<Interface*> (object));
    }

    HostApplication& hostContext() const { return *host; }

private:
    PlatformModule platform;
    Steinberg::IPtr<HostApplication> host;
    Steinberg::IPtr<Steinberg::IPluginFactory> factory;
    std::string error;
};
} // namespace vst3host
