#pragma once

#include "HostObject.h"

#include <pluginterfaces/vst/ivsteditcontroller.h>

#include <mutex>
#include <vector>

namespace vst3host
{
// One call that a controller made to its host.
struct HandlerCall
{
    enum class Kind
    {
        beginEdit,
        performEdit,
        endEdit,
        restartComponent
    };

    Kind kind;
    Steinberg::Vst::ParamID parameterId = 0; // edits only
    Steinberg::Vst::ParamValue value = 0.0; // performEdit only
    Steinberg::int32 restartFlags = 0; // restartComponent only
};

// The controller's component handler: records every call so that tests can check what the plug-in told the host.
// Controllers may call from their own threads, so the record is guarded.
class RecordingComponentHandler : public HostObject<Steinberg::Vst::IComponentHandler>
{
public:
    Steinberg::tresult PLUGIN_API beginEdit (Steinberg::Vst::ParamID id) override;
    Steinberg::tresult PLUGIN_API performEdit (Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue valueNormalized) override;
    Steinberg::tresult PLUGIN_API endEdit (Steinberg::Vst::ParamID id) override;
    Steinberg::tresult PLUGIN_API restartComponent (Steinberg::int32 flags) override;

    std::vector<HandlerCall> calls() const;
    void clear();

private:
    Steinberg::tresult record (const HandlerCall& call);

    mutable std::mutex lock;
    std::vector<HandlerCall> recorded;
};
} // namespace vst3host
