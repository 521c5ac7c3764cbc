/*
 * Checks the design layout table and the editor's placement of controls taken from it. The helpers
 * turn each global and per-channel placement into the control's name and design rectangle, which
 * follow the same names the fixture's child lookup uses. The tests without a fixture check only
 * the table: the hand-copied anchors, canvas bounds, no overlaps and band order. The fixture tests
 * open editors at several widths and compare child bounds, per-value rounding and painted images
 * with the expected rendering.
 */
#include "EditorFixture.h"
#include "EditorRendering.h"
#include "editor/DesignLayout.h"

#include <array>
#include <set>
#include <vector>

namespace
{
using editortest::EditorFixture;
using editortest::NeedleGeometry;

// A control name paired with its rectangle on the 2000 × 900 design canvas.
struct Placement
{
    std::string name;
    juce::Rectangle<int> design;
};

// Converts a design area from x, y, w, h into a juce rectangle.
juce::Rectangle<int> toRectangle (design::Area area)
{
    return { area.x, area.y, area.w, area.h };
}

// Maps a global control to its child name, by position in the enum.
std::string nameOf (design::GlobalControl control)
{
    // Indexed by design::GlobalControl.
    const char* const names[] = {
        "docsHotspot",
        "inKnobA",
        "inKnobB",
        "outKnobA",
        "outKnobB",
        "meterInButton",
        "meterOutButton",
        "meterMsButton",
        "modeLinkButton",
        "modeDualButton",
        "modeMsButton",
        "monoButton",
        "gainSyncButton",
        "deltaButton",
        "bypassButton",
        "oversamplingOffButton",
        "oversampling2xButton",
        "oversampling4xButton",
        "oversampling8xButton",
    };
    // Fails to compile if the name table and the number of global controls ever differ in count.
    static_assert (std::size (names) == design::numGlobalControls);
    return names[(size_t) control];
}

// Builds an array member name such as "qKnobsB[3]" from the part, the channel (0 is A, otherwise
// B) and the placement's index.
std::string nameOf (const design::RowPlacement& placement, int channel)
{
    // Indexed by design::ChannelPart.
    const char* const members[] = { "freqKnobs", "gainKnobs", "qKnobs", "slopeButtons", "typeButtons", "bandOnButtons" };
    return std::string (members[(size_t) placement.part]) + (channel == 0 ? "A" : "B") + "[" + std::to_string (placement.index) + "]";
}

// Every control of the shared design layout with its design rectangle, in layout order.
std::vector<Placement> designPlacements()
{
    // Global controls come first, then the row placements for channel 0 and then channel 1.
    std::vector<Placement> placements;

    for (const auto& placement : design::globalPlacements)
        placements.push_back ({ nameOf (placement.control), toRectangle (placement.area) });

    for (int channel = 0; channel < design::numChannels; ++channel)
        for (const auto& placement : design::channelPlacements)
            placements.push_back ({ nameOf (placement, channel), toRectangle (design::areaOf (placement, channel)) });

    return placements;
}

// Looks up a name with a linear search over the whole layout.
juce::Rectangle<int> designRectangleOf (const std::string& name)
{
    for (const auto& placement : designPlacements())
        if (placement.name == name)
            return placement.design;

    // If the name is missing, the test fails and an empty rectangle is returned so that the check
    // can still run.
    ADD_FAILURE() << name << " is not in the design layout";
    return {};
}
} // namespace

// A few rectangles copied from the design by hand: every kind of control, both channels' rows,
// the odd ones out (channel A's output knob one pixel higher, the uneven button spacing) and the
// order of the type buttons.
TEST (DesignLayout, HoldsTheAnchorRectangles)
{
    const Placement anchors[] = {
        { "docsHotspot", { 326, 246, 131, 31 } },
        { "inKnobA", { 81, 60, 83, 83 } },
        { "outKnobA", { 1828, 59, 83, 83 } },
        { "outKnobB", { 1828, 230, 83, 83 } },
        { "meterMsButton", { 1495, 179, 31, 31 } },
        { "modeLinkButton", { 1605, 99, 31, 31 } },
        { "monoButton", { 1677, 53, 75, 49 } },
        { "bypassButton", { 1677, 269, 75, 49 } },
        { "oversampling8xButton", { 1585, 287, 31, 31 } },
        { "freqKnobsA[0]", { 151, 419, 83, 83 } },
        { "slopeButtonsA[3]", { 203, 559, 31, 31 } },
        { "typeButtonsA[0]", { 356, 559, 31, 31 } },
        { "typeButtonsA[1]", { 396, 559, 31, 31 } },
        { "qKnobsA[0]", { 474, 506, 50, 50 } },
        { "gainKnobsA[2]", { 1053, 419, 83, 83 } },
        { "typeButtonsB[2]", { 1358, 817, 31, 31 } },
        { "typeButtonsB[3]", { 1398, 817, 31, 31 } },
        { "qKnobsB[3]", { 1478, 767, 50, 50 } },
        { "freqKnobsB[5]", { 1757, 679, 83, 83 } },
        { "slopeButtonsB[7]", { 1807, 817, 31, 31 } },
        { "bandOnButtonsB[5]", { 1878, 817, 31, 31 } },
    };

    for (const auto& anchor : anchors)
        EXPECT_EQ (designRectangleOf (anchor.name), anchor.design) << anchor.name;

    EXPECT_EQ (design::width, 2000);
    EXPECT_EQ (design::height, 900);
}

