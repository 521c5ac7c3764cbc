#pragma once

#include <juce_graphics/juce_graphics.h>

namespace artwork
{
// The 27 x 175 meter needle standing upright; its pivot is the middle of the bottom edge.
juce::Image paintNeedle();
} // namespace artwork
