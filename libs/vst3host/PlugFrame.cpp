#include "PlugFrame.h"

namespace vst3host
{
using namespace Steinberg;

PlugFrame::PlugFrame (X11HostWindow& windowToResize) : window (windowToResize) {}

tresult PLUGIN_API PlugFrame::resizeView (IPlugView* view, ViewRect* newSize)
{
    if (view == nullptr || newSize == nullptr)
        return kInvalidArgument;

    requests.push_back (*newSize);
    window.resize (newSize->getWidth(), newSize->getHeight());
    return view->onSize (newSize);
}

tresult PLUGIN_API PlugFrame::registerEventHandler (Linux::IEventHandler* handler, Linux::FileDescriptor fd)
{
    if (handler == nullptr || fd < 0)
        return kInvalidArgument;

    loop.addEventHandler (handler, fd);
    return kResultTrue;
}

tresult PLUGIN_API PlugFrame::unregisterEventHandler (Linux::IEventHandler* handler)
{
    loop.removeEventHandler (handler);
    return kResultTrue;
}

tresult PLUGIN_API PlugFrame::registerTimer (Linux::ITimerHandler* handler, Linux::TimerInterval milliseconds)
{
    if (handler == nullptr)
        return kInvalidArgument;

    loop.addTimer (handler, milliseconds);
    return kResultTrue;
}

tresult PLUGIN_API PlugFrame::unregisterTimer (Linux::ITimerHandler* handler)
{
    loop.removeTimer (handler);
    return kResultTrue;
}
} // namespace vst3host
