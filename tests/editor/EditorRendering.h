#pragma once

#include "editor/TarnwickEditor.h"

#include <BinaryData.h>

#include <cstdlib>

namespace editortest
{
// Where the two needles stand at one window width: their size, pivots and the top-left corner of the
// upright picture.
struct NeedleGeometry
{
    int width;
    int height;
    juce::Point<float> pivotA;
    juce::Point<float> pivotB;
    int leftA;
    int leftB;
    int top;
};

inline juce::Image blankImage (int width, int height, juce::Colour fill = juce::Colours::transparentBlack)
{
    juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    image.clear (image.getBounds(), fill);
    return image;
}

// The editor's own painting, without its children.
inline juce::Image renderEditorPaint (TarnwickEditor& editor, juce::Colour fill = juce::Colours::transparentBlack)
{
    auto image = blankImage (editor.getWidth(), editor.getHeight(), fill);
    juce::Graphics g (image);
    editor.paint (g);
    return image;
}

inline juce::Image backgroundPicture()
{
    return juce::ImageCache::getFromMemory (BinaryData::tarnwickbg_jpg, BinaryData::tarnwickbg_jpgSize);
}

inline juce::Image needlePicture()
{
    return juce::ImageCache::getFromMemory (BinaryData::vuneedle_png, BinaryData::vuneedle_pngSize);
}

// What the editor should paint: the background stretched over the window and, when asked, both needles
// turned about their pivots.
inline juce::Image expectedPaint (int width, int height, const NeedleGeometry* needles, float angleA = 0.0f, float angleB = 0.0f)
{
    auto image = blankImage (width, height);
    juce::Graphics g (image);
    g.drawImage (backgroundPicture(), juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) height), juce::RectanglePlacement::stretchToFit, false);

    if (needles == nullptr)
        return image;

    const auto needle = needlePicture();

    auto draw = [&] (juce::Point<float> pivot, int left, float angle) {
        const juce::Graphics::ScopedSaveState saved (g);
        g.addTransform (juce::AffineTransform::rotation (juce::degreesToRadians (angle), pivot.x, pivot.y));
        g.drawImage (needle, left, needles->top, needles->width, needles->height, 0, 0, needle.getWidth(), needle.getHeight(), false);
    };

    draw (needles->pivotA, needles->leftA, angleA);
    draw (needles->pivotB, needles->leftB, angleB);
    return image;
}

// Largest difference of any colour channel of any pixel.
inline int maxDifference (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return 256;

    const juce::Image::BitmapData first (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData second (b, juce::Image::BitmapData::readOnly);
    int largest = 0;

    for (int y = 0; y < a.getHeight(); ++y)
    {
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = first.getPixelColour (x, y);
            const auto q = second.getPixelColour (x, y);
            largest = std::max ({ largest,
                                  std::abs ((int) p.getRed() - (int) q.getRed()),
                                  std::abs ((int) p.getGreen() - (int) q.getGreen()),
                                  std::abs ((int) p.getBlue() - (int) q.getBlue()),
                                  std::abs ((int) p.getAlpha() - (int) q.getAlpha()) });
        }
    }

    return largest;
}

// Angles that differ by a few thousandths of a degree move the needle's tip by far less than a pixel.
constexpr int renderingTolerance = 3;

// A visibly different angle or position changes some pixels by much more than this.
constexpr int visibleDifference = 40;

inline const NeedleGeometry fullWidthNeedles { 27, 175, { 787.0f, 289.0f }, { 1213.0f, 289.0f }, 773, 1199, 114 };
} // namespace editortest
