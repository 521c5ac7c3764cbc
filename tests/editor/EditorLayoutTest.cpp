#include "EditorFixture.h"
#include "EditorRendering.h"

#include <vector>

namespace
{
using editortest::EditorFixture;
using editortest::NeedleGeometry;

struct Placement
{
    std::string name;
    juce::Rectangle<int> design;
};

// The 83 design rectangles, written out from the 2000 x 900 artwork.
std::vector<Placement> designPlacements()
{
    std::vector<Placement> placements = {
        { "docsHotspot", { 326, 246, 131, 31 } },
        { "inKnobA", { 81, 60, 83, 83 } },
        { "inKnobB", { 81, 230, 83, 83 } },
        { "outKnobA", { 1828, 59, 83, 83 } },
        { "outKnobB", { 1828, 230, 83, 83 } },
        { "meterInButton", { 1495, 99, 31, 31 } },
        { "meterOutButton", { 1495, 139, 31, 31 } },
        { "meterMsButton", { 1495, 179, 31, 31 } },
        { "modeLinkButton", { 1605, 99, 31, 31 } },
        { "modeDualButton", { 1605, 139, 31, 31 } },
        { "modeMsButton", { 1605, 179, 31, 31 } },
        { "monoButton", { 1677, 53, 75, 49 } },
        { "gainSyncButton", { 1677, 123, 75, 49 } },
        { "deltaButton", { 1677, 195, 75, 49 } },
        { "bypassButton", { 1677, 269, 75, 49 } },
        { "oversamplingOffButton", { 1472, 287, 31, 31 } },
        { "oversampling2xButton", { 1510, 287, 31, 31 } },
        { "oversampling4xButton", { 1548, 287, 31, 31 } },
        { "oversampling8xButton", { 1585, 287, 31, 31 } },
    };

    enum Row { knobRow, qRow, buttonRow };
    struct RowItem { const char* member; int index; int x; Row row; };

    const RowItem channelRow[] = {
        { "freqKnobs", 0, 151, knobRow },
        { "slopeButtons", 0, 90, buttonRow }, { "slopeButtons", 1, 128, buttonRow },
        { "slopeButtons", 2, 166, buttonRow }, { "slopeButtons", 3, 203, buttonRow },
        { "bandOnButtons", 0, 274, buttonRow },
        { "gainKnobs", 0, 385, knobRow }, { "freqKnobs", 1, 533, knobRow }, { "qKnobs", 0, 474, qRow },
        { "typeButtons", 0, 356, buttonRow }, { "typeButtons", 1, 396, buttonRow }, { "bandOnButtons", 1, 610, buttonRow },
        { "gainKnobs", 1, 722, knobRow }, { "freqKnobs", 2, 869, knobRow }, { "qKnobs", 1, 807, qRow },
        { "bandOnButtons", 2, 943, buttonRow },
        { "gainKnobs", 2, 1053, knobRow }, { "freqKnobs", 3, 1200, knobRow }, { "qKnobs", 2, 1142, qRow },
        { "bandOnButtons", 3, 1278, buttonRow },
        { "gainKnobs", 3, 1389, knobRow }, { "freqKnobs", 4, 1536, knobRow }, { "qKnobs", 3, 1478, qRow },
        { "typeButtons", 2, 1358, buttonRow }, { "typeButtons", 3, 1398, buttonRow }, { "bandOnButtons", 4, 1614, buttonRow },
        { "freqKnobs", 5, 1757, knobRow },
        { "slopeButtons", 4, 1694, buttonRow }, { "slopeButtons", 5, 1732, buttonRow },
        { "slopeButtons", 6, 1770, buttonRow }, { "slopeButtons", 7, 1807, buttonRow },
        { "bandOnButtons", 5, 1878, buttonRow },
    };

    const int rowSize[] = { 83, 50, 31 };
    const int rowY[2][3] = { { 419, 506, 559 }, { 679, 767, 817 } };
    const char* channelLetter[] = { "A", "B" };

    for (int channel = 0; channel < 2; ++channel)
        for (const auto& item : channelRow)
            placements.push_back ({ std::string (item.member) + channelLetter[channel] + "[" + std::to_string (item.index) + "]",
                                    { item.x, rowY[channel][item.row], rowSize[item.row], rowSize[item.row] } });

    return placements;
}
} // namespace

TEST_F (EditorFixture, AtFullWidthEveryControlHasItsDesignRectangle)
{
    auto& opened = openEditor (2000);
    const auto placements = designPlacements();

    ASSERT_EQ (placements.size(), 83u);
    EXPECT_EQ (opened.getNumChildComponents(), 84) << "83 controls and the corner resizer";

    for (const auto& placement : placements)
        EXPECT_EQ (child (placement.name).getBounds(), placement.design) << placement.name;

    auto* resizer = opened.getChildComponent (83);
    ASSERT_NE (dynamic_cast<juce::ResizableCornerComponent*> (resizer), nullptr);
    EXPECT_EQ (resizer->getBounds(), juce::Rectangle<int> (1982, 882, 18, 18));
}

TEST_F (EditorFixture, SmallerWidthsRoundEachValueOnItsOwn)
{
    struct Case { int width; const char* name; juce::Rectangle<int> bounds; };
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
    const std::map<int, int> squareSizeAt1500 { { 83, 62 }, { 50, 38 }, { 31, 23 } };

    for (const auto& placement : designPlacements())
    {
        const auto expected = squareSizeAt1500.find (placement.design.getWidth());

        if (placement.design.getWidth() == placement.design.getHeight() && expected != squareSizeAt1500.end())
        {
            EXPECT_EQ (child (placement.name).getBounds().getBottomRight() - child (placement.name).getBounds().getTopLeft(),
                       juce::Point<int> (expected->second, expected->second)) << placement.name;
        }
    }
}

TEST_F (EditorFixture, OnlyTheWidthPlacesTheControls)
{
    auto& opened = openEditor (1500);
    std::vector<juce::Rectangle<int>> before;

    for (const auto& placement : designPlacements())
        before.push_back (child (placement.name).getBounds());

    opened.setSize (1500, 900);

    size_t i = 0;
    for (const auto& placement : designPlacements())
        EXPECT_EQ (child (placement.name).getBounds(), before[i++]) << placement.name;
}

TEST_F (EditorFixture, PaintDrawsTheStretchedBackgroundAndUprightNeedlesAtTheirPivots)
{
    struct Case { int width; NeedleGeometry needles; };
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

        EXPECT_LE (editortest::maxDifference (painted, editortest::expectedPaint (opened.getWidth(), opened.getHeight(), &c.needles)),
                   editortest::renderingTolerance) << "width " << c.width;

        EXPECT_GT (editortest::maxDifference (painted, editortest::expectedPaint (opened.getWidth(), opened.getHeight(), nullptr)),
                   editortest::visibleDifference) << "the needles must show at width " << c.width;
    }
}

TEST_F (EditorFixture, AForcedHeightStretchesOnlyTheBackground)
{
    auto& opened = openEditor (1000);
    opened.setSize (1000, 600);

    const NeedleGeometry needles { 14, 88, { 394.0f, 145.0f }, { 607.0f, 145.0f }, 387, 600, 57 };
    EXPECT_LE (editortest::maxDifference (editortest::renderEditorPaint (opened), editortest::expectedPaint (1000, 600, &needles)),
               editortest::renderingTolerance);
}
