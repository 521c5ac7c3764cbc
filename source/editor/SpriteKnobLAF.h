#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Draws a rotary knob as one frame of a 5 x 5 sprite sheet: frame k shows position k / 24,
// read row by row from the top left.
class SpriteKnobLAF : public juce::LookAndFeel_V4
{
public:
    SpriteKnobLAF (const juce::Image& sprite, int frameSize);
    ~SpriteKnobLAF() override;

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

    // The knobs have no text box; the value shows in the slider's pop-up instead.
    juce::Label* createSliderTextBox (juce::Slider& slider) override;

private:
    juce::Image sprite;
    int frameSize;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SpriteKnobLAF)
};
