#pragma once

#include "HostObject.h"
#include "RunLoop.h"
#include "X11HostWindow.h"

#include <pluginterfaces/gui/iplugview.h>

#include <vector>

namespace vst3host
{
// The host side of an open plug-in view on Linux: the frame that the view asks to be resized, and the
// run loop that the view finds by asking the frame for IRunLoop.
class PlugFrame : public HostObject<Steinberg::IPlugFrame, RunLoop>
{
public:
    explicit PlugFrame (X11HostWindow& windowToResize);

    // The host owns the frame and keeps it until the view is gone. Plug-ins ask it for IRunLoop without
    // always releasing the answer (JUCE 7 does not), so its life is not left to reference counts.
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

    // Resizes the window and then tells the view its new size, as a host must.
    Steinberg::tresult PLUGIN_API resizeView (Steinberg::IPlugView* view, Steinberg::ViewRect* newSize) override;

    // Every size the view asked for, in order.
    const std::vector<Steinberg::ViewRect>& resizeRequests() const { return requests; }

private:
    X11HostWindow& window;
    std::vector<Steinberg::ViewRect> requests;
};
} // namespace vst3host
