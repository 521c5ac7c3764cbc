// The tick repaints only the needles that moved and the controls that change, and the editor paints from
// images kept per window size; what it paints stays what drawing the whole window directly would give.
#include "EditorFixture.h"
#include "EditorRendering.h"
#include "RepaintRecorder.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace
{
using editortest::EditorFixture;

// The needle ballistics, restated so that the reference below can draw the needles where the editor should.
float needleTargetOf (float level)
{
    auto decibels = -80.0f;

    if (level > 1.0e-4f)
        decibels = std::max (20.0f * log10f (level), -80.0f);

    return powf (juce::jlimit (0.0f, 1.0f, (decibels + 25.0f) / 23.0f), 0.91f) * 128.0f - 54.0f;
}

float movedNeedleOf (float angle, float target)
{
    return angle + (target - angle) * (target > angle ? 0.1f : 0.06f);
}

int windowPixels (float scale, int designValue)
{
    return (int) roundf ((float) designValue * scale);
}

// The whole window drawn directly: the background stretched to it, then both needles turned about their pivots.
juce::Image directPaint (int width, int height, float angleA, float angleB, juce::Image::PixelFormat format)
{
    juce::Image image (format, width, height, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.drawImage (editortest::backgroundPicture(), juce::Rectangle<float> ((float) width, (float) height), juce::RectanglePlacement::stretchToFit, false);

    const auto scale = (float) width / 2000.0f;
    const auto needle = editortest::needlePicture();
    const auto w = windowPixels (scale, 27);
    const auto h = windowPixels (scale, 175);

    for (const auto& [pivotX, angle] : { std::pair { 787, angleA }, std::pair { 1213, angleB } })
    {
        const juce::Point<float> pivot ((float) windowPixels (scale, pivotX), (float) windowPixels (scale, 289));
        const juce::Graphics::ScopedSaveState saved (g);
        g.addTransform (juce::AffineTransform::rotation (angle * 0.017453292f, pivot.x, pivot.y));
        g.drawImage (needle, (int) (pivot.x - (float) w * 0.5f), (int) (pivot.y - (float) h), w, h, 0, 0, needle.getWidth(), needle.getHeight(), false);
    }

    return image;
}

juce::Image paintOf (TarnwickEditor& editor, juce::Image::PixelFormat format)
{
    juce::Image image (format, editor.getWidth(), editor.getHeight(), true, juce::SoftwareImageType());
    juce::Graphics g (image);
    editor.paint (g);
    return image;
}

int differingPixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds() || a.getFormat() != b.getFormat())
        return a.getWidth() * a.getHeight() + 1;

    const juce::Image::BitmapData first (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData second (b, juce::Image::BitmapData::readOnly);
    int count = 0;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (std::memcmp (first.getPixelPointer (x, y), second.getPixelPointer (x, y), (size_t) first.pixelStride) != 0)
                ++count;

    return count;
}

// Meter levels for a stretch of ticks: both needles fall, rise, fall again, and meet levels that are not numbers.
struct LevelStretch
{
    const char* name;
    float levelA;
    float levelB;
    int ticks;
};

const float notANumber = std::numeric_limits<float>::quiet_NaN();
const float infinity = std::numeric_limits<float>::infinity();

const LevelStretch levelStretches[] = {
    { "silence", 0.0f, 0.0f, 6 },
    { "rising", 0.5f, 0.2f, 6 },
    { "falling", 0.01f, 0.05f, 6 },
    { "not a number", notANumber, infinity, 3 },
    { "minus infinity", -infinity, 0.3f, 3 },
};

class EditorRepaint : public EditorFixture
{
protected:
    // Ticks the editor with the given levels and keeps the angles it should reach.
    void tickWith (float levelA, float levelB)
    {
        processor->meterLevelA = levelA;
        processor->meterLevelB = levelB;
        tick();
        angleA = movedNeedleOf (angleA, needleTargetOf (levelA));
        angleB = movedNeedleOf (angleB, needleTargetOf (levelB));
    }

    float angleA = 0.0f;
    float angleB = 0.0f;
};
} // namespace

