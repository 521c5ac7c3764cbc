#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Draws a toggle button from a two-frame strip: the off frame on the left, the on frame
// on the right. Hovering and pressing do not change the picture.
class SpriteButtonLAF : public juce::LookAndFeel_V4
{
public:
    SpriteButtonLAF (const juce::Image& sprite, int frameWidth, int frameHeight);
    ~SpriteButtonLAF() override;

    void drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    juce::Image sprite;
    int frameWidth;
    int frameHeight;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SpriteButtonLAF)
};