TEST (DesignLayout, PlacesEachControlOnceInsideTheCanvasWithoutOverlaps)
{
    const auto placements = designPlacements();
    std::set<std::string> names;
    const juce::Rectangle<int> canvas { design::width, design::height };

    for (const auto& placement : placements)
    {
        // set::insert returns false in .second when the name has already been seen.
        EXPECT_TRUE (names.insert (placement.name).second) << placement.name << " is placed twice";
        EXPECT_TRUE (canvas.contains (placement.design)) << placement.name;
    }

    // Compares every pair once. Touching edges are allowed, because juce rectangles that only meet
    // do not intersect.
    for (size_t i = 0; i < placements.size(); ++i)
        for (size_t j = i + 1; j < placements.size(); ++j)
            EXPECT_FALSE (placements[i].design.intersects (placements[j].design)) << placements[i].name << " and " << placements[j].name;
}

// The layout runs band by band, and every band keeps to its own stretch of the row, so that the
// background can draw a divider between neighbouring bands.
TEST (DesignLayout, BandsFollowEachOtherFromLeftToRight)
{
    // Indexed by band number from 1, so slot 0 is unused. left starts at the canvas width and
    // right at 0 so that min and max can take the first real value.
    std::array<int, numBands + 1> left, right;
    left.fill (design::width);
    right.fill (0);
    // Each placement must stay in the current band or move on to the next one, so bands can
    // neither be skipped nor revisited.
    int previousBand = 1;

    for (const auto& placement : design::channelPlacements)
    {
        EXPECT_TRUE (placement.band == previousBand || placement.band == previousBand + 1) << "band " << placement.band;
        previousBand = placement.band;

        // Only channel 0's row is checked.
        const auto area = toRectangle (design::areaOf (placement, 0));
        left[(size_t) placement.band] = std::min (left[(size_t) placement.band], area.getX());
        right[(size_t) placement.band] = std::max (right[(size_t) placement.band], area.getRight());
    }

    EXPECT_EQ (previousBand, numBands);

    // The strict less-than requires at least one pixel of gap between neighbouring bands for the
    // divider.
    for (size_t band = 1; band < numBands; ++band)
        EXPECT_LT (right[band], left[band + 1]) << "bands " << band << " and " << band + 1;
}

TEST_F (EditorFixture, AtFullWidthEveryControlHasItsDesignRectangle)
{
    auto& opened = openEditor (2000);
    const auto placements = designPlacements();

    // 83 controls: the global ones plus two channel rows.
    ASSERT_EQ (placements.size(), 83u);
    EXPECT_EQ (opened.getNumChildComponents(), 84) << "83 controls and the corner resizer";

    for (const auto& placement : placements)
        EXPECT_EQ (child (placement.name).getBounds(), placement.design) << placement.name;

    // The resizer is added after all the controls and sits as an 18 × 18 square in the
    // bottom-right corner.
    auto* resizer = opened.getChildComponent (83);
    ASSERT_NE (dynamic_cast<juce::ResizableCornerComponent*> (resizer), nullptr);
    EXPECT_EQ (resizer->getBounds(), juce::Rectangle<int> (1982, 882, 18, 18));
}

