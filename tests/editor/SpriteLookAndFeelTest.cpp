/*
 * Checks the sprite and hotspot look-and-feels by rendering into images and reading the pixels
 * back. Synthetic sheets give each knob frame, and each button state, a flat colour of its own, so
 * one colour over an area names the frame that was drawn. canvas first fills every image with a
 * colour that no frame uses, so unpainted pixels stay recognisable. areaHasColour and imagesEqual
 * then compare pixel by pixel, and knobCases lists which frame each position must choose.
 */
#include "editor/HotspotLAF.h"
#include "editor/SpriteButtonLAF.h"
#include "editor/SpriteKnobLAF.h"

#include <gtest/gtest.h>

// The look-and-feels are checked by what they draw: synthetic sprites whose frames are
// flat, distinct colours, rendered into images and read back pixel by pixel.
namespace
{
// The sheet holds 25 frames laid out five by five, and positions 0 to 1 are expected to map onto
// frames 0 to 24.
constexpr int sheetFrames = 25;

juce::Colour frameColour (int frame)
{
    // Red rises by 9 per frame, from 20 to 236, so no two of the 25 frames share a colour; frame
    // 7, for instance, is (83, 184, 115).
    return juce::Colour::fromRGB ((juce::uint8) (20 + frame * 9), (juce::uint8) (240 - frame * 8), (juce::uint8) ((frame * 53) % 256));
}

juce::Image syntheticSheet (int frameSize)
{
    juce::Image sheet (juce::Image::ARGB, frameSize * 5, frameSize * 5, true);
    juce::Graphics g (sheet);

    for (int frame = 0; frame < sheetFrames; ++frame)
    {
        g.setColour (frameColour (frame));
        // Frame f sits in column f % 5 and row f / 5, so at 84 pixels frame 7 starts at (168, 84),
        // the point the frame-seven test reads.
        g.fillRect ((frame % 5) * frameSize, (frame / 5) * frameSize, frameSize, frameSize);
    }

    return sheet;
}

const juce::Colour offColour { 0xffd02020 };
const juce::Colour onColour { 0xff2040e0 };
const juce::Colour canvasColour { 0xff102030 };

juce::Image syntheticStrip (int frameWidth, int frameHeight)
{
    // Two frames sit side by side, off on the left and on on the right, each a single flat colour.
    juce::Image strip (juce::Image::ARGB, frameWidth * 2, frameHeight, true);
    juce::Graphics g (strip);
    g.setColour (offColour);
    g.fillRect (0, 0, frameWidth, frameHeight);
    g.setColour (onColour);
    g.fillRect (frameWidth, 0, frameWidth, frameHeight);
    return strip;
}

juce::Image canvas (int width, int height)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    // Every test draws onto this opaque colour, so any pixel a look-and-feel leaves alone keeps
    // it.
    image.clear (image.getBounds(), canvasColour);
    return image;
}

// Every pixel of the area has the colour; reports the first one that does not.
::testing::AssertionResult areaHasColour (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
{
    // An empty area passes because the loops never run; the failure message names the first
    // mismatching pixel in row order.
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y) != colour)
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is "
                                                     << image.getPixelAt (x, y).toDisplayString (true)
                                                     << ", expected " << colour.toDisplayString (true);

    return ::testing::AssertionSuccess();
}

bool imagesEqual (const juce::Image& a, const juce::Image& b)
{
    // Compares only over a's size; every caller passes two images of equal size.
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;

    return true;
}

juce::Image renderKnob (SpriteKnobLAF& lookAndFeel, juce::Slider& slider, float position, juce::Rectangle<int> area, juce::Point<int> canvasSize)
{
    auto image = canvas (canvasSize.x, canvasSize.y);
    juce::Graphics g (image);
    // Draws directly through the look-and-feel with rotary angles of 1.2π and 2.8π; the expected
    // frames in knobCases depend on the position alone.
    lookAndFeel.drawRotarySlider (g, area.getX(), area.getY(), area.getWidth(), area.getHeight(), position, juce::MathConstants<float>::pi * 1.2f, juce::MathConstants<float>::pi * 2.8f, slider);
    return image;
}

struct KnobCase
{
    const char* name;
    float position;
    int frame;
};

// Expected frames follow position × 24 rounded and kept within 0..24: 0.02 gives 0.48 and frame 0,
// 1/48 gives 0.5 and frame 1, 0.52 gives 12.48 and frame 12, one float step above 12.5/24 gives
// frame 13, and −0.1 and 1.2 land on the end frames.
const KnobCase knobCases[] {
    { "minimum", 0.0f, 0 },
    { "0.02", 0.02f, 0 },
    { "1/48", 1.0f / 48.0f, 1 },
    { "middle", 0.5f, 12 },
    { "0.52", 0.52f, 12 },
    { "just above 12.5/24", std::nextafter (12.5f / 24.0f, 1.0f), 13 },
    { "maximum", 1.0f, 24 },
    { "below the range", -0.1f, 0 },
    { "above the range", 1.2f, 24 },
};
} // namespace

