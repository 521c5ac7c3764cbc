#pragma once

#include <juce_graphics/juce_graphics.h>

namespace artwork
{
enum class ButtonFace
{
    legend,
    lowShelf,
    highShelf,
    bell,
    blank,
    lamp
};

// A 62 x 31 strip: the 31 x 31 button unlit on the left, lit on the right.
juce::Image paintSquareStrip (ButtonFace face, const juce::String& legend = {});

// A 150 x 49 strip of a labelled switch: unlit on the left, lit in litColour on the right.
juce::Image paintSwitchStrip (const juce::String& word, juce::Colour litColour);
} // namespace artwork
