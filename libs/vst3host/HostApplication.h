#pragma once

#include "HostObject.h"

#include <pluginterfaces/base/smartpointer.h>
#include <pluginterfaces/vst/ivsthostapplication.h>

#include <string>

namespace vst3host
{
// The host context handed to the factory and to every component and controller it creates. Some hosts
// also answer for interfaces of other objects through it (a Linux run loop, for one): any extension given
// is asked for what the context itself does not offer.
class HostApplication : public HostObject<Steinberg::Vst::IHostApplication>
{
public:
    explicit HostApplication (std::string hostName, Steinberg::IPtr<Steinberg::FUnknown> extension = {});

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** object) override;
    Steinberg::tresult PLUGIN_API getName (Steinberg::Vst::String128 name) override;

    // Hosts create IMessage and IAttributeList objects for plug-ins that talk across modules; a component and
    // controller that share one module, as ours do, never ask, so none are offered.
    Steinberg::tresult PLUGIN_API createInstance (Steinberg::TUID classId, Steinberg::TUID interfaceId, void** object) override;

private:
    const std::string name;
    const Steinberg::IPtr<Steinberg::FUnknown> extension;
};
} // namespace vst3host