TEST (SpriteKnobLAF, DrawsTheNearestFrameForThePosition)
{
    // An 84-pixel and a 50-pixel sheet are both used, so the frame size given to the constructor
    // must decide where each frame is cut.
    for (const auto frameSize : { 84, 50 })
    {
        SpriteKnobLAF lookAndFeel (syntheticSheet (frameSize), frameSize);
        juce::Slider slider;

        for (const auto& c : knobCases)
        {
            SCOPED_TRACE (juce::String (c.name) + " on the " + juce::String (frameSize) + "-pixel sheet");
            const auto image = renderKnob (lookAndFeel, slider, c.position, { 0, 0, frameSize, frameSize }, { frameSize, frameSize });
            // The whole image must show the frame's colour, because a frame drawn at its own size
            // covers the canvas exactly.
            EXPECT_TRUE (areaHasColour (image, image.getBounds(), frameColour (c.frame)));
        }
    }
}

// At its own size a frame is copied exactly: a one-pixel slip of the source square would
// bring a neighbour's colour into an edge.
TEST (SpriteKnobLAF, FrameSevenOfTheBigSheetComesFromItsOwnSquare)
{
    const auto sheet = syntheticSheet (84);
    SpriteKnobLAF lookAndFeel (sheet, 84);
    juce::Slider slider;

    // 7/24 is exactly frame 7, which lies at column 2, row 1 of the sheet.
    const auto image = renderKnob (lookAndFeel, slider, 7.0f / 24.0f, { 0, 0, 84, 84 }, { 84, 84 });

    // Checks the sheet itself: the frame's top-left pixel lies at (168, 84).
    EXPECT_EQ (sheet.getPixelAt (168, 84), frameColour (7));
    EXPECT_TRUE (areaHasColour (image, image.getBounds(), frameColour (7)));
}

TEST (SpriteKnobLAF, StretchesTheFrameOverTheWholeRectangleAndNoFurther)
{
    SpriteKnobLAF lookAndFeel (syntheticSheet (50), 50);
    juce::Slider slider;
    const juce::Rectangle<int> area { 10, 20, 120, 40 };

    // A 120 by 40 area inside a 150 by 80 canvas, so the 50-pixel square frame is stretched
    // unevenly to fill it.
    const auto image = renderKnob (lookAndFeel, slider, 0.5f, area, { 150, 80 });

    EXPECT_TRUE (areaHasColour (image, area, frameColour (12)));

    // The canvas minus the area splits into rectangles around it, and each one must stay canvas
    // colour.
    juce::RectangleList<int> outside (image.getBounds());
    outside.subtract (area);
    for (const auto& part : outside)
        EXPECT_TRUE (areaHasColour (image, part, canvasColour));
}

TEST (SpriteKnobLAF, SliderWithoutTextBoxPaintsItsValueFrame)
{
    SpriteKnobLAF lookAndFeel (syntheticSheet (84), 84);
    juce::Slider slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    // When no text box is asked for, the look-and-feel creates none, so no child component can
    // cover the frame.
    EXPECT_EQ (lookAndFeel.createSliderTextBox (slider), nullptr);

    slider.setLookAndFeel (&lookAndFeel);
    slider.setRange (-12.0, 12.0);
    slider.setValue (6.0); // three quarters of the range: frame 18
    slider.setBounds (0, 0, 83, 83);

    EXPECT_EQ (slider.getNumChildComponents(), 0);

    auto image = canvas (83, 83);
    {
        juce::Graphics g (image);
        slider.paintEntireComponent (g, true);
    }
    // Shrunk by one pixel, the frame's outermost pixels are resampled: look inside them.
    EXPECT_TRUE (areaHasColour (image, image.getBounds().reduced (1), frameColour (18)));

    slider.setLookAndFeel (nullptr);
}

TEST (SpriteButtonLAF, ToggleStateAloneChoosesTheFrame)
{
    // Frames of 31 by 31 drawn into a button of the same size, so each state must fill the button
    // exactly with one colour.
    SpriteButtonLAF lookAndFeel (syntheticStrip (31, 31), 31, 31);
    juce::ToggleButton button;
    button.setBounds (0, 0, 31, 31);

    for (const auto on : { false, true })
    {
        button.setToggleState (on, juce::dontSendNotification);

        for (const auto highlighted : { false, true })
        {
            for (const auto down : { false, true })
            {
                SCOPED_TRACE (juce::String ("on ") + (on ? "1" : "0") + " highlighted " + (highlighted ? "1" : "0") + " down " + (down ? "1" : "0"));
                auto image = canvas (31, 31);
                juce::Graphics g (image);
                // The highlight and press flags go directly to drawToggleButton; across all four
                // combinations, only the toggle state may change the colour.
                lookAndFeel.drawToggleButton (g, button, highlighted, down);
                EXPECT_TRUE (areaHasColour (image, image.getBounds(), on ? onColour : offColour));
            }
        }
    }
}

