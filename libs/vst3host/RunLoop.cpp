/*
 * Passes the plug-in's event-handler and timer registrations on to the event loop, rejecting a
 * null handler or a negative file descriptor with kInvalidArgument; unregistering always reports
 * success.
 */
#include "RunLoop.h"

namespace vst3host
{
using namespace Steinberg;

tresult PLUGIN_API RunLoop::registerEventHandler (Linux::IEventHandler* handler, Linux::FileDescriptor fd)
{
    if (handler == nullptr || fd < 0)
        return kInvalidArgument;

    loop.addEventHandler (handler, fd);
    return kResultTrue;
}

tresult PLUGIN_API RunLoop::unregisterEventHandler (Linux::IEventHandler* handler)
{
    loop.removeEventHandler (handler);
    return kResultTrue;
}

tresult PLUGIN_API RunLoop::registerTimer (Linux::ITimerHandler* handler, Linux::TimerInterval milliseconds)
{
    if (handler == nullptr)
        return kInvalidArgument;

    // The interval goes to the event loop unchanged, in milliseconds.
    loop.addTimer (handler, milliseconds);
    return kResultTrue;
}

tresult PLUGIN_API RunLoop::unregisterTimer (Linux::ITimerHandler* handler)
{
    loop.removeTimer (handler);
    return kResultTrue;
}
} // namespace vst3host
