#pragma once

#include "Picture.h"

// Xlib's display connection, declared as Xlib does, so that users of this header need no X11 headers.
struct _XDisplay;

namespace vst3host
{
// A top-level X11 window that a host gives a plug-in view as its parent ("X11EmbedWindowID"), on the display
// named by DISPLAY. It has a connection of its own, separate from the plug-in's.
class X11HostWindow
{
public:
    // The window's own colour shows wherever the plug-in draws nothing.
    static constexpr unsigned long backgroundColour = 0x00ff00;

    X11HostWindow (int width, int height);
    ~X11HostWindow();

    X11HostWindow (const X11HostWindow&) = delete;
    X11HostWindow& operator= (const X11HostWindow&) = delete;

    bool isOpen() const { return window != 0; }

    // The window ID, as the parent handed to IPlugView::attached.
    void* parentHandle() const { return reinterpret_cast<void*> (window); }

    void resize (int width, int height);
    int width() const;
    int height() const;

    // What the screen shows of the window and of the windows inside it.
    Picture capture() const;

    // Moves the pointer to a point of the window and clicks the left button there, as the user's
    // mouse would (through the XTEST extension); false when the server lacks the extension.
    bool click (int x, int y, int clicks) const;

    // X protocol errors seen on any connection of this process; they never end it.
    static int errorCount();

private:
    ::_XDisplay* display = nullptr;
    unsigned long window = 0;
};
} // namespace vst3host
