// The editor in a real window on the X server, judged by what the server shows: after every tick the window
// must show exactly what a repaint of the whole window shows.
#include "EditorFixture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <malloc.h>

#include <chrono>
#include <cstring>
#include <limits>
#include <thread>

namespace
{
using editortest::EditorFixture;

// Xlib's default handler ends the process; the framework asks for atoms that only a window manager provides.
int ignoreError (::Display*, XErrorEvent*)
{
    return 0;
}

class EditorWindow : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        XSetErrorHandler (ignoreError);
        display = XOpenDisplay (nullptr);
        ASSERT_NE (display, nullptr) << "needs an X display";

        // A pointer resting on a knob would open its value pop-up: keep it beyond every window.
        const auto screen = DefaultScreen (display);
        XWarpPointer (display, None, RootWindow (display, screen), 0, 0, 0, 0, DisplayWidth (display, screen) - 1, DisplayHeight (display, screen) - 1);
        XSync (display, False);
    }

    void TearDown() override
    {
        editor.reset();
        settle();

        if (display != nullptr)
            XCloseDisplay (display);

        EditorFixture::TearDown();
    }

    // Opens the editor at a remembered width and shows it in a window of its own, as a host's window would.
    TarnwickEditor& openWindow (int width)
    {
        auto& opened = openEditor (width);
        opened.addToDesktop (juce::ComponentPeer::windowIgnoresKeyPresses);
        opened.setTopLeftPosition (0, 0);
        opened.setVisible (true);
        settle();
        return opened;
    }

    // Lets the window system paint whatever is waiting and the server take it.
    void settle() const
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (120);

        while (std::chrono::steady_clock::now() < deadline)
        {
            if (editor != nullptr)
                if (auto* peer = editor->getPeer())
                    peer->performAnyPendingRepaintsNow();

            editortest::pumpMessages();
            std::this_thread::sleep_for (std::chrono::milliseconds (2));
        }

        XSync (display, False);
    }

    ::Window window() const { return (::Window) editor->getPeer()->getNativeHandle(); }

    // What the X server shows of the editor's window, as 24-bit colour.
    juce::Image grab() const
    {
        XSync (display, False);
        const auto width = editor->getWidth();
        const auto height = editor->getHeight();
        juce::Image picture (juce::Image::RGB, width, height, true, juce::SoftwareImageType());
        auto* shown = XGetImage (display, window(), 0, 0, (unsigned) width, (unsigned) height, AllPlanes, ZPixmap);

        if (shown == nullptr)
            return {};

        juce::Image::BitmapData pixels (picture, juce::Image::BitmapData::writeOnly);

        for (int y = 0; y < height; ++y)
        {
            for (int x = 0; x < width; ++x)
            {
                const auto value = XGetPixel (shown, x, y);
                pixels.setPixelColour (x, y, juce::Colour ((juce::uint8) ((value & shown->red_mask) >> 16), (juce::uint8) ((value & shown->green_mask) >> 8), (juce::uint8) (value & shown->blue_mask)));
            }
        }

        XDestroyImage (shown);
        return picture;
    }

    juce::Image grabAfterRepaintingEverything() const
    {
        editor->repaint();
        settle();
        return grab();
    }

    // Ticks, lets the window show the result, and compares it with a repaint of the whole window.
    void tickAndCompare (const std::string& when)
    {
        tick();
        settle();
        const auto shown = grab();
        const auto repainted = grabAfterRepaintingEverything();
        ASSERT_TRUE (shown.isValid() && repainted.isValid()) << when;
        EXPECT_EQ (differingPixels (shown, repainted), 0) << when << " in " << differingArea (shown, repainted).toString();
    }

    static juce::Rectangle<int> differingArea (const juce::Image& a, const juce::Image& b)
    {
        juce::Rectangle<int> area;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    area = area.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : area.getUnion ({ x, y, 1, 1 });
        return area;
    }

    static int differingPixels (const juce::Image& a, const juce::Image& b)
    {
        if (a.getBounds() != b.getBounds())
            return a.getWidth() * a.getHeight() + 1;

        int count = 0;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    ++count;

        return count;
    }

    void markWindow (juce::Rectangle<int> area, unsigned long colour) const
    {
        const auto gc = XCreateGC (display, window(), 0, nullptr);
        XSetForeground (display, gc, colour);
        XFillRectangle (display, window(), gc, area.getX(), area.getY(), (unsigned) area.getWidth(), (unsigned) area.getHeight());
        XFreeGC (display, gc);
        XSync (display, False);
    }

    ::Display* display = nullptr;
};

const auto notANumber = std::numeric_limits<float>::quiet_NaN();
const auto infinity = std::numeric_limits<float>::infinity();
} // namespace

