#include "NeedlePainter.h"

#include "ArtworkStyle.h"
#include "PanelLayout.h"

namespace artwork
{
namespace
{
// The blade starts just inside the rim of the meter's hub cover, so it seems to come from under it.
constexpr float hiddenUnderHub = needleHubRadius - 2.0f;
constexpr float tipInset = 6.0f;
} // namespace

juce::Image paintNeedle()
{
    juce::Image needle (juce::Image::ARGB, design::needleWidth, design::needleHeight, true);
    juce::Graphics g (needle);

    const auto centreX = (float) design::needleWidth * 0.5f;
    const auto base = (float) design::needleHeight - hiddenUnderHub;

    // Tapered blade: 3 px wide where it leaves the hub, a hairline at the tip.
    juce::Path blade;
    blade.startNewSubPath (centreX - 1.5f, base);
    blade.lineTo (centreX - 0.55f, tipInset);
    blade.lineTo (centreX + 0.55f, tipInset);
    blade.lineTo (centreX + 1.5f, base);
    blade.closeSubPath();

    juce::DropShadow (juce::Colours::black.withAlpha (0.45f), 3, { 2, 1 }).drawForPath (g, blade);
    g.setColour (palette::vuInk);
    g.fillPath (blade);

    return needle;
}
} // namespace artwork
