#pragma once

#include <juce_graphics/juce_graphics.h>

namespace artwork
{
// The 2000 x 900 panel behind every control: plates, wells, captions, logo and meter faces.
juce::Image paintBackground();
} // namespace artwork
