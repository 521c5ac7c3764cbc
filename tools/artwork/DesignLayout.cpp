/*
 * Builds the flat list of placed controls from fixed tables. The global table's rectangles are
 * copied unchanged; the band table is laid out once per channel, taking its x from the entry, its
 * y from that channel's row for the entry's Row, its square size from its ControlKind, and its
 * group heading from the band number. The result holds the 19 global controls first, then the 32
 * band controls for channel A in table order, then the same 32 for channel B.
 */
#include "DesignLayout.h"

namespace artwork
{
namespace
{
// A control with a fixed rectangle; an empty caption pairs with CaptionSide::none, and an empty
// group means no heading.
struct GlobalControl
{
    ControlKind kind;
    int x, y, w, h;
    const char* caption;
    CaptionSide captionSide;
    const char* group;
};

// The wide switches and the oversampling buttons carry no caption, and the switches no group
// either.
const GlobalControl globalControls[] {
    { ControlKind::hotspot,      326, 246, 131, 31, "MANUAL",   CaptionSide::inside, "" },
    { ControlKind::bigKnob,       81,  60,  83, 83, "INPUT A",  CaptionSide::above,  "" },
    { ControlKind::bigKnob,       81, 230,  83, 83, "INPUT B",  CaptionSide::above,  "" },
    { ControlKind::bigKnob,     1828,  59,  83, 83, "OUTPUT A", CaptionSide::above,  "" },
    { ControlKind::bigKnob,     1828, 230,  83, 83, "OUTPUT B", CaptionSide::above,  "" },
    { ControlKind::squareButton, 1495,  99, 31, 31, "In",       CaptionSide::left,   "METER" },
    { ControlKind::squareButton, 1495, 139, 31, 31, "Out",      CaptionSide::left,   "METER" },
    { ControlKind::squareButton, 1495, 179, 31, 31, "MS",       CaptionSide::left,   "METER" },
    { ControlKind::squareButton, 1605,  99, 31, 31, "Link",     CaptionSide::left,   "MODE" },
    { ControlKind::squareButton, 1605, 139, 31, 31, "Dual",     CaptionSide::left,   "MODE" },
    { ControlKind::squareButton, 1605, 179, 31, 31, "MS",       CaptionSide::left,   "MODE" },
    { ControlKind::wideSwitch,  1677,  53, 75, 49, "",         CaptionSide::none,   "" },
    { ControlKind::wideSwitch,  1677, 123, 75, 49, "",         CaptionSide::none,   "" },
    { ControlKind::wideSwitch,  1677, 195, 75, 49, "",         CaptionSide::none,   "" },
    { ControlKind::wideSwitch,  1677, 269, 75, 49, "",         CaptionSide::none,   "" },
    { ControlKind::squareButton, 1472, 287, 31, 31, "",         CaptionSide::none,   "OVERSAMPLING" },
    { ControlKind::squareButton, 1510, 287, 31, 31, "",         CaptionSide::none,   "OVERSAMPLING" },
    { ControlKind::squareButton, 1548, 287, 31, 31, "",         CaptionSide::none,   "OVERSAMPLING" },
    { ControlKind::squareButton, 1585, 287, 31, 31, "",         CaptionSide::none,   "OVERSAMPLING" },
};

// Selects which of a channel's three y positions a band control sits on.
enum class Row { knob, q, button };

struct ChannelRows
{
    const char* channel;
    int knobY, qY, buttonY;
};

// B's rows sit 260, 261 and 258 px below A's.
const ChannelRows channelRows[] { { "A", 419, 506, 559 }, { "B", 679, 767, 817 } };

// band is 1-based and picks the heading from bandNames; x is the same for both channels.
struct BandControl
{
    int band;
    ControlKind kind;
    Row row;
    int x;
    const char* caption;
    CaptionSide captionSide;
};

// Band numbers must stay in 1..6, since layoutControls uses band - 1 to index the six-entry
// bandNames.
const BandControl bandControls[] {
    { 1, ControlKind::bigKnob,      Row::knob,   151, "FREQ",   CaptionSide::above },
    { 1, ControlKind::squareButton, Row::button,  90, "dB/OCT", CaptionSide::below },
    { 1, ControlKind::squareButton, Row::button, 128, "dB/OCT", CaptionSide::below },
    { 1, ControlKind::squareButton, Row::button, 166, "dB/OCT", CaptionSide::below },
    { 1, ControlKind::squareButton, Row::button, 203, "dB/OCT", CaptionSide::below },
    { 1, ControlKind::squareButton, Row::button, 274, "ON",     CaptionSide::below },
    { 2, ControlKind::bigKnob,      Row::knob,   385, "GAIN",   CaptionSide::above },
    { 2, ControlKind::bigKnob,      Row::knob,   533, "FREQ",   CaptionSide::above },
    { 2, ControlKind::smallKnob,    Row::q,      474, "Q",      CaptionSide::above },
    { 2, ControlKind::squareButton, Row::button, 356, "SHELF",  CaptionSide::below },
    { 2, ControlKind::squareButton, Row::button, 396, "BELL",   CaptionSide::below },
    { 2, ControlKind::squareButton, Row::button, 610, "ON",     CaptionSide::below },
    { 3, ControlKind::bigKnob,      Row::knob,   722, "GAIN",   CaptionSide::above },
    { 3, ControlKind::bigKnob,      Row::knob,   869, "FREQ",   CaptionSide::above },
    { 3, ControlKind::smallKnob,    Row::q,      807, "Q",      CaptionSide::above },
    { 3, ControlKind::squareButton, Row::button, 943, "ON",     CaptionSide::below },
    { 4, ControlKind::bigKnob,      Row::knob,  1053, "GAIN",   CaptionSide::above },
    { 4, ControlKind::bigKnob,      Row::knob,  1200, "FREQ",   CaptionSide::above },
    { 4, ControlKind::smallKnob,    Row::q,     1142, "Q",      CaptionSide::above },
    { 4, ControlKind::squareButton, Row::button, 1278, "ON",    CaptionSide::below },
    { 5, ControlKind::bigKnob,      Row::knob,  1389, "GAIN",   CaptionSide::above },
    { 5, ControlKind::bigKnob,      Row::knob,  1536, "FREQ",   CaptionSide::above },
    { 5, ControlKind::smallKnob,    Row::q,     1478, "Q",      CaptionSide::above },
    { 5, ControlKind::squareButton, Row::button, 1358, "BELL",  CaptionSide::below },
    { 5, ControlKind::squareButton, Row::button, 1398, "SHELF", CaptionSide::below },
    { 5, ControlKind::squareButton, Row::button, 1614, "ON",    CaptionSide::below },
    { 6, ControlKind::bigKnob,      Row::knob,  1757, "FREQ",   CaptionSide::above },
    { 6, ControlKind::squareButton, Row::button, 1694, "dB/OCT", CaptionSide::below },
    { 6, ControlKind::squareButton, Row::button, 1732, "dB/OCT", CaptionSide::below },
    { 6, ControlKind::squareButton, Row::button, 1770, "dB/OCT", CaptionSide::below },
    { 6, ControlKind::squareButton, Row::button, 1807, "dB/OCT", CaptionSide::below },
    { 6, ControlKind::squareButton, Row::button, 1878, "ON",    CaptionSide::below },
};

const char* const bandNames[] { "LOW CUT", "LOW", "LOW MID", "HIGH MID", "HIGH", "HIGH CUT" };

// Side of the square a band control takes: 83 for big knobs, 50 for small ones, and 31 for every
// other kind through the fallthrough.
int controlSize (ControlKind kind)
{
    switch (kind)
    {
        case ControlKind::bigKnob:      return 83;
        case ControlKind::smallKnob:    return 50;
        case ControlKind::squareButton:
        case ControlKind::wideSwitch:
        case ControlKind::hotspot:      break;
    }

    return 31;
}

// Row::button falls through the switch to the button row.
int rowY (const ChannelRows& rows, Row row)
{
    switch (row)
    {
        case Row::knob:   return rows.knobY;
        case Row::q:      return rows.qY;
        case Row::button: break;
    }

    return rows.buttonY;
}
} // namespace

std::vector<PlacedControl> layoutControls()
{
    std::vector<PlacedControl> controls;

    // Global controls get an empty channel.
    for (const auto& c : globalControls)
        controls.push_back ({ c.kind, { c.x, c.y, c.w, c.h }, c.caption, c.captionSide, c.group, {} });

    // Channels form the outer loop, so all of channel A's band controls come before any of channel
    // B's.
    for (const auto& rows : channelRows)
    {
        for (const auto& c : bandControls)
        {
            const auto size = controlSize (c.kind);
            // Example: band 2's Q knob on channel B is a small knob, giving { 474, 767, 50, 50 }
            // with group "LOW" and channel "B".
            controls.push_back ({ c.kind, { c.x, rowY (rows, c.row), size, size }, c.caption, c.captionSide,
                                  bandNames[c.band - 1], rows.channel });
        }
    }

    return controls;
}
} // namespace artwork
