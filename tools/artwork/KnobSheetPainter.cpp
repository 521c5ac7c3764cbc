/*
 * Renders a knob at 25 evenly spaced angles into a 5 x 5 sheet. paintKnobSheet works out each
 * frame's angle and grid cell, clips to that cell and calls paintKnob. paintKnob draws layers from
 * the bottom up (shadow, knurled body, gold skirt, cap with rings and highlight, pointer), all
 * sized from the frame width. Only the knurl and the pointer turn with the angle; the gradients
 * stay fixed, so the light seems to stay put.
 */
#include "KnobSheetPainter.h"

#include "ArtworkStyle.h"

namespace artwork
{
namespace
{
// The knob covers -135 to +135 degrees, 270 degrees in all.
constexpr float travelDegrees = 135.0f;
// Each tooth takes two vertices, one on the outer radius and one depth further in, so the edge has
// 80 points.
constexpr int knurlTeeth = 40;

juce::Path knurledEdge (juce::Point<float> centre, float outer, float depth, float rotation)
{
    juce::Path edge;

    for (int i = 0; i < knurlTeeth * 2; ++i)
    {
        // Angles are measured clockwise from upright: x uses sin and y uses -cos, so an angle of 0
        // points straight up.
        const auto angle = rotation + juce::MathConstants<float>::twoPi * (float) i / (float) (knurlTeeth * 2);
        const auto radius = (i % 2 == 0) ? outer : outer - depth;
        const juce::Point<float> point { centre.x + radius * std::sin (angle), centre.y - radius * std::cos (angle) };

        if (i == 0)
            edge.startNewSubPath (point);
        else
            edge.lineTo (point);
    }

    edge.closeSubPath();
    return edge;
}

juce::Rectangle<float> circle (juce::Point<float> centre, float radius)
{
    return juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre);
}

// One knob turned to angleDegrees (0 upright, clockwise positive), lit from above.
void paintKnob (juce::Graphics& g, juce::Rectangle<float> frame, float angleDegrees)
{
    const auto size = frame.getWidth();
    const auto centre = frame.getCentre();
    const auto rotation = juce::degreesToRadians (angleDegrees);
    // Radii are fractions of the frame width; unit makes strokes and offsets scale with it.
    // Example: an 84 px frame gives unit 1, a body radius of about 34.4, a skirt of about 29.0 and
    // a cap of about 23.9.
    const auto bodyRadius = size * 0.41f;
    const auto skirtRadius = size * 0.345f;
    const auto capRadius = size * 0.285f;
    const auto unit = size / 84.0f;

    juce::Path body;
    body.addEllipse (circle (centre, bodyRadius));
    juce::DropShadow (juce::Colours::black.withAlpha (0.75f), juce::roundToInt (4.0f * unit), { 0, juce::roundToInt (2.0f * unit) }).drawForPath (g, body);

    // Black knurled body; the grip turns with the knob, the light does not.
    const auto grip = knurledEdge (centre, bodyRadius, 1.6f * unit, rotation);
    g.setGradientFill ({ juce::Colour (0xff4a4c50), centre.x, centre.y - bodyRadius, juce::Colour (0xff050506), centre.x, centre.y + bodyRadius, false });
    g.fillPath (grip);
    g.setGradientFill ({ juce::Colours::white.withAlpha (0.5f), centre.x, centre.y - bodyRadius, juce::Colours::white.withAlpha (0.08f), centre.x, centre.y + bodyRadius, false });
    g.strokePath (grip, juce::PathStrokeType (0.6f * unit));

    // Gold skirt with a bevel.
    g.setGradientFill ({ palette::goldLight, centre.x - skirtRadius, centre.y - skirtRadius, palette::goldDark, centre.x + skirtRadius, centre.y + skirtRadius, false });
    g.fillEllipse (circle (centre, skirtRadius));
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.drawEllipse (circle (centre, skirtRadius), 0.8f * unit);

    // Black cap with machined rings and a soft highlight.
    g.setGradientFill ({ juce::Colour (0xff2e2f33), centre.x, centre.y - capRadius, juce::Colour (0xff08080a), centre.x, centre.y + capRadius, false });
    g.fillEllipse (circle (centre, capRadius));

    // Rings every 1.7 units, starting 1.5 units inside the cap's rim and stopping once the radius
    // reaches 2 units.
    for (auto ring = capRadius - 1.5f * unit; ring > 2.0f * unit; ring -= 1.7f * unit)
    {
        g.setColour (juce::Colours::white.withAlpha (0.035f));
        g.drawEllipse (circle (centre, ring), 0.6f * unit);
    }

    g.setGradientFill ({ juce::Colours::white.withAlpha (0.22f), centre.x, centre.y - capRadius, juce::Colours::white.withAlpha (0.0f), centre.x, centre.y + capRadius * 0.2f, false });
    // An ellipse inset 12% and cut off at the bottom keeps the highlight on the upper part of the
    // cap.
    g.fillEllipse (circle (centre, capRadius).reduced (capRadius * 0.12f).withTrimmedBottom (capRadius * 0.6f));

    // Pointer: a gold line across cap and skirt, outlined in black so it reads on both.
    const juce::Point<float> direction { std::sin (rotation), -std::cos (rotation) };
    // The pointer runs from a quarter of the cap radius out to 1.2 units inside the skirt's edge.
    const juce::Line<float> pointer { centre + direction * (capRadius * 0.25f), centre + direction * (skirtRadius - 1.2f * unit) };
    g.setColour (juce::Colours::black.withAlpha (0.85f));
    // The wide black line goes first and the narrower gold one goes over it, leaving a black
    // border 1 unit wide on each side.
    g.drawLine (pointer, 4.4f * unit);
    g.setColour (palette::goldLight);
    g.drawLine (pointer, 2.4f * unit);
}
} // namespace

juce::Image paintKnobSheet (int frameSize)
{
    // A square sheet 5 frames on each side, cleared to transparent.
    juce::Image sheet (juce::Image::ARGB, frameSize * knobFramesPerRow, frameSize * knobFramesPerRow, true);
    juce::Graphics g (sheet);

    for (int frame = 0; frame < knobFrameCount; ++frame)
    {
        // Example: frame 12 gives -135 + 270 * 12 / 24 = 0, upright; frame 24 gives +135.
        const auto angle = -travelDegrees + 2.0f * travelDegrees * (float) frame / (float) (knobFrameCount - 1);
        // Cells are filled row by row; for example, frame 7 falls in column 2 of row 1.
        const juce::Rectangle<int> cell { (frame % knobFramesPerRow) * frameSize, (frame / knobFramesPerRow) * frameSize, frameSize, frameSize };

        // Saving the state per cell lets each reduceClipRegion start from the full sheet instead
        // of the previous cell's clip.
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (cell);
        paintKnob (g, cell.toFloat(), angle);
    }

    return sheet;
}
} // namespace artwork
