// The editor as a Linux host shows it: the controller's "editor" view embedded in an X11 window, driven by
// the host's run loop, and judged by what the screen shows.
#include "ExpectedParameters.h"
#include "HostFixture.h"
#include "JpegPicture.h"
#include "PluginView.h"
#include "ProcessingSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include <unistd.h>

namespace
{
using namespace std::chrono_literals;
using Steinberg::ViewRect;
using vst3host::Picture;

struct DesignRect
{
    int x, y, w, h;
};

// A few controls of the 2000 x 900 design, and stretches of the background that nothing covers.
const DesignRect knobAreas[] = {
    { 81, 60, 83, 83 }, // input A
    { 1828, 230, 83, 83 }, // output B
    { 151, 419, 83, 83 }, // low-cut frequency A
    { 1389, 679, 83, 83 }, // high-band gain B
    { 474, 506, 50, 50 }, // low-band Q A
    { 1478, 767, 50, 50 }, // high-band Q B
};

const DesignRect bareBackground[] = {
    { 960, 10, 80, 30 },
    { 20, 860, 60, 30 },
    { 1000, 380, 60, 20 },
    { 1940, 420, 40, 40 },
};

// Where the left needle can swing at width 1000: 88 pixels about the pivot (394, 145).
const DesignRect leftNeedleSwing { 306, 57, 176, 88 };

// Mean difference per colour channel between the grabbed window area of a design rectangle and the same
// rectangle of the artwork, each window pixel compared with the artwork pixel it was scaled from.
double meanDifference (const Picture& grab, const Picture& artwork, const DesignRect& area, double scale)
{
    const auto left = (int) std::lround (area.x * scale);
    const auto top = (int) std::lround (area.y * scale);
    const auto width = (int) std::lround (area.w * scale);
    const auto height = (int) std::lround (area.h * scale);
    double total = 0.0;

    for (int y = top; y < top + height; ++y)
    {
        for (int x = left; x < left + width; ++x)
        {
            const auto shown = grab.at (x, y);
            const auto drawn = artwork.at (std::min (artwork.width - 1, (int) ((x + 0.5) / scale)),
                                           std::min (artwork.height - 1, (int) ((y + 0.5) / scale)));
            total += std::abs (shown.red - drawn.red) + std::abs (shown.green - drawn.green) + std::abs (shown.blue - drawn.blue);
        }
    }

    return total / (3.0 * width * height);
}

// Largest colour difference between two grabs inside a window rectangle.
int largestChange (const Picture& a, const Picture& b, const DesignRect& windowArea)
{
    int largest = 0;

    for (int y = windowArea.y; y < windowArea.y + windowArea.h; ++y)
    {
        for (int x = windowArea.x; x < windowArea.x + windowArea.w; ++x)
        {
            const auto p = a.at (x, y);
            const auto q = b.at (x, y);
            largest = std::max ({ largest, std::abs (p.red - q.red), std::abs (p.green - q.green), std::abs (p.blue - q.blue) });
        }
    }

    return largest;
}

class ViewTest : public HostTest
{
protected:
    void SetUp() override
    {
        // The editor remembers its width in the user's settings: give each test a home of its own.
        if (const auto* home = std::getenv ("HOME"))
            previousHome = home;

        home = std::filesystem::temp_directory_path() / ("tarnwick-view-home-" + std::to_string (::getpid()));
        std::filesystem::remove_all (home);
        std::filesystem::create_directories (home);
        setenv ("HOME", home.c_str(), 1);

        artwork = readJpeg (TARNWICK_BACKGROUND_JPEG);
        ASSERT_EQ (artwork.width, 2000);
        ASSERT_EQ (artwork.height, 900);

        HostTest::SetUp();
    }

    void TearDown() override
    {
        HostTest::TearDown();
        setenv ("HOME", previousHome.c_str(), 1);
        std::filesystem::remove_all (home);
    }

    std::unique_ptr<vst3host::PluginView> openView()
    {
        auto view = std::make_unique<vst3host::PluginView> (plugin());
        EXPECT_TRUE (view->isValid());

        if (view->isValid())
        {
            EXPECT_TRUE (view->open());
            // Long enough for the first paint and several timer ticks.
            view->runFor (700ms);
        }

        return view;
    }

    // Keeps a grab as a test artefact in the build folder.
    static void keep (const Picture& grab, const std::string& name)
    {
        std::filesystem::create_directories (TARNWICK_VIEW_GRABS_DIR);
        EXPECT_TRUE (grab.savePng (std::string (TARNWICK_VIEW_GRABS_DIR) + "/" + name + ".png")) << name;
    }

    // The background shows where nothing covers it, and a knob covers it wherever the layout puts one.
    void expectEditorDrawn (const Picture& grab, int width, const std::string& name) const
    {
        const auto scale = width / 2000.0;
        ASSERT_EQ (grab.width, width) << name;
        ASSERT_EQ (grab.height, (int) std::lround (width * 0.45)) << name;

        for (const auto& area : bareBackground)
            EXPECT_LT (meanDifference (grab, artwork, area, scale), 8.0) << name << ": background at " << area.x << ", " << area.y;

        for (const auto& area : knobAreas)
        {
            const DesignRect centre { area.x + area.w / 4, area.y + area.h / 4, area.w / 2, area.h / 2 };
            EXPECT_GT (meanDifference (grab, artwork, centre, scale), 15.0) << name << ": knob at " << area.x << ", " << area.y;
        }
    }