TEST_F (EditorRepaint, PaintGivesExactlyWhatDrawingTheWholeWindowDirectlyGives)
{
    struct Case
    {
        int width;
        int height;
    };
    const Case cases[] = { { 1000, 450 }, { 1500, 675 }, { 2000, 900 }, { 1000, 600 }, { 1301, 585 } };

    for (const auto& c : cases)
    {
        auto& opened = openEditor (c.width);
        opened.setSize (c.width, c.height);
        angleA = angleB = 0.0f;

        for (const auto& stretch : levelStretches)
        {
            for (int i = 0; i < stretch.ticks; ++i)
            {
                tickWith (stretch.levelA, stretch.levelB);

                for (const auto format : { juce::Image::ARGB, juce::Image::RGB })
                    ASSERT_EQ (differingPixels (paintOf (opened, format), directPaint (c.width, c.height, angleA, angleB, format)), 0)
                        << c.width << " x " << c.height << ", " << stretch.name << " tick " << i << (format == juce::Image::RGB ? " RGB" : " ARGB");
            }
        }
    }
}

TEST_F (EditorRepaint, ATickRepaintsOnlyTheNeedlesThatMovedAndTheControlsThatChanged)
{
    auto& opened = openEditor (1000);
    auto& recorder = editortest::RepaintRecorder::attachTo (opened);

    // Silence brings both needles to rest, after which a tick changes nothing on screen.
    tick (400);
    recorder.clear();
    tick();
    EXPECT_TRUE (recorder.area().isEmpty()) << recorder.area().getBounds().toString();

    // Needle A swings about (394, 145), needle B about (607, 145); each reaches 89 pixels.
    const auto swingA = juce::Rectangle<int> (394 - 95, 145 - 95, 190, 190);
    const auto swingB = swingA.translated (607 - 394, 0);

    processor->meterLevelA = 0.5f;
    tick();
    EXPECT_FALSE (recorder.area().isEmpty());
    EXPECT_TRUE (swingA.contains (recorder.area().getBounds())) << recorder.area().getBounds().toString();

    processor->meterLevelA = 0.0f;
    tick (400);
    processor->meterLevelB = notANumber;
    recorder.clear();
    tick();
    EXPECT_TRUE (recorder.area().isEmpty()) << "a level that is not a number reads as silence";

    processor->meterLevelB = infinity;
    tick();
    EXPECT_TRUE (swingB.contains (recorder.area().getBounds())) << recorder.area().getBounds().toString();
    processor->meterLevelB = 0.0f;
    tick (400);

    // A choice set by the host lights and darkens its buttons at the tick, and repaints only them.
    setRaw ("mode", 2.0f);
    recorder.clear();
    tick();
    juce::RectangleList<int> expected (child ("modeDualButton").getBounds());
    expected.add (child ("modeMsButton").getBounds());
    EXPECT_EQ (recorder.area().getBounds(), expected.getBounds());
    EXPECT_TRUE (toggle ("modeMsButton").getToggleState());

    // The Link mirror and gain sync move the knobs they write, which repaint themselves.
    setRaw ("b_b3_gain", 5.0f);
    setRaw ("mode", 0.0f);
    recorder.clear();
    tick();
    EXPECT_TRUE (recorder.area().containsRectangle (child ("gainKnobsB[1]").getBounds()));
    EXPECT_TRUE (recorder.area().containsRectangle (child ("modeLinkButton").getBounds()));

    setRaw ("gain_sync", 1.0f);
    setRaw ("a_in", 3.5f);
    recorder.clear();
    tick();
    EXPECT_TRUE (recorder.area().containsRectangle (child ("outKnobA").getBounds()));
    EXPECT_FALSE (recorder.area().intersects (swingA));
    EXPECT_FALSE (recorder.area().intersects (swingB));
}
