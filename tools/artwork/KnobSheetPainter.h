#pragma once

#include <juce_graphics/juce_graphics.h>

namespace artwork
{
constexpr int knobFramesPerRow = 5;
constexpr int knobFrameCount = 25;

// A 5 x 5 sheet of one knob at 25 evenly spaced positions, frame 0 at the minimum,
// read row by row from the top left.
juce::Image paintKnobSheet (int frameSize);
} // namespace artwork