    std::string storedSettings() const
    {
        std::ifstream file (home / "Ferrowyn" / "Tarnwick.settings");
        return std::string (std::istreambuf_iterator<char> (file), {});
    }

    // Processes blocks on a thread of their own, as a host's audio thread does.
    static void processOnAudioThread (vst3host::ProcessingSession& session, int blocks, int blockSize)
    {
        std::thread audio ([&] {
            for (int i = 0; i < blocks; ++i)
                ASSERT_TRUE (session.process (blockSize));
        });
        audio.join();
    }

    std::filesystem::path home;
    std::string previousHome;
    Picture artwork;
};
} // namespace

TEST_F (ViewTest, OpensInAnX11WindowAndDrawsTheEditorWhereTheLayoutPutsIt)
{
    vst3host::PluginView view (plugin());
    ASSERT_TRUE (view.isValid());
    EXPECT_EQ (view.plugView().isPlatformTypeSupported ("X11EmbedWindowID"), Steinberg::kResultTrue);
    EXPECT_EQ (view.plugView().isPlatformTypeSupported ("HWND"), Steinberg::kResultFalse);

    const auto preferred = view.size();
    ASSERT_TRUE (preferred.has_value());
    EXPECT_EQ (preferred->getWidth(), 1000);
    EXPECT_EQ (preferred->getHeight(), 450);

    ASSERT_TRUE (view.open());
    view.runFor (700ms);

    const auto grab = view.capture();
    keep (grab, "opened-1000");
    expectEditorDrawn (grab, 1000, "opened");
    EXPECT_NE (storedSettings().find ("\"editorWidth\" val=\"1000\""), std::string::npos) << storedSettings();
}

TEST_F (ViewTest, ResizesOnlyWithinTheFixedAspectRatioAndTheLimits)
{
    const auto view = openView();
    ASSERT_TRUE (view->isOpen());
    EXPECT_EQ (view->plugView().canResize(), Steinberg::kResultTrue);

    struct Case
    {
        int width, height, constrainedWidth, constrainedHeight;
    };
    const Case cases[] = {
        { 1500, 675, 1500, 675 },
        { 2500, 1200, 2000, 900 },
        { 500, 200, 1000, 450 },
        { 1600, 400, 1000, 450 },
        { 1200, 900, 1200, 540 },
        { 1100, 1000, 1100, 495 },
    };

    for (const auto& c : cases)
    {
        ViewRect rect { 0, 0, c.width, c.height };
        EXPECT_EQ (view->plugView().checkSizeConstraint (&rect), Steinberg::kResultTrue);
        // The framework's wrapper works in single precision and rounds up to whole pixels, so a width
        // derived from a height can come out one pixel wider; the limits hold all the same.
        EXPECT_NEAR (rect.getWidth(), c.constrainedWidth, 1) << c.width << " x " << c.height;
        EXPECT_EQ (rect.getHeight(), c.constrainedHeight) << c.width << " x " << c.height;
        EXPECT_GE (rect.getWidth(), 1000);
        EXPECT_LE (rect.getWidth(), 2000);
    }

    ASSERT_TRUE (view->resize (1500, 675));
    view->runFor (500ms);

    const auto size = view->size();
    ASSERT_TRUE (size.has_value());
    EXPECT_EQ (size->getWidth(), 1500);
    EXPECT_EQ (size->getHeight(), 675);

    const auto grab = view->capture();
    keep (grab, "resized-1500");
    expectEditorDrawn (grab, 1500, "resized");
    EXPECT_NE (storedSettings().find ("\"editorWidth\" val=\"1500\""), std::string::npos) << storedSettings();
}

TEST_F (ViewTest, ClosedAndReopenedItDrawsAgainFromTheWidthTheProcessorRead)
{
    {
        const auto first = openView();
        ASSERT_TRUE (first->isOpen());
        ASSERT_TRUE (first->resize (1500, 675));
        first->runFor (300ms);
        first->close();
    }

    const auto second = openView();
    ASSERT_TRUE (second->isOpen());
    const auto size = second->size();
    ASSERT_TRUE (size.has_value());
    EXPECT_EQ (size->getWidth(), 1000) << "the processor read its width when it was built";

    const auto grab = second->capture();
    keep (grab, "reopened-1000");
    expectEditorDrawn (grab, 1000, "reopened");
}

