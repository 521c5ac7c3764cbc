/*
 * Paints a rotary knob as the sprite frame nearest its position, stretched over the slider's
 * bounds; sliders drawn with it get no text box.
 */
#include "SpriteKnobLAF.h"

namespace
{
constexpr int framesPerRow = 5;
// The 25 frames are numbered from 0, so 24 is the last.
constexpr int lastFrame = 24;
} // namespace

SpriteKnobLAF::SpriteKnobLAF (const juce::Image& spriteToUse, int frameSizeToUse)
    : sprite (spriteToUse),
      frameSize (frameSizeToUse)
{
}

SpriteKnobLAF::~SpriteKnobLAF() = default;

void SpriteKnobLAF::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional, float, float, juce::Slider&)
{
    // Nearest frame: frame k covers positions from (k - 0.5) / 24 up to just below (k + 0.5) / 24.
    const auto frame = juce::jlimit (0, lastFrame, (int) (sliderPosProportional * (float) lastFrame + 0.5f));

    // At position 0.54, 0.54 × 24 + 0.5 = 13.46 picks frame 13, at column 13 % 5 = 3 and row 13 /
    // 5 = 2 of the sheet.
    g.drawImage (sprite, x, y, width, height, (frame % framesPerRow) * frameSize, (frame / framesPerRow) * frameSize, frameSize, frameSize, false);
}

juce::Label* SpriteKnobLAF::createSliderTextBox (juce::Slider&)
{
    // Returning no label leaves the slider without a text box.
    return nullptr;
}
