/*
 * Loads two DejaVu typefaces from a fixed system font folder and provides the text and texture
 * helpers the painters share. legendFont sizes a font by the height of its capitals through
 * capitalsPerFontHeight. textPath uses the same ratio to centre text on its capitals, and
 * drawPrintedText fills the resulting path twice to add a shadow. drawGlow blurs a filled path in
 * an image of its own before drawing it onto the target. brushMetal changes an image's pixels
 * directly instead of going through a Graphics context, and a given seed always yields the same
 * grain.
 */
#include "ArtworkStyle.h"

namespace artwork
{
namespace
{
// DejaVu Sans's capitals stand 1493 units of its 2384-unit line (ascent plus descent).
constexpr float capitalsPerFontHeight = 1493.0f / 2384.0f;

// When the font file cannot be read, the whole process exits with status 1, so no picture is ever
// drawn with a substitute typeface.
juce::Typeface::Ptr loadTypeface (const char* fileName)
{
    const juce::File file (juce::String ("/usr/share/fonts/truetype/dejavu/") + fileName);
    juce::MemoryBlock data;

    if (! file.loadFileAsData (data))
    {
        std::fprintf (stderr, "missing font %s (Debian packages fonts-dejavu-core, fonts-dejavu-extra)\n", file.getFullPathName().toRawUTF8());
        std::exit (1);
    }

    return juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
}
} // namespace

juce::Font artworkFont (TypefaceRole role, float height)
{
    // Static locals: each typeface file is loaded once, on the first call, and reused by every
    // later call.
    static const auto caption = loadTypeface ("DejaVuSansCondensed-Bold.ttf");
    static const auto wordmark = loadTypeface ("DejaVuSans-Bold.ttf");

    return juce::Font (role == TypefaceRole::caption ? caption : wordmark).withHeight (height);
}

// Converts a cap height into a full font height. Example: a cap height of 14 gives 14 × 2384 /
// 1493 ≈ 22.36, a font whose capitals stand 14 pixels tall.
juce::Font legendFont (float capHeight, TypefaceRole role)
{
    return artworkFont (role, capHeight / capitalsPerFontHeight);
}

juce::Path textPath (const juce::String& text, const juce::Font& font, juce::Point<float> centre)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);

    juce::Path path;
    glyphs.createPath (path);

    // Centre on the cap height rather than the path's bounds, so that every caption of one
    // size shares a baseline whatever its letters.
    const auto width = glyphs.getBoundingBox (0, -1, true).getWidth();
    const auto capHeight = font.getHeight() * capitalsPerFontHeight;
    // The line is laid out with its baseline at y 0, so moving it down by half the cap height
    // centres the capitals on centre.y. Example: a cap height of 14 at centre.y 100 puts the
    // baseline at 107, and the capitals span 93 to 107.
    path.applyTransform (juce::AffineTransform::translation (centre.x - width * 0.5f, centre.y + capHeight * 0.5f));
    return path;
}

void drawPrintedText (juce::Graphics& g, const juce::String& text, const juce::Font& font, juce::Point<float> centre, juce::Colour colour)
{
    const auto path = textPath (text, font, centre);

    g.setColour (juce::Colours::black.withAlpha (0.55f));
    // The shadow is the same path in translucent black, one pixel lower. It is filled first so the
    // coloured lettering covers all of it except that one-pixel edge.
    g.fillPath (path, juce::AffineTransform::translation (0.0f, 1.0f));
    g.setColour (colour);
    g.fillPath (path);
}

void drawGlow (juce::Graphics& g, const juce::Path& path, juce::Colour colour, float radius)
{
    // The halo image is the path's bounds padded by twice the radius, so the blur has room to fade
    // out. Example: radius 3 gives a 6-pixel margin and a 7-tap kernel.
    const auto area = path.getBounds().expanded (radius * 2.0f).getSmallestIntegerContainer();
    juce::Image halo (juce::Image::ARGB, area.getWidth(), area.getHeight(), true);

    {
        juce::Graphics hg (halo);
        hg.setColour (colour);
        // Moves the path into the halo's own coordinates. drawImageAt later puts the result back
        // at the same place on the target.
        hg.fillPath (path, juce::AffineTransform::translation ((float) -area.getX(), (float) -area.getY()));
    }

    juce::ImageConvolutionKernel blur ((int) std::ceil (radius) * 2 + 1);
    blur.createGaussianBlur (radius);
    blur.applyToImage (halo, halo, halo.getBounds());

    g.drawImageAt (halo, area.getX(), area.getY());
}

void brushMetal (juce::Image& image, juce::Rectangle<int> area, float strength, juce::int64 seed)
{
    juce::Random random (seed);
    juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);
    // The area is clipped to the image so every pixel access stays inside the bitmap.
    area = area.getIntersection (image.getBounds());

    for (int y = area.getY(); y < area.getBottom(); ++y)
    {
        // One brightness offset per row, within ±0.3 × strength. Example: strength 9 shifts a
        // whole row by up to ±2.7 levels.
        const auto rowShade = (random.nextFloat() - 0.5f) * strength * 0.6f;
        auto grain = 0.0f;

        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            // A slow random walk along the row gives long streaks, a little white noise the sparkle.
            grain = grain * 0.96f + (random.nextFloat() - 0.5f) * strength * 0.35f;
            const auto delta = rowShade + grain + (random.nextFloat() - 0.5f) * strength * 0.25f;

            auto colour = pixels.getPixelColour (x, y);
            // All three colour channels move by the same delta, clamped to 0 to 255. Alpha is left
            // unchanged.
            const auto shift = [delta] (juce::uint8 c) { return (juce::uint8) juce::jlimit (0, 255, juce::roundToInt ((float) c + delta)); };
            pixels.setPixelColour (x, y, juce::Colour (shift (colour.getRed()), shift (colour.getGreen()), shift (colour.getBlue()), colour.getAlpha()));
        }
    }
}
} // namespace artwork
