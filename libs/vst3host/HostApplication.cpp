#include "HostApplication.h"

#include "Utf16.h"

namespace vst3host
{
HostApplication::HostApplication (std::string hostName) : name (std::move (hostName)) {}

Steinberg::tresult PLUGIN_API HostApplication::getName (Steinberg::Vst::String128 destination)
{
    toString128 (name, destination);
    return Steinberg::kResultOk;
}

Steinberg::tresult PLUGIN_API HostApplication::createInstance (Steinberg::TUID, Steinberg::TUID, void** object)
{
    *object = nullptr;
    return Steinberg::kNoInterface;
}
} // namespace vst3host
