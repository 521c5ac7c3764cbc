/*
 * Records each size a view asks for, resizes the host window to it and then passes the same size
 * back to the view.
 */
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
} // namespace vst3host