TEST_F (EditorFixture, SmallerWidthsRoundEachValueOnItsOwn)
{
    struct Case
    {
        int width;
        const char* name;
        juce::Rectangle<int> bounds;
    };
    // Each coordinate and size is scaled and rounded on its own. At width 1500 the scale is 0.75:
    // 81 becomes 60.75, which rounds to 61, and 83 becomes 62.25, which rounds to 62. At width
    // 1999, 1828 becomes about 1827.09, which rounds to 1827, while the size stays at 83.
    const Case cases[] = {
        { 1000, "inKnobA", { 41, 30, 42, 42 } },
        { 1000, "outKnobB", { 914, 115, 42, 42 } },
        { 1000, "qKnobsA[0]", { 237, 253, 25, 25 } },
        { 1000, "monoButton", { 839, 27, 38, 25 } },
        { 1000, "bandOnButtonsB[5]", { 939, 409, 16, 16 } },
        { 1000, "docsHotspot", { 163, 123, 66, 16 } },
        { 1500, "inKnobA", { 61, 45, 62, 62 } },
        { 1999, "inKnobA", { 81, 60, 83, 83 } },
        { 1999, "outKnobB", { 1827, 230, 83, 83 } },
    };

    for (const auto& c : cases)
    {
        openEditor (c.width);
        EXPECT_EQ (child (c.name).getBounds(), c.bounds) << c.name << " at width " << c.width;
    }

    // At 1500 every knob is 62 wide, every Q knob 38 and every small button 23, wherever it stands.
    openEditor (1500);
    // These are the sizes at scale 0.75: 83 to 62, 50 (37.5) to 38, and 31 to 23.
    const std::map<int, int> squareSizeAt1500 { { 83, 62 }, { 50, 38 }, { 31, 23 } };

    for (const auto& placement : designPlacements())
    {
        const auto expected = squareSizeAt1500.find (placement.design.getWidth());

        // Only square controls whose size appears in the map are checked.
        if (placement.design.getWidth() == placement.design.getHeight() && expected != squareSizeAt1500.end())
        {
            // Bottom-right minus top-left gives the width and height as a point, so both sides are
            // checked in one comparison.
            EXPECT_EQ (child (placement.name).getBounds().getBottomRight() - child (placement.name).getBounds().getTopLeft(),
                       juce::Point<int> (expected->second, expected->second))
                << placement.name;
        }
    }
}

TEST_F (EditorFixture, OnlyTheWidthPlacesTheControls)
{
    auto& opened = openEditor (1500);
    std::vector<juce::Rectangle<int>> before;

    for (const auto& placement : designPlacements())
        before.push_back (child (placement.name).getBounds());

    // Changes only the height, from 675 to 900.
    opened.setSize (1500, 900);

    size_t i = 0;
    for (const auto& placement : designPlacements())
        EXPECT_EQ (child (placement.name).getBounds(), before[i++]) << placement.name;
}

TEST_F (EditorFixture, PaintDrawsTheStretchedBackgroundAndUprightNeedlesAtTheirPivots)
{
    struct Case
    {
        int width;
        NeedleGeometry needles;
    };
    // The expected needle geometry for each width, checked against the painted image.
    const Case cases[] = {
        { 2000, editortest::fullWidthNeedles },
        { 1000, { 14, 88, { 394.0f, 145.0f }, { 607.0f, 145.0f }, 387, 600, 57 } },
        { 1500, { 20, 131, { 590.0f, 217.0f }, { 910.0f, 217.0f }, 580, 900, 86 } },
        { 1999, { 27, 175, { 787.0f, 289.0f }, { 1212.0f, 289.0f }, 773, 1198, 114 } },
    };

    for (const auto& c : cases)
    {
        auto& opened = openEditor (c.width);
        const auto painted = editortest::renderEditorPaint (opened);

        // The full paint must match the stretched background with needles within the rendering
        // tolerance.
        EXPECT_LE (editortest::maxDifference (painted, editortest::expectedPaint (opened.getWidth(), opened.getHeight(), &c.needles)),
                   editortest::renderingTolerance)
            << "width " << c.width;

        // The same paint compared with a needle-free image must differ visibly, which shows the
        // needles were drawn at all.
        EXPECT_GT (editortest::maxDifference (painted, editortest::expectedPaint (opened.getWidth(), opened.getHeight(), nullptr)),
                   editortest::visibleDifference)
            << "the needles must show at width " << c.width;
    }
}

TEST_F (EditorFixture, AForcedHeightStretchesOnlyTheBackground)
{
    auto& opened = openEditor (1000);
    // Forces a height that breaks the aspect ratio.
    opened.setSize (1000, 600);

    // The same needle geometry as at width 1000, which shows that the needles follow the width
    // while the background fills 600 rows.
    const NeedleGeometry needles { 14, 88, { 394.0f, 145.0f }, { 607.0f, 145.0f }, 387, 600, 57 };
    EXPECT_LE (editortest::maxDifference (editortest::renderEditorPaint (opened), editortest::expectedPaint (1000, 600, &needles)),
               editortest::renderingTolerance);
}
