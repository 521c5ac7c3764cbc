#pragma once

#include "EventLoop.h"

#include <pluginterfaces/gui/iplugview.h>

namespace vst3host
{
// The host's IRunLoop on Linux, over an event loop that runs when the host runs it. Reference counting
// and interface lookup come from the host object that offers it: the plug frame, or on its own
// (HostObject<RunLoop>) a host context that offers a run loop without a view.
class RunLoop : public Steinberg::Linux::IRunLoop
{
public:
    Steinberg::tresult PLUGIN_API registerEventHandler (Steinberg::Linux::IEventHandler* handler, Steinberg::Linux::FileDescriptor fd) override;
    Steinberg::tresult PLUGIN_API unregisterEventHandler (Steinberg::Linux::IEventHandler* handler) override;
    Steinberg::tresult PLUGIN_API registerTimer (Steinberg::Linux::ITimerHandler* handler, Steinberg::Linux::TimerInterval milliseconds) override;
    Steinberg::tresult PLUGIN_API unregisterTimer (Steinberg::Linux::ITimerHandler* handler) override;

    EventLoop& eventLoop() { return loop; }

private:
    EventLoop loop;
};
} // namespace vst3host
