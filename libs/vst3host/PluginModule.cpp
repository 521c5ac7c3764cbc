/*
 * Opens a VST3 bundle through PlatformModule, fetches the plug-in factory from GetPluginFactory
 * and hands a version 3 factory the host context; any failure leaves factory null and error set.
 * Class descriptions are read at one of three levels, each through the factory interface for that
 * level, queried at call time, and turned into one ClassInfo with UTF-8 strings. findClass scans
 * the basic level in factory order and returns the first class whose category matches exactly.
 */
#include "PluginModule.h"

#include "Utf16.h"

#include <cstring>
#include <utility>

namespace vst3host
{
namespace
{
// Factory strings fill fixed arrays and need not be terminated when they fill them.
template <std::size_t size>
std::string fromFixed (const Steinberg::char8 (&text)[size])
{
    // strnlen stops at the first zero or at size, so a 64-byte array filled to its end gives a
    // 64-character string.
    return std::string (text, strnlen (text, size));
}

template <std::size_t size>
std::string fromFixed (const Steinberg::char16 (&text)[size])
{
    // UTF-16 arrays are converted with the array length as the limit.
    return toUtf8 (text, size);
}

// The fields every level has, including PClassInfo, which carries no flags, vendor or version.
template <typename Info>
ClassInfo describeBasics (const Info& info)
{
    ClassInfo result;
    result.classId = Steinberg::FUID::fromTUID (info.cid);
    result.category = fromFixed (info.category);
    result.name = fromFixed (info.name);
    result.cardinality = info.cardinality;
    return result;
}

// Used for both PClassInfo2 and PClassInfoW; the fromFixed overloads pick 8-bit or UTF-16
// conversion by the array's character type.
template <typename Info>
ClassInfo describe (const Info& info)
{
    auto result = describeBasics (info);
    result.classFlags = info.classFlags;
    result.subCategories = fromFixed (info.subCategories);
    result.vendor = fromFixed (info.vendor);
    result.version = fromFixed (info.version);
    result.sdkVersion = fromFixed (info.sdkVersion);
    return result;
}

template <typename Factory, typename Info, typename Reader>
std::optional<Info> readClassInfo (Steinberg::IPluginFactory& factory, int index, Reader&& reader)
{
    // The query gives null when the factory does not implement that level's interface, which ends
    // the read with nullopt before any call is made.
    const Steinberg::FUnknownPtr<Factory> levelFactory (&factory);
    Info info {};

    if (levelFactory == nullptr || reader (*levelFactory, (Steinberg::int32) index, info) != Steinberg::kResultOk)
        return std::nullopt;

    return info;
}
} // namespace

PluginModule::PluginModule (const std::string& bundlePath, const std::string& hostName, Steinberg::IPtr<Steinberg::FUnknown> hostContextExtension)
    : platform (bundlePath),
      host (Steinberg::owned (new HostApplication (hostName, std::move (hostContextExtension))))
{
    if (! platform.isLoaded())
    {
        error = platform.errorMessage();
        return;
    }

    // GetPluginFactory is looked up by its exported name and called through the SDK's
    // GetFactoryProc signature.
    const auto getFactory = reinterpret_cast<GetFactoryProc> (platform.findSymbol ("GetPluginFactory"));

    if (getFactory == nullptr)
    {
        error = "the module exports no GetPluginFactory";
        return;
    }

    // owned takes over the reference the factory function returns without adding another.
    factory = Steinberg::owned (getFactory());

    if (factory == nullptr)
    {
        error = "GetPluginFactory returned no factory";
        return;
    }

    // Hosts hand their context to a version 3 factory before creating anything.
    const Steinberg::FUnknownPtr<Steinberg::IPluginFactory3> factory3 (factory);

    if (factory3 != nullptr)
        factory3->setHostContext (host);
}

PluginModule::~PluginModule() = default;

FactoryInfo PluginModule::factoryInfo() const
{
    Steinberg::PFactoryInfo info {};

    // A missing or failing factory gives a default FactoryInfo.
    if (factory == nullptr || factory->getFactoryInfo (&info) != Steinberg::kResultOk)
        return {};

    return { fromFixed (info.vendor), fromFixed (info.url), fromFixed (info.email), info.flags };
}

int PluginModule::classCount() const
{
    // Without a factory the count is 0, so classInfo and findClass find nothing.
    return factory != nullptr ? (int) factory->countClasses() : 0;
}

std::optional<ClassInfo> PluginModule::classInfo (int index, ClassInfoLevel level) const
{
    // Some factories index their class list unchecked, so a host never asks beyond countClasses.
    if (index < 0 || index >= classCount())
        return std::nullopt;

    // A level the factory does not support, or a failed read, ends at the nullopt below.
    switch (level)
    {
        case ClassInfoLevel::basic:
            if (const auto info = readClassInfo<Steinberg::IPluginFactory, Steinberg::PClassInfo> (
                    *factory, index, [] (auto& f, auto i, auto& out) { return f.getClassInfo (i, &out); }))
                return describeBasics (*info);
            break;

        case ClassInfoLevel::extended:
            if (const auto info = readClassInfo<Steinberg::IPluginFactory2, Steinberg::PClassInfo2> (
                    *factory, index, [] (auto& f, auto i, auto& out) { return f.getClassInfo2 (i, &out); }))
                return describe (*info);
            break;

        case ClassInfoLevel::unicode:
            if (const auto info = readClassInfo<Steinberg::IPluginFactory3, Steinberg::PClassInfoW> (
                    *factory, index, [] (auto& f, auto i, auto& out) { return f.getClassInfoUnicode (i, &out); }))
                return describe (*info);
            break;
    }

    return std::nullopt;
}

std::optional<ClassInfo> PluginModule::findClass (const std::string& category) const
{
    for (int i = 0; i < classCount(); ++i)
        if (auto info = classInfo (i, ClassInfoLevel::basic); info && info->category == category)
            return info;

    return std::nullopt;
}
} // namespace vst3host
