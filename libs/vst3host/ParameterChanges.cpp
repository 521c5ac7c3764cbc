/*
 * Gives a plug-in's process call its parameter changes. Each ParamValueQueue holds one parameter's
 * points sorted by sample offset, and ParameterChanges keeps a pool of queues of which the first
 * queuesInUse are live. clear only resets that count; later adds reuse the pooled queues,
 * resetting each one's id and points, and grow the pool only when all of them are in use.
 */
#include "ParameterChanges.h"

#include <algorithm>

namespace vst3host
{
ParamValueQueue::ParamValueQueue (Steinberg::Vst::ParamID parameterId) : id (parameterId) {}

Steinberg::Vst::ParamID PLUGIN_API ParamValueQueue::getParameterId() { return id; }

Steinberg::int32 PLUGIN_API ParamValueQueue::getPointCount() { return (Steinberg::int32) points.size(); }

Steinberg::tresult PLUGIN_API ParamValueQueue::getPoint (Steinberg::int32 index, Steinberg::int32& sampleOffset, Steinberg::Vst::ParamValue& value)
{
    // Out of range, including the -1 that lastValue asks for on an empty queue.
    if (index < 0 || (std::size_t) index >= points.size())
        return Steinberg::kInvalidArgument;

    sampleOffset = points[(std::size_t) index].sampleOffset;
    value = points[(std::size_t) index].value;
    return Steinberg::kResultTrue;
}

Steinberg::tresult PLUGIN_API ParamValueQueue::addPoint (Steinberg::int32 sampleOffset, Steinberg::Vst::ParamValue value, Steinberg::int32& index)
{
    // A second point at the same offset replaces the first, as in the SDK's own host queues.
    const auto position = std::lower_bound (points.begin(), points.end(), sampleOffset, [] (const Point& point, Steinberg::int32 offset) { return point.sampleOffset < offset; });

    // With points at offsets 0 and 64, adding 32 gives index 1 and inserts it between them; adding
    // 64 again then gives index 2 and replaces that point's value.
    index = (Steinberg::int32) (position - points.begin());

    if (position != points.end() && position->sampleOffset == sampleOffset)
        position->value = value;
    else
        points.insert (position, { sampleOffset, value });

    return Steinberg::kResultTrue;
}

void ParamValueQueue::reset (Steinberg::Vst::ParamID newId)
{
    id = newId;
    points.clear();
}

//==============================================================================
Steinberg::int32 PLUGIN_API ParameterChanges::getParameterCount() { return (Steinberg::int32) queuesInUse; }

Steinberg::Vst::IParamValueQueue* PLUGIN_API ParameterChanges::getParameterData (Steinberg::int32 index)
{
    if (index < 0 || (std::size_t) index >= queuesInUse)
        return nullptr;

    return queues[(std::size_t) index];
}

Steinberg::Vst::IParamValueQueue* PLUGIN_API ParameterChanges::addParameterData (const Steinberg::Vst::ParamID& id, Steinberg::int32& index)
{
    // At most one live queue per id: a second change to the same parameter joins its queue.
    for (std::size_t i = 0; i < queuesInUse; ++i)
    {
        if (queues[i]->getParameterId() == id)
        {
            index = (Steinberg::int32) i;
            return queues[i];
        }
    }

    // The pool grows only when every queue is live; otherwise the next idle one is reset to this
    // id with no points.
    if (queuesInUse == queues.size())
        queues.push_back (Steinberg::owned (new ParamValueQueue (id)));
    else
        queues[queuesInUse]->reset (id);

    index = (Steinberg::int32) queuesInUse;
    return queues[queuesInUse++];
}

void ParameterChanges::add (Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value, Steinberg::int32 sampleOffset)
{
    Steinberg::int32 unusedIndex = 0;
    addParameterData (id, unusedIndex)->addPoint (sampleOffset, value, unusedIndex);
}

// Points are sorted by offset, so the last one is the latest in the block; a queue with no points
// fails getPoint and the search moves on.
std::optional<Steinberg::Vst::ParamValue> ParameterChanges::lastValue (Steinberg::Vst::ParamID id)
{
    for (std::size_t i = 0; i < queuesInUse; ++i)
    {
        auto& queue = *queues[i];
        Steinberg::int32 sampleOffset = 0;
        Steinberg::Vst::ParamValue value = 0.0;

        if (queue.getParameterId() == id && queue.getPoint (queue.getPointCount() - 1, sampleOffset, value) == Steinberg::kResultTrue)
            return value;
    }

    return std::nullopt;
}

void ParameterChanges::clear() { queuesInUse = 0; }
} // namespace vst3host
