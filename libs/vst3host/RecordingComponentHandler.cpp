/*
 * Implements the component handler by appending each callback, with its arguments, to a list under
 * a mutex, and answers kResultOk every time. calls() hands out a copy, so a test can read it while
 * the controller keeps calling. clear() starts a new record.
 */
#include "RecordingComponentHandler.h"

namespace vst3host
{
Steinberg::tresult PLUGIN_API RecordingComponentHandler::beginEdit (Steinberg::Vst::ParamID id)
{
    return record ({ HandlerCall::Kind::beginEdit, id });
}

Steinberg::tresult PLUGIN_API RecordingComponentHandler::performEdit (Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue valueNormalized)
{
    return record ({ HandlerCall::Kind::performEdit, id, valueNormalized });
}

Steinberg::tresult PLUGIN_API RecordingComponentHandler::endEdit (Steinberg::Vst::ParamID id)
{
    return record ({ HandlerCall::Kind::endEdit, id });
}

Steinberg::tresult PLUGIN_API RecordingComponentHandler::restartComponent (Steinberg::int32 flags)
{
    // A restart carries no parameter, so the id and value stay zero and only the flags are kept.
    return record ({ HandlerCall::Kind::restartComponent, 0, 0.0, flags });
}

std::vector<HandlerCall> RecordingComponentHandler::calls() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return recorded;
}

void RecordingComponentHandler::clear()
{
    const std::lock_guard<std::mutex> guard (lock);
    recorded.clear();
}

Steinberg::tresult RecordingComponentHandler::record (const HandlerCall& call)
{
    const std::lock_guard<std::mutex> guard (lock);
    recorded.push_back (call);
    return Steinberg::kResultOk;
}
} // namespace vst3host