TEST_F (ViewTest, LinkSetByTheHostMirrorsChannelBThroughTheControllerWithinAFewTicks)
{
    const auto view = openView();
    ASSERT_TRUE (view->isOpen());

    vst3host::ProcessingSession session (plugin(), 48000.0, 512);
    ASSERT_TRUE (session.isReady());

    const auto channelBGain = vst3IdOf ("b_b3_gain");
    session.inputChanges().add (channelBGain, 0.75);
    session.inputChanges().add (vst3IdOf ("mode"), 0.0);
    plugin().componentHandler().clear();
    processOnAudioThread (session, 1, 512);

    auto mirrored = [&] {
        for (const auto& call : plugin().componentHandler().calls())
            if (call.kind == vst3host::HandlerCall::Kind::performEdit && call.parameterId == channelBGain && call.value == 0.5)
                return true;
        return false;
    };

    // Three ticks are 100 ms; allow for a slow machine.
    for (int wait = 0; wait < 40 && ! mirrored(); ++wait)
        view->runFor (50ms);

    EXPECT_TRUE (mirrored()) << "channel A's 0 dB reaches b_b3_gain through performEdit";

    for (const auto& call : plugin().componentHandler().calls())
    {
        EXPECT_NE (call.kind, vst3host::HandlerCall::Kind::beginEdit) << "the mirror writes without gestures";
        EXPECT_NE (call.kind, vst3host::HandlerCall::Kind::endEdit);

        if (call.kind == vst3host::HandlerCall::Kind::performEdit)
            EXPECT_NE (call.parameterId, vst3IdOf ("a_b3_gain")) << "channel A is never written";
    }
}

TEST_F (ViewTest, ALoudSignalSwingsTheNeedlesAndNothingElse)
{
    const auto view = openView();
    ASSERT_TRUE (view->isOpen());

    vst3host::ProcessingSession session (plugin(), 48000.0, 512);
    ASSERT_TRUE (session.isReady());

    processOnAudioThread (session, 20, 512);
    view->runFor (1500ms);
    const auto silent = view->capture();
    keep (silent, "meters-silent");

    // A sine of amplitude 0.5 on both channels: about -9 dB on either meter.
    for (int channel = 0; channel < session.inputChannelCount (0); ++channel)
        for (int i = 0; i < 512; ++i)
            session.input (0, channel)[i] = 0.5f * std::sin (2.0f * 3.14159265f * 1000.0f * (float) i / 48000.0f);

    processOnAudioThread (session, 100, 512);
    view->runFor (1500ms);
    const auto loud = view->capture();
    keep (loud, "meters-loud");

    EXPECT_GT (largestChange (silent, loud, leftNeedleSwing), 100);
    EXPECT_GT (largestChange (silent, loud, { leftNeedleSwing.x + 213, leftNeedleSwing.y, leftNeedleSwing.w, leftNeedleSwing.h }), 100)
        << "the right needle swings about (607, 145)";

    for (const auto& area : knobAreas)
        EXPECT_LE (largestChange (silent, loud, { area.x / 2, area.y / 2, area.w / 2, area.h / 2 }), 2) << "knob at " << area.x;
}

TEST_F (ViewTest, ADoubleClickOnAKnobReturnsItsParameterToTheDefault)
{
    const auto view = openView();
    ASSERT_TRUE (view->isOpen());

    // The host moves "a_b2_freq" away from its default of 80 Hz, as automation would.
    const auto lowBandFrequency = vst3IdOf ("a_b2_freq");
    vst3host::ProcessingSession session (plugin(), 48000.0, 512);
    ASSERT_TRUE (session.isReady());
    session.inputChanges().add (lowBandFrequency, 0.9);
    processOnAudioThread (session, 1, 512);
    view->runFor (200ms);
    plugin().componentHandler().clear();

    // Its knob stands at (533, 419, 83, 83) in the design; the window is half of it.
    ASSERT_TRUE (view->click ((533 + 41) / 2, (419 + 41) / 2, 2));

    auto calls = plugin().componentHandler().calls();
    for (int wait = 0; wait < 20 && calls.empty(); ++wait)
    {
        view->runFor (50ms);
        calls = plugin().componentHandler().calls();
    }
    view->runFor (100ms);
    calls = plugin().componentHandler().calls();

    std::vector<vst3host::HandlerCall> ofTheKnob;
    for (const auto& call : calls)
        if (call.parameterId == lowBandFrequency)
            ofTheKnob.push_back (call);

    ASSERT_FALSE (ofTheKnob.empty()) << "the double-click reached the host";
    EXPECT_EQ (ofTheKnob.front().kind, vst3host::HandlerCall::Kind::beginEdit);
    EXPECT_EQ (ofTheKnob.back().kind, vst3host::HandlerCall::Kind::endEdit);

    const auto& expected = *std::find_if (expectedParameters().begin(), expectedParameters().end(), [] (const ExpectedParameter& p) { return p.id == "a_b2_freq"; });
    const auto lastEdit = std::find_if (ofTheKnob.rbegin(), ofTheKnob.rend(), [] (const vst3host::HandlerCall& call) { return call.kind == vst3host::HandlerCall::Kind::performEdit; });
    ASSERT_NE (lastEdit, ofTheKnob.rend());
    EXPECT_NEAR (lastEdit->value, expected.normalisedDefault, 2.0e-4);
    EXPECT_NEAR (plugin().controller().getParamNormalized (lowBandFrequency), expected.normalisedDefault, 2.0e-4);
}
