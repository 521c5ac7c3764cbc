/*
 * Paints one VU meter face around a needle pivot, taking every scale angle from
 * design::needleAngleForDecibels so the marks land where the needle points. It draws back to
 * front: the drop shadow and bezel, the glowing face, the red zone band, the thin scale arc, the
 * ticks and numbers, the dB and channel labels, the hub cover, and last a reflection over the top
 * half. vuFaceBounds fixes the face's size and top edge, so only its horizontal position follows
 * the pivot.
 */
#include "VuFacePainter.h"

#include "ArtworkStyle.h"
#include "PanelLayout.h"

namespace artwork
{
namespace
{
// Radius of the scale arc around the pivot; every tick starts here and runs outward.
constexpr float scaleRadius = 150.0f;
// The numbers' centres: far enough out that they clear the long marks' ends.
constexpr float numberRadius = scaleRadius + 35.0f;
// Ticks at or above -6 dB are red, and the red band runs from here to the highest mark.
constexpr float redZoneFrom = -6.0f;
// Together with highestMark, gives one tick per whole decibel from -25 to -2: 24 ticks in all.
constexpr int lowestMark = -25;
constexpr int highestMark = -2;
// Each of these marks gets a number and a long tick.
const int numberedMarks[] { -25, -20, -15, -10, -7, -5, -3 };

// Angle 0 points straight up from the pivot and positive angles turn clockwise, because screen y
// grows downward. At 90 degrees and radius 150, the point lies 150 pixels right of the pivot at
// the pivot's height.
juce::Point<float> onDial (juce::Point<float> pivot, float angleDegrees, float radius)
{
    const auto radians = juce::degreesToRadians (angleDegrees);
    return { pivot.x + radius * std::sin (radians), pivot.y - radius * std::cos (radians) };
}

// The outer arc runs from one angle to the other and the inner arc runs back again on the same
// sub-path (false), so closing the path makes a single ring segment between the two radii.
juce::Path arcBand (juce::Point<float> pivot, float fromDegrees, float toDegrees, float inner, float outer)
{
    juce::Path band;
    band.addCentredArc (pivot.x, pivot.y, outer, outer, 0.0f, juce::degreesToRadians (fromDegrees), juce::degreesToRadians (toDegrees), true);
    band.addCentredArc (pivot.x, pivot.y, inner, inner, 0.0f, juce::degreesToRadians (toDegrees), juce::degreesToRadians (fromDegrees), false);
    band.closeSubPath();
    return band;
}

void drawTick (juce::Graphics& g, juce::Point<float> pivot, float angle, float inner, float outer, float thickness)
{
    g.drawLine ({ onDial (pivot, angle, inner), onDial (pivot, angle, outer) }, thickness);
}

bool isNumbered (int decibels)
{
    return std::find (std::begin (numberedMarks), std::end (numberedMarks), decibels) != std::end (numberedMarks);
}
} // namespace

juce::Rectangle<float> vuFaceBounds (juce::Point<float> pivot)
{
    // The face is 370 by 247, starting 172 left of the pivot and at y 84 whatever pivot.y is. With
    // a pivot at x 400, it spans x 228 to 598.
    return { pivot.x - 172.0f, 84.0f, 370.0f, 247.0f };
}

void paintVuFace (juce::Graphics& g, juce::Point<float> pivot, const juce::String& channel)
{
    const auto face = vuFaceBounds (pivot);

    // Bezel: a dark frame with a thin bright lip, set into the panel.
    const auto bezel = face.expanded (9.0f);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    // The shadow is the bezel moved 3 pixels down and grown by 2, painted first at 60 percent
    // black so that only its edge shows.
    g.fillRoundedRectangle (bezel.translated (0.0f, 3.0f).expanded (2.0f), 10.0f);
    g.setGradientFill ({ juce::Colour (0xff55585e), bezel.getX(), bezel.getY(), juce::Colour (0xff0d0e10), bezel.getX(), bezel.getBottom(), false });
    g.fillRoundedRectangle (bezel, 9.0f);
    g.setColour (juce::Colour (0xff050506));
    g.fillRoundedRectangle (face.expanded (3.0f), 6.0f);

    // Warm backlit face, brightest behind the middle of the scale.
    const auto glowCentre = onDial (pivot, 10.0f, 120.0f);
    // The final true makes this a radial gradient centred on the glow point, reaching its darkest
    // at the face's bottom-left corner.
    g.setGradientFill ({ palette::vuFace.brighter (0.12f), glowCentre.x, glowCentre.y, palette::vuFace.darker (0.35f), face.getX(), face.getBottom(), true });
    g.fillRoundedRectangle (face, 4.0f);

    // The scale ends and the start of the red zone are converted to needle angles, so the painted
    // scale follows any change to the editor's needle mapping.
    const auto from = design::needleAngleForDecibels ((float) lowestMark);
    const auto redFrom = design::needleAngleForDecibels (redZoneFrom);
    const auto to = design::needleAngleForDecibels ((float) highestMark);

    g.setColour (palette::vuRed);
    // A wide red band just outside the arc, from -6 dB to the top of the scale.
    g.fillPath (arcBand (pivot, redFrom, to, scaleRadius + 1.0f, scaleRadius + 8.0f));

    g.setColour (palette::vuInk);
    // A thin arc 1.6 pixels wide along the scale radius, in ink up to -6 dB and in red above it.
    g.fillPath (arcBand (pivot, from, redFrom, scaleRadius - 0.8f, scaleRadius + 0.8f));
    g.setColour (palette::vuRed);
    g.fillPath (arcBand (pivot, redFrom, to, scaleRadius - 0.8f, scaleRadius + 0.8f));

    const auto numberFont = legendFont();

    for (int decibels = lowestMark; decibels <= highestMark; ++decibels)
    {
        const auto angle = design::needleAngleForDecibels ((float) decibels);
        // Numbered marks and both ends of the scale get long ticks (15 pixels, 2.2 thick); the
        // rest get 8 pixels at 1.2.
        const auto major = isNumbered (decibels) || decibels == lowestMark || decibels == highestMark;
        g.setColour ((float) decibels >= redZoneFrom ? palette::vuRed : palette::vuInk);
        drawTick (g, pivot, angle, scaleRadius, scaleRadius + (major ? 15.0f : 8.0f), major ? 2.2f : 1.2f);

        if (isNumbered (decibels))
            g.fillPath (textPath (juce::String (decibels).replace ("-", juce::String::charToString (0x2212)),
                                  numberFont,
                                  onDial (pivot, angle, numberRadius)));
    }

    g.setColour (palette::vuInk);
    // The dB label sits 6 degrees right of upright, 92 pixels from the pivot, inside the scale.
    g.fillPath (textPath ("dB", legendFont(), onDial (pivot, 6.0f, 92.0f)));

    g.setColour (palette::vuInk.withAlpha (0.85f));
    // The channel letter sits near the face's bottom-left corner in the wordmark typeface.
    g.fillPath (textPath (channel, legendFont (15.0f, TypefaceRole::wordmark), { face.getX() + 26.0f, face.getBottom() - 24.0f }));

    // Hub cover: the needle emerges from under its rim.
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    // The hub's shadow is 6 pixels wider than the hub and 2 pixels lower, so it shows as a rim
    // below it.
    g.fillEllipse (juce::Rectangle<float> (needleHubRadius * 2.0f + 6.0f, needleHubRadius * 2.0f + 6.0f).withCentre (pivot.translated (0.0f, 2.0f)));
    g.setGradientFill ({ juce::Colour (0xff4a4c50), pivot.x, pivot.y - needleHubRadius, juce::Colour (0xff0a0a0b), pivot.x, pivot.y + needleHubRadius, false });
    g.fillEllipse (juce::Rectangle<float> (needleHubRadius * 2.0f, needleHubRadius * 2.0f).withCentre (pivot));

    // A faint reflection on the glass.
    g.setGradientFill ({ juce::Colours::white.withAlpha (0.16f), face.getX(), face.getY(), juce::Colours::white.withAlpha (0.0f), face.getX(), face.getCentreY(), false });
    // The reflection covers only the top half of the face, fading from 16 percent white to clear
    // at the face's centre line.
    g.fillRoundedRectangle (face.withHeight (face.getHeight() * 0.5f), 4.0f);
}
} // namespace artwork
