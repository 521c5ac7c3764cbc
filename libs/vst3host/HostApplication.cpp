/*
 * Answers a plug-in's queries with its own interfaces first and falls back to an optional
 * extension object; it gives the host's name and creates no objects.
 */
#include "HostApplication.h"

#include "Utf16.h"

namespace vst3host
{
HostApplication::HostApplication (std::string hostName, Steinberg::IPtr<Steinberg::FUnknown> extensionToOffer)
    : name (std::move (hostName)),
      extension (std::move (extensionToOffer))
{
}

Steinberg::tresult PLUGIN_API HostApplication::queryInterface (const Steinberg::TUID iid, void** object)
{
    const auto result = HostObject::queryInterface (iid, object);

    // A found interface, or no extension to ask, ends the lookup here.
    if (result == Steinberg::kResultOk || extension == nullptr)
        return result;

    return extension->queryInterface (iid, object);
}

Steinberg::tresult PLUGIN_API HostApplication::getName (Steinberg::Vst::String128 destination)
{
    toString128 (name, destination);
    return Steinberg::kResultOk;
}

// Clears the out-pointer so the caller never sees a stale object.
Steinberg::tresult PLUGIN_API HostApplication::createInstance (Steinberg::TUID, Steinberg::TUID, void** object)
{
    *object = nullptr;
    return Steinberg::kNoInterface;
}
} // namespace vst3host
