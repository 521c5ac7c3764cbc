#pragma once

#include "editor/DesignLayout.h"

#include <juce_graphics/juce_graphics.h>

// The editor's controls as the background shows them: what each one is, and the caption and group
// heading printed beside it. Where they stand comes from the editor's own design layout.
namespace artwork
{
enum class ControlKind
{
    bigKnob,
    smallKnob,
    squareButton,
    wideSwitch,
    hotspot
};
enum class CaptionSide
{
    none,
    above,
    below,
    left,
    inside
};

struct PlacedControl
{
    ControlKind kind;
    juce::Rectangle<int> bounds;
    juce::String caption; // printed beside the control; equal captions of one group merge into one
    CaptionSide captionSide;
    juce::String group; // heading printed over the group ("LOW CUT", "MODE" ...); may be empty
    juce::String channel; // "A", "B", or empty for the global controls
    int captionPairSide = 0; // -1 or 1: the left or right caption of two buttons too close for full-width captions
};

// Every control of the editor, the global ones first, then channel A and channel B band by band.
std::vector<PlacedControl> layoutControls();

struct NeedleGeometry
{
    juce::Point<float> pivot;
    juce::String channel;
};

// Both meters, channel A on the left.
std::vector<NeedleGeometry> needleGeometries();

constexpr float needleHubRadius = 26.0f; // the meter's hub cover, centred on the pivot

// Decoration only: the product name between the input knobs and the left meter.
const juce::Rectangle<int> logoArea { 200, 44, 390, 180 };
} // namespace artwork
