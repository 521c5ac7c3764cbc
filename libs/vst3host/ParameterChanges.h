#pragma once

#include "HostObject.h"

#include <pluginterfaces/base/smartpointer.h>
#include <pluginterfaces/vst/ivstparameterchanges.h>

#include <optional>
#include <vector>

namespace vst3host
{
// The changes of one parameter within one block: points ordered by sample offset.
class ParamValueQueue : public HostObject<Steinberg::Vst::IParamValueQueue>
{
public:
    explicit ParamValueQueue (Steinberg::Vst::ParamID id);

    Steinberg::Vst::ParamID PLUGIN_API getParameterId() override;
    Steinberg::int32 PLUGIN_API getPointCount() override;
    Steinberg::tresult PLUGIN_API getPoint (Steinberg::int32 index, Steinberg::int32& sampleOffset, Steinberg::Vst::ParamValue& value) override;
    Steinberg::tresult PLUGIN_API addPoint (Steinberg::int32 sampleOffset, Steinberg::Vst::ParamValue value, Steinberg::int32& index) override;

    // Reuses the queue for another parameter, keeping its storage.
    void reset (Steinberg::Vst::ParamID newId);

private:
    struct Point
    {
        Steinberg::int32 sampleOffset;
        Steinberg::Vst::ParamValue value;
    };

    Steinberg::Vst::ParamID id;
    std::vector<Point> points;
};

// The parameter changes of one block, in either direction: the host's automation going in, and what the
// plug-in reports coming out. Queues are kept between blocks, so that steady use allocates nothing.
class ParameterChanges : public HostObject<Steinberg::Vst::IParameterChanges>
{
public:
    Steinberg::int32 PLUGIN_API getParameterCount() override;
    Steinberg::Vst::IParamValueQueue* PLUGIN_API getParameterData (Steinberg::int32 index) override;
    Steinberg::Vst::IParamValueQueue* PLUGIN_API addParameterData (const Steinberg::Vst::ParamID& id, Steinberg::int32& index) override;

    // Host side: queues one point of a parameter.
    void add (Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value, Steinberg::int32 sampleOffset = 0);

    // The value a parameter ends the block with, if it changed.
    std::optional<Steinberg::Vst::ParamValue> lastValue (Steinberg::Vst::ParamID id);

    void clear();

private:
    std::vector<Steinberg::IPtr<ParamValueQueue>> queues;
    std::size_t queuesInUse = 0;
};
} // namespace vst3host