TEST_F (EditorWindow, AfterEveryTickTheWindowShowsWhatARepaintOfTheWholeWindowShows)
{
    for (const auto width : { 1000, 1500, 2000 })
    {
        openWindow (width);
        const auto name = [width] (const std::string& step, int i = 0) { return "width " + std::to_string (width) + ", " + step + " " + std::to_string (i); };

        struct Levels
        {
            const char* step;
            float a;
            float b;
            int ticks;
        };
        const Levels stretches[] = {
            { "silence", 0.0f, 0.0f, 3 },
            { "rising", 0.6f, 0.3f, 3 },
            { "falling", 0.02f, 0.0f, 3 },
            { "not a number", notANumber, infinity, 2 },
        };

        for (const auto& stretch : stretches)
        {
            processor->meterLevelA = stretch.a;
            processor->meterLevelB = stretch.b;

            for (int i = 0; i < stretch.ticks; ++i)
                tickAndCompare (name (stretch.step, i));
        }

        processor->meterLevelA = 0.3f;
        processor->meterLevelB = 0.1f;

        setRaw ("mode", 2.0f);
        setRaw ("a_b1_slope", 3.0f);
        tickAndCompare (name ("choices changed by the host"));

        setRaw ("b_b3_gain", 6.0f);
        setRaw ("b_b2_type", 0.0f);
        setRaw ("mode", 0.0f);
        tickAndCompare (name ("Link mirror"));

        setRaw ("gain_sync", 1.0f);
        setRaw ("a_in", 4.5f);
        tickAndCompare (name ("gain sync"));
        setRaw ("gain_sync", 0.0f);

        // Between two ticks the host resizes the window, first keeping the proportions, then not.
        const auto otherWidth = width == 2000 ? 1700 : width + 300;
        editor->setSize (otherWidth, juce::roundToInt (otherWidth * 0.45));
        tickAndCompare (name ("resized"));
        editor->setSize (otherWidth, juce::roundToInt (otherWidth * 0.45) + 101);
        tickAndCompare (name ("uneven size"));
        tickAndCompare (name ("uneven size", 1));

        setRaw ("mode", 1.0f);
        setRaw ("a_in", 0.0f);
        setRaw ("a_out", 0.0f);
    }
}

TEST_F (EditorWindow, AtRestATickRepaintsNothingAndAMovingNeedleOnlyItsOwnArea)
{
    openWindow (1000);
    tick (400);
    settle();

    // Marks drawn over the window stay until the plug-in paints over them.
    const juce::Rectangle<int> nearNeedleA (380, 60, 20, 20), farFromNeedles (20, 400, 30, 30);
    const unsigned long magenta = 0xff00ff;
    markWindow (nearNeedleA, magenta);
    markWindow (farFromNeedles, magenta);

    auto isMarked = [] (const juce::Image& picture, juce::Rectangle<int> area) { return picture.getPixelAt (area.getCentreX(), area.getCentreY()) == juce::Colour (0xffff00ff); };

    tick();
    settle();
    auto shown = grab();
    EXPECT_TRUE (isMarked (shown, nearNeedleA)) << "the needles are at rest";
    EXPECT_TRUE (isMarked (shown, farFromNeedles));

    processor->meterLevelA = 1.0f;
    tick (3);
    settle();
    shown = grab();
    EXPECT_FALSE (isMarked (shown, nearNeedleA)) << "needle A moved through the mark";
    EXPECT_TRUE (isMarked (shown, farFromNeedles));

    // A repaint of everything does reach the window within the time the test allows.
    EXPECT_FALSE (isMarked (grabAfterRepaintingEverything(), farFromNeedles));
}

TEST_F (EditorWindow, OpenedAndClosedTwentyTimesItKeepsNoMemory)
{
    auto openPaintAndClose = [this] (int round) {
        openWindow (1000 + 500 * (round % 3));
        processor->meterLevelA = 0.5f;
        processor->meterLevelB = notANumber;
        tick (3);
        settle();
        editor.reset();
        settle();
    };

    // The first round fills the framework's caches, which stay.
    openPaintAndClose (0);
    openPaintAndClose (1);
    openPaintAndClose (2);
    const auto inUseBefore = mallinfo2().uordblks;

    for (int round = 0; round < 20; ++round)
        openPaintAndClose (round);

    EXPECT_EQ (juce::ComponentPeer::getNumPeers(), 0);

    // One editor at width 1000 keeps two images of 1.8 MB each while it is open.
    const auto grown = (long long) mallinfo2().uordblks - (long long) inUseBefore;
    EXPECT_LT (grown, 3'000'000) << "bytes still in use after 20 editors";
}

TEST_F (EditorWindow, AValuePopUpLeavesNoTraceOnTheKnobsItCovered)
{
    auto& opened = openWindow (2000);
    const auto controls = opened.getNumChildComponents();
    tick();
    settle();

    // Hovering shows the knob's value pop-up beside it for two seconds.
    const auto knobCentre = child ("freqKnobsB[3]").getBounds().getCentre();
    XWarpPointer (display, None, window(), 0, 0, 0, 0, knobCentre.x, knobCentre.y);
    XSync (display, False);

    bool poppedUp = false;
    for (int i = 0; i < 30; ++i)
    {
        settle();
        poppedUp = poppedUp || opened.getNumChildComponents() > controls;
    }

    ASSERT_TRUE (poppedUp);
    EXPECT_EQ (opened.getNumChildComponents(), controls) << "the pop-up has gone again";

    tick();
    settle();
    const auto shown = grab();
    EXPECT_EQ (differingPixels (shown, grabAfterRepaintingEverything()), 0);
}
