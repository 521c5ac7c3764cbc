#pragma once

#include <juce_graphics/juce_graphics.h>

namespace artwork
{
// The editor's needle angle for a level in dB: degrees from upright, clockwise positive.
float needleAngleForDecibels (float decibels);

// One meter face around its needle pivot; the scale marks sit where the needle points.
void paintVuFace (juce::Graphics& g, juce::Point<float> pivot, const juce::String& channel);

// The face's outline, so that the panel can be laid out around the meters.
juce::Rectangle<float> vuFaceBounds (juce::Point<float> pivot);
} // namespace artwork
