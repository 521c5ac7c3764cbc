/*
 * Builds the artwork tool's list of controls and meter needles from the editor's design layout.
 * Positions come from design::globalPlacements, design::channelPlacements and
 * design::needlePivots. The kind, caption, caption side and group heading of each control come
 * from the tables here. layoutControls emits every global control first, then walks the channel
 * placements once per channel, so all of channel A's rows come before channel B's. Global legends
 * are looked up by the placement's control value, while channel legends are worked out from each
 * placement's part, band and index.
 */
#include "PanelLayout.h"

namespace artwork
{
namespace
{
// Indexed by channel number. Both layoutControls and needleGeometries take their channel label
// from here, so channel 0 is labelled A.
const char* const channelNames[design::numChannels] { "A", "B" };

struct GlobalLegend
{
    ControlKind kind;
    const char* caption;
    CaptionSide captionSide;
    const char* group;
};

// Indexed by design::GlobalControl.
const GlobalLegend globalLegends[] {
    { ControlKind::hotspot, "MANUAL", CaptionSide::inside, "" },
    { ControlKind::bigKnob, "INPUT A", CaptionSide::above, "" },
    { ControlKind::bigKnob, "INPUT B", CaptionSide::above, "" },
    { ControlKind::bigKnob, "OUTPUT A", CaptionSide::above, "" },
    { ControlKind::bigKnob, "OUTPUT B", CaptionSide::above, "" },
    { ControlKind::squareButton, "IN", CaptionSide::left, "METER" },
    { ControlKind::squareButton, "OUT", CaptionSide::left, "METER" },
    { ControlKind::squareButton, "MS", CaptionSide::left, "METER" },
    { ControlKind::squareButton, "LINK", CaptionSide::left, "MODE" },
    { ControlKind::squareButton, "DUAL", CaptionSide::left, "MODE" },
    { ControlKind::squareButton, "MS", CaptionSide::left, "MODE" },
    { ControlKind::wideSwitch, "", CaptionSide::none, "" },
    { ControlKind::wideSwitch, "", CaptionSide::none, "" },
    { ControlKind::wideSwitch, "", CaptionSide::none, "" },
    { ControlKind::wideSwitch, "", CaptionSide::none, "" },
    { ControlKind::squareButton, "", CaptionSide::none, "OVERSAMPLING" },
    { ControlKind::squareButton, "", CaptionSide::none, "OVERSAMPLING" },
    { ControlKind::squareButton, "", CaptionSide::none, "OVERSAMPLING" },
    { ControlKind::squareButton, "", CaptionSide::none, "OVERSAMPLING" },
};
// Keeps the table the same length as design::GlobalControl, so a control added without a legend
// stops the build instead of indexing past the end.
static_assert (std::size (globalLegends) == design::numGlobalControls);

// Indexed by placement.band - 1, so bands count from 1: band 1 is headed LOW CUT and band 6 HIGH
// CUT.
const char* const bandNames[] { "LOW CUT", "LOW", "LOW MID", "HIGH MID", "HIGH", "HIGH CUT" };

struct RowLegend
{
    ControlKind kind;
    const char* caption;
    CaptionSide captionSide;
    // Stays 0 for every part except the type buttons; only rowLegend's type-button branch sets it.
    int captionPairSide = 0;
};

// Every part except the type button has a fixed legend. Type buttons break out of the switch and
// get their caption and pair side from the placement's index.
RowLegend rowLegend (const design::RowPlacement& placement)
{
    using design::ChannelPart;

    switch (placement.part)
    {
        case ChannelPart::freqKnob: return { ControlKind::bigKnob, "FREQ", CaptionSide::above };
        case ChannelPart::gainKnob: return { ControlKind::bigKnob, "GAIN", CaptionSide::above };
        case ChannelPart::qKnob: return { ControlKind::smallKnob, "Q", CaptionSide::above };
        case ChannelPart::slopeButton: return { ControlKind::squareButton, "dB/OCT", CaptionSide::below };
        case ChannelPart::bandOnButton: return { ControlKind::squareButton, "ON", CaptionSide::below };
        case ChannelPart::typeButton: break;
    }

    // Band 2 shows Shelf left of Bell, band 5 Bell left of Shelf; the two stand only 40 pixels apart.
    const auto isShelf = placement.index == 0 || placement.index == 3;
    // Traced through: index 0 gives SHELF on the left (-1), 1 BELL on the right (1), 2 BELL on the
    // left (-1) and 3 SHELF on the right (1).
    const auto isLeftOfPair = placement.index % 2 == 0;
    return { ControlKind::squareButton, isShelf ? "SHELF" : "BELL", CaptionSide::below, isLeftOfPair ? -1 : 1 };
}

juce::Rectangle<int> toRectangle (design::Area area)
{
    return { area.x, area.y, area.w, area.h };
}
} // namespace

std::vector<PlacedControl> layoutControls()
{
    std::vector<PlacedControl> controls;

    for (const auto& placement : design::globalPlacements)
    {
        const auto& legend = globalLegends[(size_t) placement.control];
        // Global controls have no channel, so that field is left empty and captionPairSide keeps
        // its default of 0.
        controls.push_back ({ legend.kind, toRectangle (placement.area), legend.caption, legend.captionSide, legend.group, {} });
    }

    for (int channel = 0; channel < design::numChannels; ++channel)
    {
        for (const auto& placement : design::channelPlacements)
        {
            const auto legend = rowLegend (placement);
            // Each channel reuses the same placement list, and design::areaOf turns a placement
            // into that channel's area.
            controls.push_back ({ legend.kind, toRectangle (design::areaOf (placement, channel)), legend.caption, legend.captionSide, bandNames[placement.band - 1], channelNames[channel], legend.captionPairSide });
        }
    }

    return controls;
}

std::vector<NeedleGeometry> needleGeometries()
{
    std::vector<NeedleGeometry> needles;

    for (int channel = 0; channel < design::numChannels; ++channel)
    {
        const auto pivot = design::needlePivots[channel];
        // The pivots are stored as integer design coordinates and converted to float for drawing.
        needles.push_back ({ { (float) pivot.x, (float) pivot.y }, channelNames[channel] });
    }

    return needles;
}
} // namespace artwork
