#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Turns a text button into an invisible click area over the background picture.
class HotspotLAF : public juce::LookAndFeel_V4
{
public:
    ~HotspotLAF() override;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
};
