#pragma once

#include <juce_graphics/juce_graphics.h>

namespace artwork
{
// One meter face around its needle pivot; the scale marks sit where the needle points.
void paintVuFace (juce::Graphics& g, juce::Point<float> pivot, const juce::String& channel);

// The face's outline, so that the panel can be laid out around the meters.
juce::Rectangle<float> vuFaceBounds (juce::Point<float> pivot);
} // namespace artwork
