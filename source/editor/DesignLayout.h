#pragma once

#include <algorithm>
#include <cmath>
#include <iterator>

// The editor's 2000 x 900 design, in design pixels: where every control and both needles stand, and the
// angle at which a needle shows a level. The editor scales it to its window; the artwork generator paints
// the background around the same numbers.
namespace design
{
constexpr int width = 2000;
constexpr int height = 900;
constexpr int numChannels = 2;

struct Area
{
    int x, y, w, h;
};

// The controls outside the channel rows.
enum class GlobalControl
{
    docsHotspot,
    inKnobA,
    inKnobB,
    outKnobA,
    outKnobB,
    meterInButton,
    meterOutButton,
    meterMsButton,
    modeLinkButton,
    modeDualButton,
    modeMsButton,
    monoButton,
    gainSyncButton,
    deltaButton,
    bypassButton,
    oversamplingOffButton,
    oversampling2xButton,
    oversampling4xButton,
    oversampling8xButton,
};

struct GlobalPlacement
{
    GlobalControl control;
    Area area;
};

// In layout order.
constexpr GlobalPlacement globalPlacements[] = {
    { GlobalControl::docsHotspot, { 326, 246, 131, 31 } },
    { GlobalControl::inKnobA, { 81, 60, 83, 83 } },
    { GlobalControl::inKnobB, { 81, 230, 83, 83 } },
    { GlobalControl::outKnobA, { 1828, 59, 83, 83 } },
    { GlobalControl::outKnobB, { 1828, 230, 83, 83 } },
    { GlobalControl::meterInButton, { 1495, 99, 31, 31 } },
    { GlobalControl::meterOutButton, { 1495, 139, 31, 31 } },
    { GlobalControl::meterMsButton, { 1495, 179, 31, 31 } },
    { GlobalControl::modeLinkButton, { 1605, 99, 31, 31 } },
    { GlobalControl::modeDualButton, { 1605, 139, 31, 31 } },
    { GlobalControl::modeMsButton, { 1605, 179, 31, 31 } },
    { GlobalControl::monoButton, { 1677, 53, 75, 49 } },
    { GlobalControl::gainSyncButton, { 1677, 123, 75, 49 } },
    { GlobalControl::deltaButton, { 1677, 195, 75, 49 } },
    { GlobalControl::bypassButton, { 1677, 269, 75, 49 } },
    { GlobalControl::oversamplingOffButton, { 1472, 287, 31, 31 } },
    { GlobalControl::oversampling2xButton, { 1510, 287, 31, 31 } },
    { GlobalControl::oversampling4xButton, { 1548, 287, 31, 31 } },
    { GlobalControl::oversampling8xButton, { 1585, 287, 31, 31 } },
};

constexpr int numGlobalControls = (int) std::size (globalPlacements);

// The parts of a channel's band rows.
enum class ChannelPart
{
    freqKnob,
    gainKnob,
    qKnob,
    slopeButton,
    typeButton,
    bandOnButton
};

struct ChannelRow
{
    int size;
    int y[numChannels]; // channel A, channel B
};

constexpr ChannelRow knobRow { 83, { 419, 679 } };
constexpr ChannelRow qRow { 50, { 506, 767 } };
constexpr ChannelRow buttonRow { 31, { 559, 817 } };

constexpr const ChannelRow& rowOf (ChannelPart part)
{
    switch (part)
    {
        case ChannelPart::freqKnob:
        case ChannelPart::gainKnob: return knobRow;
        case ChannelPart::qKnob: return qRow;
        case ChannelPart::slopeButton:
        case ChannelPart::typeButton:
        case ChannelPart::bandOnButton: break;
    }

    return buttonRow;
}

struct RowPlacement
{
    int band; // 1 to 6
    ChannelPart part;
    int index; // into the channel's array of that part
    int x;
};

// One channel's controls in layout order, band by band; both channels share the x positions.
constexpr RowPlacement channelPlacements[] = {
    { 1, ChannelPart::freqKnob, 0, 151 },
    { 1, ChannelPart::slopeButton, 0, 90 },
    { 1, ChannelPart::slopeButton, 1, 128 },
    { 1, ChannelPart::slopeButton, 2, 166 },
    { 1, ChannelPart::slopeButton, 3, 203 },
    { 1, ChannelPart::bandOnButton, 0, 274 },

    { 2, ChannelPart::gainKnob, 0, 385 },
    { 2, ChannelPart::freqKnob, 1, 533 },
    { 2, ChannelPart::qKnob, 0, 474 },
    { 2, ChannelPart::typeButton, 0, 356 },
    { 2, ChannelPart::typeButton, 1, 396 },
    { 2, ChannelPart::bandOnButton, 1, 610 },

    { 3, ChannelPart::gainKnob, 1, 722 },
    { 3, ChannelPart::freqKnob, 2, 869 },
    { 3, ChannelPart::qKnob, 1, 807 },
    { 3, ChannelPart::bandOnButton, 2, 943 },

    { 4, ChannelPart::gainKnob, 2, 1053 },
    { 4, ChannelPart::freqKnob, 3, 1200 },
    { 4, ChannelPart::qKnob, 2, 1142 },
    { 4, ChannelPart::bandOnButton, 3, 1278 },

    { 5, ChannelPart::gainKnob, 3, 1389 },
    { 5, ChannelPart::freqKnob, 4, 1536 },
    { 5, ChannelPart::qKnob, 3, 1478 },
    { 5, ChannelPart::typeButton, 2, 1358 },
    { 5, ChannelPart::typeButton, 3, 1398 },
    { 5, ChannelPart::bandOnButton, 4, 1614 },

    { 6, ChannelPart::freqKnob, 5, 1757 },
    { 6, ChannelPart::slopeButton, 4, 1694 },
    { 6, ChannelPart::slopeButton, 5, 1732 },
    { 6, ChannelPart::slopeButton, 6, 1770 },
    { 6, ChannelPart::slopeButton, 7, 1807 },
    { 6, ChannelPart::bandOnButton, 5, 1878 },
};

constexpr Area areaOf (const RowPlacement& placement, int channel)
{
    const auto& row = rowOf (placement.part);
    return { placement.x, row.y[channel], row.size, row.size };
}

// The needle picture, standing on its pivot: channel A's meter on the left, channel B's on the right.
constexpr int needleWidth = 27;
constexpr int needleHeight = 175;

struct Pivot
{
    int x, y;
};

constexpr Pivot needlePivots[numChannels] = { { 787, 289 }, { 1213, 289 } };

// Degrees from upright, clockwise positive: -25 dB and below rest at -54, -2 dB and above stand at 74.
inline float needleAngleForDecibels (float decibels)
{
    const auto position = std::clamp ((decibels + 25.0f) / 23.0f, 0.0f, 1.0f);
    return powf (position, 0.91f) * 128.0f - 54.0f;
}

// A meter level (linear) as a needle angle; a level at or below the floor, or not a number, reads as silence.
inline float needleAngleForLevel (float level)
{
    constexpr float levelFloor = 1.0e-4f;
    auto decibels = -80.0f;

    if (level > levelFloor)
        decibels = std::max (20.0f * log10f (level), -80.0f);

    return needleAngleForDecibels (decibels);
}
} // namespace design
