#pragma once

#include <juce_graphics/juce_graphics.h>

// Where the editor places every control on its 2000 x 900 design canvas, and what the
// background prints beside it. The rectangles are the editor's own layout numbers.
namespace artwork
{
constexpr int canvasWidth = 2000;
constexpr int canvasHeight = 900;

enum class ControlKind { bigKnob, smallKnob, squareButton, wideSwitch, hotspot };
enum class CaptionSide { none, above, below, left, inside };

struct PlacedControl
{
    ControlKind kind;
    juce::Rectangle<int> bounds;
    juce::String caption;       // printed beside the control; equal captions of one group merge into one
    CaptionSide captionSide;
    juce::String group;         // heading printed over the group ("LOW CUT", "MODE" ...); may be empty
    juce::String channel;       // "A", "B", or empty for the global controls
};

// Every control of the editor, the global ones first, then channel A and channel B band by band.
std::vector<PlacedControl> layoutControls();

struct NeedleGeometry
{
    juce::Point<float> pivot;
    juce::String channel;
};

constexpr int needleWidth = 27;
constexpr int needleHeight = 175;
constexpr float needleHubRadius = 26.0f;   // the meter's hub cover, centred on the pivot
const NeedleGeometry needles[] { { { 787.0f, 289.0f }, "A" }, { { 1213.0f, 289.0f }, "B" } };

// Decoration only: the product name between the input knobs and the left meter.
const juce::Rectangle<int> logoArea { 200, 44, 390, 180 };
} // namespace artwork