// A wide switch drawn into a button of another shape: its frame fills the whole button.
TEST (SpriteButtonLAF, ButtonPaintsItsFrameStretchedOverItsBounds)
{
    SpriteButtonLAF lookAndFeel (syntheticStrip (75, 49), 75, 49);
    juce::ToggleButton button;
    button.setLookAndFeel (&lookAndFeel);
    // The button is about half the frame's 75 by 49 in each direction, and it is painted into a
    // larger 60 by 40 canvas.
    button.setBounds (0, 0, 38, 25);

    for (const auto on : { false, true })
    {
        button.setToggleState (on, juce::dontSendNotification);
        auto image = canvas (60, 40);
        {
            juce::Graphics g (image);
            button.paintEntireComponent (g, true);
        }

        SCOPED_TRACE (on ? "on" : "off");
        EXPECT_TRUE (areaHasColour (image, button.getLocalBounds(), on ? onColour : offColour));
        // The strip to the right of the button and the band below it must stay canvas colour, so
        // the frame is scaled into the bounds and not drawn at its own size.
        EXPECT_TRUE (areaHasColour (image, { 38, 0, 22, 40 }, canvasColour));
        EXPECT_TRUE (areaHasColour (image, { 0, 25, 38, 15 }, canvasColour));
    }

    button.setLookAndFeel (nullptr);
}

TEST (HotspotLAF, TextButtonDrawsNothingWhateverItsState)
{
    HotspotLAF lookAndFeel;
    juce::TextButton button ("MANUAL");
    button.setLookAndFeel (&lookAndFeel);
    button.setBounds (0, 0, 131, 31);
    // Every colour the default button drawing would use is set to something vivid, so any drawing
    // would show.
    button.setColour (juce::TextButton::buttonColourId, juce::Colours::red);
    button.setColour (juce::TextButton::buttonOnColourId, juce::Colours::yellow);
    button.setColour (juce::TextButton::textColourOffId, juce::Colours::white);
    button.setColour (juce::TextButton::textColourOnId, juce::Colours::black);

    // A background with a pattern, so that any drawing at all shows.
    auto background = canvas (131, 31);
    for (int y = 0; y < background.getHeight(); ++y)
        for (int x = 0; x < background.getWidth(); ++x)
            background.setPixelAt (x, y, juce::Colour::fromRGB ((juce::uint8) (x * 2), (juce::uint8) (y * 8), 77));

    for (const auto on : { false, true })
    {
        button.setToggleState (on, juce::dontSendNotification);
        auto image = background.createCopy();
        {
            juce::Graphics g (image);
            // Besides the normal paint, both drawing methods are called directly for every
            // highlight and press combination, all on the same image.
            button.paintEntireComponent (g, true);

            for (const auto highlighted : { false, true })
            {
                for (const auto down : { false, true })
                {
                    lookAndFeel.drawButtonBackground (g, button, juce::Colours::red, highlighted, down);
                    lookAndFeel.drawButtonText (g, button, highlighted, down);
                }
            }
        }

        // A pixel touched by any of those calls would break equality with the untouched
        // background.
        EXPECT_TRUE (imagesEqual (image, background)) << (on ? "on" : "off");
    }

    button.setLookAndFeel (nullptr);
}

// An embedded picture that fails to decode leaves its controls invisible, nothing worse.
TEST (SpriteLookAndFeels, UndecodableImageDrawsNothing)
{
    const char garbage[] = "not a picture at all, just some bytes";
    const auto image = juce::ImageCache::getFromMemory (garbage, (int) sizeof (garbage));
    // The test stops unless the bytes come back as a null image, so the checks below really run on
    // a failed decode.
    ASSERT_TRUE (image.isNull());

    // Both look-and-feels are built on the null image, with the frame sizes a valid sheet would
    // have.
    SpriteKnobLAF knobLookAndFeel (image, 84);
    SpriteButtonLAF buttonLookAndFeel (image, 31, 31);
    juce::Slider slider;
    juce::ToggleButton button;
    button.setBounds (0, 0, 31, 31);
    button.setToggleState (true, juce::dontSendNotification);

    auto drawn = canvas (84, 84);
    {
        juce::Graphics g (drawn);
        knobLookAndFeel.drawRotarySlider (g, 0, 0, 84, 84, 0.5f, 0.0f, 1.0f, slider);
        buttonLookAndFeel.drawToggleButton (g, button, false, false);
    }

    // The knob and the button, drawn into the same canvas, must leave every pixel at the canvas
    // colour.
    EXPECT_TRUE (areaHasColour (drawn, drawn.getBounds(), canvasColour));
}
