#pragma once

#include <pluginterfaces/base/funknown.h>

#include <atomic>

namespace vst3host
{
// Reference counting and interface lookup for the objects a host hands to a plug-in.
// Create them with Steinberg::owned (new T (...)): the count starts at 1 and the last release deletes.
template <typename FirstInterface, typename... MoreInterfaces>
class HostObject : public FirstInterface, public MoreInterfaces...
{
public:
    HostObject() = default;
    HostObject (const HostObject&) = delete;
    HostObject& operator= (const HostObject&) = delete;
    virtual ~HostObject() = default;

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** object) override
    {
        // FUnknown itself is reached through the first interface, the one every other derives from too.
        if (offerAs<FirstInterface> (iid, Steinberg::FUnknown::iid, object)
            || offerAs<FirstInterface> (iid, FirstInterface::iid, object)
            || (offerAs<MoreInterfaces> (iid, MoreInterfaces::iid, object) || ...))
            return Steinberg::kResultOk;

        *object = nullptr;
        return Steinberg::kNoInterface;
    }

    Steinberg::uint32 PLUGIN_API addRef() override { return ++referenceCount; }

    Steinberg::uint32 PLUGIN_API release() override
    {
        const auto remaining = --referenceCount;

        if (remaining == 0)
            delete this;

        return remaining;
    }

private:
    template <typename Interface>
    bool offerAs (const Steinberg::TUID requested, const Steinberg::FUID& offered, void** object)
    {
        if (! Steinberg::FUnknownPrivate::iidEqual (requested, offered.toTUID()))
            return false;

        addRef();
        *object = static_cast<Interface*> (this);
        return true;
    }

    std::atomic<Steinberg::uint32> referenceCount { 1 };
};
} // namespace vst3host
