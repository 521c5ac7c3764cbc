/*
 * Paints two-frame button sprites: paintStrip makes a transparent image two frames wide and calls
 * a frame painter once unlit for the left frame and once lit for the right, each clipped to its
 * own frame. paintSquareStrip feeds it paintSquareButton, which draws a lamp for ButtonFace::lamp
 * and otherwise a cap carrying a text legend, a filter-shape symbol or nothing. paintSwitchStrip
 * feeds it paintSwitch, which always draws an unlit cap and shows the lit state only through the
 * indicator window and the word below it. Both painters share paintCap for the body, shadow, top
 * highlight and outline.
 */
#include "ButtonStripPainter.h"

#include <functional>

#include "ArtworkStyle.h"

namespace artwork
{
namespace
{
// Frame sizes in pixels; the strips are twice as wide as one frame, so 62 x 31 for square buttons
// and 150 x 49 for switches.
constexpr int squareFrame = 31;
constexpr int switchWidth = 75;
constexpr int switchHeight = 49;

// Filter-shape symbols drawn in a 17 x 11 box: the curve of the band's response.
juce::Path shapeSymbol (ButtonFace face, juce::Point<float> centre)
{
    juce::Path curve;

    switch (face)
    {
        case ButtonFace::lowShelf:
            curve.startNewSubPath (0.0f, 2.0f);
            curve.lineTo (4.0f, 2.0f);
            curve.cubicTo (8.0f, 2.0f, 9.0f, 9.0f, 13.0f, 9.0f);
            curve.lineTo (17.0f, 9.0f);
            break;
        case ButtonFace::highShelf:
            curve.startNewSubPath (0.0f, 9.0f);
            curve.lineTo (4.0f, 9.0f);
            curve.cubicTo (8.0f, 9.0f, 9.0f, 2.0f, 13.0f, 2.0f);
            curve.lineTo (17.0f, 2.0f);
            break;
        case ButtonFace::bell:
            curve.startNewSubPath (0.0f, 9.0f);
            curve.lineTo (3.0f, 9.0f);
            curve.cubicTo (6.5f, 9.0f, 6.5f, 1.0f, 8.5f, 1.0f);
            curve.cubicTo (10.5f, 1.0f, 10.5f, 9.0f, 14.0f, 9.0f);
            curve.lineTo (17.0f, 9.0f);
            break;
        case ButtonFace::legend:
        case ButtonFace::blank:
        case ButtonFace::lamp:
            break;
    }

    // The symbol coordinates span a 17 x 11 box, so shifting by half of each (8.5, 5.5) centres
    // that box on centre.
    curve.applyTransform (juce::AffineTransform::translation (centre.x - 8.5f, centre.y - 5.5f));
    juce::Path stroked;
    // Returns the stroke's outline rather than the centreline so the caller can fill it; for
    // legend, blank and lamp faces the curve is empty and so is the result.
    juce::PathStrokeType (1.7f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded).createStrokedPath (stroked, curve);
    return stroked;
}

void paintCap (juce::Graphics& g, juce::Rectangle<float> cap, float corner, bool lit)
{
    juce::Path outline;
    outline.addRoundedRectangle (cap, corner);

    // The shadow goes down first so the filled cap covers its inner part.
    juce::DropShadow (juce::Colours::black.withAlpha (0.8f), 3, { 0, 1 }).drawForPath (g, outline);

    if (lit)
    {
        drawGlow (g, outline, palette::amber.withAlpha (0.7f), 1.5f);
        g.setGradientFill ({ palette::amber.brighter (0.35f), cap.getCentreX(), cap.getY(), palette::amberDeep, cap.getCentreX(), cap.getBottom(), false });
    }
    else
    {
        g.setGradientFill ({ juce::Colour (0xff45474c), cap.getCentreX(), cap.getY(), juce::Colour (0xff1c1d20), cap.getCentreX(), cap.getBottom(), false });
    }

    g.fillPath (outline);
    g.setColour (juce::Colours::white.withAlpha (lit ? 0.45f : 0.16f));
    // The highlight line is inset by the corner radius at both ends so it stays on the flat part
    // of the top edge.
    g.drawLine (cap.getX() + corner, cap.getY() + 0.7f, cap.getRight() - corner, cap.getY() + 0.7f, 1.0f);
    g.setColour (juce::Colours::black.withAlpha (0.7f));
    // The dark outline is stroked last so it sits over the gradient fill.
    g.strokePath (outline, juce::PathStrokeType (0.8f));
}

void paintLamp (juce::Graphics& g, juce::Rectangle<float> frame, bool lit)
{
    const auto centre = frame.getCentre();
    // A fixed 25 x 25 bezel inside the 31 x 31 frame; the lens is 4 px smaller on each side, so 17
    // x 17.
    const auto bezel = juce::Rectangle<float> (25.0f, 25.0f).withCentre (centre);
    const auto lens = bezel.reduced (4.0f);

    g.setGradientFill ({ juce::Colour (0xff8a8c90), bezel.getX(), bezel.getY(), juce::Colour (0xff1a1b1d), bezel.getRight(), bezel.getBottom(), false });
    g.fillEllipse (bezel);
    g.setColour (juce::Colours::black);
    // A black disc 1 px wider than the lens all round forms the rim between bezel and lens.
    g.fillEllipse (lens.expanded (1.0f));

    if (lit)
    {
        juce::Path lensPath;
        lensPath.addEllipse (lens);
        drawGlow (g, lensPath, palette::lampGreen.withAlpha (0.9f), 2.5f);
        // Radial gradient from just above the centre out to the lens corner.
        g.setGradientFill ({ juce::Colour (0xffeaffe2), centre.x, centre.y - 1.5f, juce::Colour (0xff1f9a1c), lens.getRight(), lens.getBottom(), true });
    }
    else
    {
        g.setGradientFill ({ juce::Colour (0xff2c3a2b), centre.x, centre.y - 1.5f, juce::Colour (0xff0c120c), lens.getRight(), lens.getBottom(), true });
    }

    g.fillEllipse (lens);
    g.setColour (juce::Colours::white.withAlpha (lit ? 0.7f : 0.25f));
    // Small 5 x 3 specular spot up and to the left of the centre, brighter when lit.
    g.fillEllipse (juce::Rectangle<float> (5.0f, 3.0f).withCentre (centre.translated (-2.5f, -3.5f)));
}

void paintSquareButton (juce::Graphics& g, juce::Rectangle<float> frame, bool lit, ButtonFace face, const juce::String& legend)
{
    // A lamp has no cap and no legend, so it returns before either is drawn.
    if (face == ButtonFace::lamp)
    {
        paintLamp (g, frame, lit);
        return;
    }

    // A 2 px margin on each side leaves a 27 x 27 cap in a 31-pixel frame.
    const auto cap = frame.reduced (2.0f);
    paintCap (g, cap, 3.5f, lit);

    const auto ink = lit ? juce::Colour (0xff3a1e00) : palette::unlitLegend;
    g.setColour (ink);

    if (face == ButtonFace::legend)
    {
        // Three letters fit the 27-pixel cap only shorter and narrower.
        const auto font = legend.length() > 2 ? legendFont (11.0f).withHorizontalScale (0.85f) : legendFont (13.0f);
        g.fillPath (textPath (legend, font, cap.getCentre()));
    }
    else if (face != ButtonFace::blank)
    {
        g.fillPath (shapeSymbol (face, cap.getCentre()));
    }
}

// The switch's word centred below its window; two words go on two lines, as one line would not fit.
juce::Path switchLegend (const juce::String& word, juce::Rectangle<float> area)
{
    const auto lines = juce::StringArray::fromTokens (word, " ", {});
    // Example: "LOW CUT" splits into 2 lines at cap height 11, so pitch is 16 and the first line
    // is centred 8 px above the area's centre and the second 8 px below; a single word is centred
    // at height 12.
    const auto capHeight = lines.size() > 1 ? 11.0f : 12.0f;
    const auto lineGap = 5.0f;
    const auto pitch = capHeight + lineGap;
    auto centreY = area.getCentreY() - pitch * 0.5f * (float) (lines.size() - 1);

    juce::Path text;

    for (const auto& line : lines)
    {
        text.addPath (textPath (line, legendFont (capHeight), { area.getCentreX(), centreY }));
        centreY += pitch;
    }

    return text;
}

void paintSwitch (juce::Graphics& g, juce::Rectangle<float> frame, bool lit, const juce::String& word, juce::Colour litColour)
{
    // The cap stays unlit in both frames; only the window and the word change with lit.
    const auto cap = frame.reduced (3.0f);
    paintCap (g, cap, 5.0f, false);

    // Indicator window along the top of the cap.
    const auto window = juce::Rectangle<float> (30.0f, 5.0f).withCentre ({ cap.getCentreX(), cap.getY() + 7.0f });
    juce::Path windowPath;
    windowPath.addRoundedRectangle (window, 2.0f);
    g.setColour (juce::Colours::black);
    g.fillRoundedRectangle (window.expanded (1.0f), 2.5f);

    if (lit)
    {
        drawGlow (g, windowPath, litColour.withAlpha (0.9f), 3.0f);
        g.setGradientFill ({ litColour.brighter (0.6f), window.getCentreX(), window.getY(), litColour, window.getCentreX(), window.getBottom(), false });
    }
    else
    {
        // An unlit window is a much darker, half-saturated version of the lit colour.
        g.setColour (litColour.darker (2.6f).withMultipliedSaturation (0.5f));
    }

    g.fillPath (windowPath);

    // The legend area is the cap below the window: the window's bottom lies 7 + 2.5 = 9.5 px below
    // the cap's top, so 9.5 px are trimmed.
    const auto text = switchLegend (word, cap.withTrimmedTop (window.getBottom() - cap.getY()));
    if (lit)
        drawGlow (g, text, litColour.withAlpha (0.55f), 2.0f);
    g.setColour (lit ? litColour.brighter (0.25f) : palette::unlitLegend);
    g.fillPath (text);
}
} // namespace

namespace
{
// An off frame on the left and a lit frame on the right, each painted inside its own clip.
juce::Image paintStrip (int frameWidth, int frameHeight, const std::function<void (juce::Graphics&, juce::Rectangle<float>, bool)>& paintFrame)
{
    // Cleared to transparent so the corners outside the rounded caps and the lamp stay
    // see-through.
    juce::Image strip (juce::Image::ARGB, frameWidth * 2, frameHeight, true);
    juce::Graphics g (strip);

    for (const auto lit : { false, true })
    {
        // Restoring the state after each frame matters because reduceClipRegion only narrows the
        // clip; without it the lit frame's clip would meet the unlit one's and be empty.
        juce::Graphics::ScopedSaveState state (g);
        // The lit frame starts at x = frameWidth, the right half of the strip.
        const juce::Rectangle<int> frame { lit ? frameWidth : 0, 0, frameWidth, frameHeight };
        g.reduceClipRegion (frame);
        paintFrame (g, frame.toFloat(), lit);
    }

    return strip;
}
} // namespace

juce::Image paintSquareStrip (ButtonFace face, const juce::String& legend)
{
    // The lambda captures face and legend by reference; paintStrip calls it only before it
    // returns.
    return paintStrip (squareFrame, squareFrame, [&] (juce::Graphics& g, juce::Rectangle<float> frame, bool lit) { paintSquareButton (g, frame, lit, face, legend); });
}

juce::Image paintSwitchStrip (const juce::String& word, juce::Colour litColour)
{
    return paintStrip (switchWidth, switchHeight, [&] (juce::Graphics& g, juce::Rectangle<float> frame, bool lit) { paintSwitch (g, frame, lit, word, litColour); });
}
} // namespace artwork
