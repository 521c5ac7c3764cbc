/*
 * Paints each toggle button from one frame of its two-frame strip, picked by toggle state and
 * stretched over the button's bounds.
 */
#include "SpriteButtonLAF.h"

SpriteButtonLAF::SpriteButtonLAF (const juce::Image& spriteToUse, int frameWidthToUse, int frameHeightToUse)
    : sprite (spriteToUse),
      frameWidth (frameWidthToUse),
      frameHeight (frameHeightToUse)
{
}

SpriteButtonLAF::~SpriteButtonLAF() = default;

void SpriteButtonLAF::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    // The on frame starts one frame width in: with 31-pixel frames it is read from x 31.
    const auto sourceX = button.getToggleState() ? frameWidth : 0;

    g.drawImage (sprite, 0, 0, button.getWidth(), button.getHeight(), sourceX, 0, frameWidth, frameHeight, false);
}
