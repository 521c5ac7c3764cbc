#pragma once

#include "PlugFrame.h"
#include "PluginInstance.h"
#include "X11HostWindow.h"

#include <pluginterfaces/gui/iplugview.h>

#include <chrono>
#include <memory>
#include <optional>

namespace vst3host
{
// The plug-in's editor view as a Linux host shows it: asked from the controller, embedded in an X11 window
// of the host's, given a frame with the host's run loop, and taken down again when destroyed.
class PluginView
{
public:
    static constexpr const char* platformType = "X11EmbedWindowID";

    // Asks the controller for its "editor" view; check isValid() afterwards.
    explicit PluginView (PluginInstance& instance);
    ~PluginView();

    PluginView (const PluginView&) = delete;
    PluginView& operator= (const PluginView&) = delete;

    bool isValid() const { return view != nullptr; }
    Steinberg::IPlugView& plugView() const { return *view; }

    // Opens a window of the view's preferred size and attaches the view to it.
    bool open();

    // Detaches the view; the window stays until the view is destroyed.
    void close();

    bool isOpen() const { return attached; }

    // Runs the host's event loop, so that the plug-in can paint and its timers tick.
    void runFor (std::chrono::milliseconds duration);

    std::optional<Steinberg::ViewRect> size() const;

    // Resizes as a host does when the user drags its window: window first, then the view.
    bool resize (int width, int height);

    // What the screen shows of the window.
    Picture capture() const;

    // Clicks the left mouse button at a point of the window, as often as asked.
    bool click (int x, int y, int clicks) const;

    X11HostWindow* hostWindow() const { return window.get(); }
    PlugFrame* plugFrame() const { return frame.get(); }

private:
    // Declared so that the view goes first, then its frame, then the window it was embedded in.
    std::unique_ptr<X11HostWindow> window;
    std::unique_ptr<PlugFrame> frame;
    Steinberg::IPtr<Steinberg::IPlugView> view;
    bool attached = false;
};
} // namespace vst3host
