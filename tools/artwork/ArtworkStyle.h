#pragma once

#include <juce_graphics/juce_graphics.h>

// The shared look of every picture: colours, typefaces and the small drawing helpers
// that the painters have in common.
namespace artwork
{
namespace palette
{
const juce::Colour panel { 0xff24262a };
const juce::Colour panelDark { 0xff131416 };
const juce::Colour recess { 0xff0b0c0d };
const juce::Colour silkscreen { 0xffd9d4c7 };
const juce::Colour unlitLegend { 0xffc2beb3 };
const juce::Colour gold { 0xffd4a84b };
const juce::Colour goldLight { 0xfff6dc95 };
const juce::Colour goldDark { 0xff7a5a1c };
const juce::Colour amber { 0xffffae2e };
const juce::Colour amberDeep { 0xffc86e0a };
const juce::Colour lampGreen { 0xff6dff6a };
const juce::Colour alertRed { 0xffff3b2f };
const juce::Colour vuFace { 0xfff3deaa };
const juce::Colour vuInk { 0xff1b1712 };
const juce::Colour vuRed { 0xffc8241b };
} // namespace palette

enum class TypefaceRole
{
    caption,
    wordmark
};

// Our typefaces come from Debian's DejaVu fonts, so that every run draws the same glyphs.
juce::Font artworkFont (TypefaceRole role, float height);

// Legends are sized by the height of their capitals. The editor opens at half the design size, where
// the default resampling averages pairs of pixels: 14-pixel capitals still stand 7 pixels tall there,
// and the bold strokes (over 2 pixels wide from 9-pixel capitals on) keep their full darkness.
constexpr float legendCapHeight = 14.0f;
juce::Font legendFont (float capHeight = legendCapHeight, TypefaceRole role = TypefaceRole::caption);

// Text laid out as a path, centred on a point: for glows, shadows and exact placement.
juce::Path textPath (const juce::String& text, const juce::Font& font, juce::Point<float> centre);

// Light silkscreen lettering with a faint cast shadow, as printed on an anodised panel.
void drawPrintedText (juce::Graphics& g, const juce::String& text, const juce::Font& font, juce::Point<float> centre, juce::Colour colour);

// Fills a path with a soft halo of the colour around it, for anything lit from behind.
void drawGlow (juce::Graphics& g, const juce::Path& path, juce::Colour colour, float radius);

// Horizontal brushing: grain that runs along x, different on every row.
void brushMetal (juce::Image& image, juce::Rectangle<int> area, float strength, juce::int64 seed);
} // namespace artwork
