/*
 * Opens its own Xlib connection and a plain top-level window for the plug-in to embed into, then
 * reads back and drives that window. capture() turns the window's pixels into 8-bit RGB, and
 * click() injects mouse events through the XTest extension. A process-wide error handler counts X
 * errors instead of ending the process. Size queries ask the server each time, so they reflect any
 * resize.
 */
#include "X11HostWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace vst3host
{
namespace
{
std::atomic<int> errorsSeen { 0 };

// Xlib's default handler ends the process; a plug-in's harmless errors (JUCE asks for atoms that only a
// window manager provides) must not.
int countError (Display*, XErrorEvent*)
{
    ++errorsSeen;
    return 0;
}

void installErrorHandlerOnce()
{
    static std::once_flag installed;
    // The error handler is process-wide; call_once installs it only once, however many windows are
    // made.
    std::call_once (installed, [] { XSetErrorHandler (countError); });
}

struct Geometry
{
    int width = 0;
    int height = 0;
};

Geometry geometryOf (Display* display, Window window)
{
    XWindowAttributes attributes {};

    if (display == nullptr || XGetWindowAttributes (display, window, &attributes) == 0)
        return {};

    return { attributes.width, attributes.height };
}

int channelOf (unsigned long pixel, unsigned long mask)
{
    if (mask == 0)
        return 0;

    int shift = 0;
    while (((mask >> shift) & 1) == 0)
        ++shift;

    const auto maximum = mask >> shift;
    // Scales a colour field to 0..255: with mask 0xf800 the shift is 11 and the maximum 31, so a
    // field of 31 gives 255; with mask 0xff0000 a field of 0x80 gives 128.
    return (int) (((pixel & mask) >> shift) * 255 / maximum);
}
} // namespace

X11HostWindow::X11HostWindow (int width, int height)
{
    installErrorHandlerOnce();
    display = XOpenDisplay (nullptr);

    if (display == nullptr)
        return;

    const auto screen = DefaultScreen (display);
    window = XCreateSimpleWindow (display, RootWindow (display, screen), 0, 0, (unsigned) width, (unsigned) height, 0, BlackPixel (display, screen), backgroundColour);
    XStoreName (display, window, "Tarnwick VST3 Host");
    XMapWindow (display, window);
    XSync (display, False);

    // Without a window manager the map takes effect at once, but wait for it to be sure.
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        XWindowAttributes attributes {};
        XGetWindowAttributes (display, window, &attributes);

        if (attributes.map_state == IsViewable)
            break;

        // Up to 100 checks 10 ms apart, about one second; the constructor returns after that
        // whether or not the window became viewable.
        std::this_thread::sleep_for (std::chrono::milliseconds (10));
    }
}

X11HostWindow::~X11HostWindow()
{
    if (display == nullptr)
        return;

    // The window is destroyed before the connection that owns it is closed.
    if (window != 0)
        XDestroyWindow (display, window);

    XCloseDisplay (display);
}

void X11HostWindow::resize (int newWidth, int newHeight)
{
    if (! isOpen() || newWidth <= 0 || newHeight <= 0)
        return;

    XResizeWindow (display, window, (unsigned) newWidth, (unsigned) newHeight);
    XSync (display, False);
}

int X11HostWindow::width() const { return geometryOf (display, window).width; }
int X11HostWindow::height() const { return geometryOf (display, window).height; }

Picture X11HostWindow::capture() const
{
    Picture picture;

    if (! isOpen())
        return picture;

    // Flushes this connection's requests, so the size and image below are read after them.
    XSync (display, False);
    const auto size = geometryOf (display, window);
    auto* image = XGetImage (display, window, 0, 0, (unsigned) size.width, (unsigned) size.height, AllPlanes, ZPixmap);

    if (image == nullptr)
        return picture;

    picture.width = size.width;
    picture.height = size.height;
    // Three bytes per pixel, row by row: a 200 by 100 window gives 60000 bytes.
    picture.rgb.resize (3 * (std::size_t) size.width * (std::size_t) size.height);
    auto* out = picture.rgb.data();

    for (int y = 0; y < size.height; ++y)
    {
        for (int x = 0; x < size.width; ++x)
        {
            const auto pixel = XGetPixel (image, x, y);
            *out++ = (std::uint8_t) channelOf (pixel, image->red_mask);
            *out++ = (std::uint8_t) channelOf (pixel, image->green_mask);
            *out++ = (std::uint8_t) channelOf (pixel, image->blue_mask);
        }
    }

    XDestroyImage (image);
    return picture;
}

bool X11HostWindow::click (int x, int y, int clicks) const
{
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;

    if (! isOpen() || ! XTestQueryExtension (display, &eventBase, &errorBase, &major, &minor))
        return false;

    int screenX = 0, screenY = 0;
    Window child = 0;
    // XTest moves the pointer in root coordinates, so the window-relative point is translated
    // first.
    XTranslateCoordinates (display, window, DefaultRootWindow (display), x, y, &screenX, &screenY, &child);
    XTestFakeMotionEvent (display, DefaultScreen (display), screenX, screenY, CurrentTime);

    for (int i = 0; i < clicks; ++i)
    {
        // Each click is a press then a release of the left button, so clicks 2 sends two pairs,
        // and clicks 0 or less only moves the pointer.
        XTestFakeButtonEvent (display, Button1, True, CurrentTime);
        XTestFakeButtonEvent (display, Button1, False, CurrentTime);
    }

    // Sends the fake events and waits until the server has handled them.
    XSync (display, False);
    return true;
}

int X11HostWindow::errorCount() { return errorsSeen.load(); }
} // namespace vst3host
