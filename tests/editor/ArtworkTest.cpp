/*
 * Checks the images compiled into the plug-in against a table of their identifiers, file names,
 * formats and sizes. The checks cover the resource list's order, the raw PNG and JPEG headers and
 * decoding through the framework, as well as properties of the frames the editor slices the images
 * into. Headers are parsed by hand from the bytes, so format details are checked apart from the
 * decoder. Sprite sheets are cut into cells row by row from the top left, and the tests count
 * opaque or differing pixels per cell. The last tests tie the artwork to the editor's design
 * layout: the needle's axis, and the background's scale marks at design::needleAngleForDecibels.
 */
#include "editor/DesignLayout.h"

#include <BinaryData.h>
#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

// The embedded pictures: the files, formats and frame layouts that the editor relies on,
// read from the bytes compiled into the plug-in.
namespace
{
enum class Format
{
    png,
    jpeg
};

// One row per resource. width and height are the whole picture; frameWidth and frameHeight are one
// cell, which frames uses to cut the picture up.
struct EmbeddedImage
{
    const char* identifier;
    const char* fileName;
    const char* data;
    int size;
    Format format;
    int width, height;
    int frameWidth, frameHeight; // one frame; the whole picture for the background and the needle
};

// In the order of the module's resource list.
const EmbeddedImage embeddedImages[] {
    { "tarnwickbg_jpg", "tarnwick-bg.jpg", BinaryData::tarnwickbg_jpg, BinaryData::tarnwickbg_jpgSize, Format::jpeg, 2000, 900, 2000, 900 },
    { "blackgoldsprite420_png", "black-gold-sprite-420.png", BinaryData::blackgoldsprite420_png, BinaryData::blackgoldsprite420_pngSize, Format::png, 420, 420, 84, 84 },
    { "blackgoldsprite250_png", "black-gold-sprite-250.png", BinaryData::blackgoldsprite250_png, BinaryData::blackgoldsprite250_pngSize, Format::png, 250, 250, 50, 50 },
    { "blank62x31sprite_png", "blank-62x31-sprite.png", BinaryData::blank62x31sprite_png, BinaryData::blank62x31sprite_pngSize, Format::png, 62, 31, 31, 31 },
    { "bypass150x49sprite_png", "bypass-150x49-sprite.png", BinaryData::bypass150x49sprite_png, BinaryData::bypass150x49sprite_pngSize, Format::png, 150, 49, 75, 49 },
    { "delta150x49sprite_png", "delta-150x49-sprite.png", BinaryData::delta150x49sprite_png, BinaryData::delta150x49sprite_pngSize, Format::png, 150, 49, 75, 49 },
    { "gainsync150x49sprite_png", "gain-sync-150x49-sprite.png", BinaryData::gainsync150x49sprite_png, BinaryData::gainsync150x49sprite_pngSize, Format::png, 150, 49, 75, 49 },
    { "highshelf62x31sprite_png", "high-shelf-62x31-sprite.png", BinaryData::highshelf62x31sprite_png, BinaryData::highshelf62x31sprite_pngSize, Format::png, 62, 31, 31, 31 },
    { "lowshelf62x31sprite_png", "low-shelf-62x31-sprite.png", BinaryData::lowshelf62x31sprite_png, BinaryData::lowshelf62x31sprite_pngSize, Format::png, 62, 31, 31, 31 },
    { "mono150x49sprite_png", "mono-150x49-sprite.png", BinaryData::mono150x49sprite_png, BinaryData::mono150x49sprite_pngSize, Format::png, 150, 49, 75, 49 },
    { "vuneedle_png", "vu-needle.png", BinaryData::vuneedle_png, BinaryData::vuneedle_pngSize, Format::png, 27, 175, 27, 175 },
    { "_062x31sprite_png", "0-62x31-sprite.png", BinaryData::_062x31sprite_png, BinaryData::_062x31sprite_pngSize, Format::png, 62, 31, 31, 31 },
    { "_2x62x31sprite_png", "2x-62x31-sprite.png", BinaryData::_2x62x31sprite_png, BinaryData::_2x62x31sprite_pngSize, Format::png, 62, 31, 31, 31 },
    { "_4x62x31sprite_png", "4x-62x31-sprite.png", BinaryData::_4x62x31sprite_png, BinaryData::_4x62x31sprite_pngSize, Format::png, 62, 31, 31, 31 },
    { "_662x31sprite_png", "6-62x31-sprite.png", BinaryData::_662x31sprite_png, BinaryData::_662x31sprite_pngSize, Format::png, 62, 31, 31, 31 },
    { "_8x62x31sprite_png", "8x-62x31-sprite.png", BinaryData::_8x62x31sprite_png, BinaryData::_8x62x31sprite_pngSize, Format::png, 62, 31, 31, 31 },
    { "_1262x31sprite_png", "12-62x31-sprite.png", BinaryData::_1262x31sprite_png, BinaryData::_1262x31sprite_pngSize, Format::png, 62, 31, 31, 31 },
    { "_1862x31sprite_png", "18-62x31-sprite.png", BinaryData::_1862x31sprite_png, BinaryData::_1862x31sprite_pngSize, Format::png, 62, 31, 31, 31 },
    { "_2462x31sprite_png", "24-62x31-sprite.png", BinaryData::_2462x31sprite_png, BinaryData::_2462x31sprite_pngSize, Format::png, 62, 31, 31, 31 },
    { "active62x31sprite_png", "active-62x31-sprite.png", BinaryData::active62x31sprite_png, BinaryData::active62x31sprite_pngSize, Format::png, 62, 31, 31, 31 },
    { "bell62x31sprite_png", "bell-62x31-sprite.png", BinaryData::bell62x31sprite_png, BinaryData::bell62x31sprite_pngSize, Format::png, 62, 31, 31, 31 },
};

// Reads four bytes, most significant first; the bytes 00 00 00 0d give 13.
std::uint32_t bigEndian32 (const std::uint8_t* bytes)
{
    return (std::uint32_t) bytes[0] << 24 | (std::uint32_t) bytes[1] << 16 | (std::uint32_t) bytes[2] << 8 | bytes[3];
}

int bigEndian16 (const std::uint8_t* bytes)
{
    return bytes[0] << 8 | bytes[1];
}

// The -1 fields and zero sizes mark a header that failed to parse, so every expectation on it
// fails instead of passing by chance.
struct PngHeader
{
    std::uint32_t width = 0, height = 0;
    int bitDepth = -1, colourType = -1, interlace = -1;
};

// The IHDR chunk always comes first, right after the 8-byte signature.
PngHeader readPngHeader (const EmbeddedImage& image)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*> (image.data);
    const std::uint8_t signature[] { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };

    // 33 bytes is the 8-byte signature plus IHDR's 4-byte length, 4-byte type, 13 data bytes and
    // 4-byte CRC. The length field must read 13 and the type "IHDR".
    if (image.size < 33 || ! std::equal (std::begin (signature), std::end (signature), bytes)
        || bigEndian32 (bytes + 8) != 13 || std::memcmp (bytes + 12, "IHDR", 4) != 0)
        return {};

    // Per the PNG layout, width and height start at byte 16 and 20, bit depth and colour type are
    // bytes 24 and 25, and interlace is byte 28, after compression and filter.
    return { bigEndian32 (bytes + 16), bigEndian32 (bytes + 20), bytes[24], bytes[25], bytes[28] };
}

struct JpegFrame
{
    int startOfFrameMarker = -1; // 0xc0 baseline, 0xc2 progressive ...
    int width = 0, height = 0, components = 0;
};

// Walks the marker segments up to the first start-of-frame.
JpegFrame readJpegFrame (const EmbeddedImage& image)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*> (image.data);
    const auto size = (size_t) image.size;

    // A JPEG starts with the start-of-image marker 0xff 0xd8. Fewer than 4 bytes leaves no room
    // for a marker and a length.
    if (size < 4 || bytes[0] != 0xff || bytes[1] != 0xd8)
        return {};

    // Each segment is 0xff, a marker byte and a big-endian length that counts itself but not the
    // marker, hence the step of 2 + length. Any byte other than 0xff at a segment start ends the
    // walk with an empty result.
    for (size_t pos = 2; pos + 4 <= size;)
    {
        if (bytes[pos] != 0xff)
            return {};

        const int marker = bytes[pos + 1];
        const auto length = (size_t) bigEndian16 (bytes + pos + 2);
        // 0xc0 to 0xcf are frame starts except 0xc4, 0xc8 and 0xcc, which the JPEG standard
        // assigns to other uses.
        const auto isStartOfFrame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;

        // In a frame header, precision sits at pos + 4, then height, width and the component
        // count. pos + 10 <= size ensures byte pos + 9 exists.
        if (isStartOfFrame && pos + 10 <= size)
            return { marker, bigEndian16 (bytes + pos + 7), bigEndian16 (bytes + pos + 5), bytes[pos + 9] };

        pos += 2 + length;
    }

    // No frame header was found before the data ran out, so startOfFrameMarker stays -1.
    return {};
}

juce::Image decode (const EmbeddedImage& image)
{
    return juce::ImageFileFormat::loadFrom (image.data, (size_t) image.size);
}

bool isTransparent (const juce::Image& image, juce::Rectangle<int> area)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
                return false;

    return true;
}

// Counts nearly opaque pixels, alpha above 200, so faint anti-aliased edges do not count as
// content.
int opaquePixels (const juce::Image& image, juce::Rectangle<int> area)
{
    int count = 0;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += image.getPixelAt (x, y).getAlpha() > 200 ? 1 : 0;

    return count;
}

// Pixels whose colour or alpha differs clearly between two equally sized areas.
int differingPixels (const juce::Image& image, juce::Rectangle<int> a, juce::Rectangle<int> b)
{
    int count = 0;

    for (int y = 0; y < a.getHeight(); ++y)
    {
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = image.getPixelAt (a.getX() + x, a.getY() + y);
            const auto q = image.getPixelAt (b.getX() + x, b.getY() + y);
            const auto distance = std::abs (p.getRed() - q.getRed()) + std::abs (p.getGreen() - q.getGreen())
                                  + std::abs (p.getBlue() - q.getBlue()) + std::abs (p.getAlpha() - q.getAlpha());
            // The summed difference over red, green, blue and alpha must pass 60. A pixel off by
            // 20 in each channel sums to 80 and counts; one off by 50 in a single channel does
            // not.
            count += distance > 60 ? 1 : 0;
        }
    }

    return count;
}

std::vector<juce::Rectangle<int>> frames (const EmbeddedImage& image)
{
    std::vector<juce::Rectangle<int>> result;

    // Cells run row by row from the top left, and a leftover narrower than one frame is dropped.
    // 420 by 420 in 84-pixel frames gives 5 by 5 = 25 cells.
    for (int y = 0; y + image.frameHeight <= image.height; y += image.frameHeight)
        for (int x = 0; x + image.frameWidth <= image.width; x += image.frameWidth)
            result.push_back ({ x, y, image.frameWidth, image.frameHeight });

    return result;
}

const EmbeddedImage& imageNamed (const char* identifier)
{
    for (const auto& image : embeddedImages)
        if (std::strcmp (image.identifier, identifier) == 0)
            return image;

    // An unknown identifier throws, which gtest reports as a failure of the calling test.
    throw std::invalid_argument (identifier);
}

bool isStrip (const EmbeddedImage& image)
{
    // Two frames side by side, off then on: 150 by 49 with 75 by 49 frames. The 62 by 31 sprites
    // with 31 by 31 frames count as strips too.
    return image.width == image.frameWidth * 2 && image.height == image.frameHeight;
}
} // namespace

TEST (Artwork, ResourceListHoldsTheTwentyOneFilesInOrder)
{
    // ASSERT stops the test when the counts differ, so the loop below never indexes embeddedImages
    // out of range.
    ASSERT_EQ (BinaryData::namedResourceListSize, (int) std::size (embeddedImages));

    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
    {
        const auto& expected = embeddedImages[i];
        SCOPED_TRACE (expected.fileName);
        EXPECT_STREQ (BinaryData::namedResourceList[i], expected.identifier);
        EXPECT_STREQ (BinaryData::originalFilenames[i], expected.fileName);

        int size = 0;
        // The lookup by name must give the very pointer the named BinaryData symbol holds, not
        // just equal bytes.
        EXPECT_EQ (BinaryData::getNamedResource (expected.identifier, size), expected.data);
        EXPECT_EQ (size, expected.size);
        EXPECT_GT (size, 0);
    }
}

TEST (Artwork, PngsAreEightBitRgbaNotInterlacedAtTheirSizes)
{
    for (const auto& image : embeddedImages)
    {
        if (image.format != Format::png)
            continue;

        SCOPED_TRACE (image.fileName);
        const auto header = readPngHeader (image);
        EXPECT_EQ (header.width, (std::uint32_t) image.width);
        EXPECT_EQ (header.height, (std::uint32_t) image.height);
        EXPECT_EQ (header.bitDepth, 8);
        // In the PNG standard, colour type 6 is RGB with alpha, and interlace method 0 means not
        // interlaced.
        EXPECT_EQ (header.colourType, 6);
        EXPECT_EQ (header.interlace, 0);
    }
}

TEST (Artwork, BackgroundIsAProgressiveThreeComponentJpeg)
{
    const auto& background = imageNamed ("tarnwickbg_jpg");
    const auto frame = readJpegFrame (background);

    // 0xc2 is the progressive frame marker; a baseline file would give 0xc0.
    EXPECT_EQ (frame.startOfFrameMarker, 0xc2);
    EXPECT_EQ (frame.components, 3);
    EXPECT_EQ (frame.width, 2000);
    EXPECT_EQ (frame.height, 900);
}

TEST (Artwork, EveryImageDecodesAtItsSize)
{
    for (const auto& image : embeddedImages)
    {
        SCOPED_TRACE (image.fileName);
        const auto decoded = decode (image);
        ASSERT_TRUE (decoded.isValid());
        EXPECT_EQ (decoded.getWidth(), image.width);
        EXPECT_EQ (decoded.getHeight(), image.height);
        // Only the PNGs may carry alpha; the JPEG background decodes without it.
        EXPECT_EQ (decoded.hasAlphaChannel(), image.format == Format::png);
    }
}

TEST (Artwork, EveryFrameOfEverySpriteHasContent)
{
    for (const auto& image : embeddedImages)
    {
        if (image.format != Format::png)
            continue;

        SCOPED_TRACE (image.fileName);
        const auto decoded = decode (image);

        for (const auto& frame : frames (image))
            EXPECT_GT (opaquePixels (decoded, frame), frame.getWidth() * frame.getHeight() / 40) << frame.toString();
    }
}

TEST (Artwork, StripsLookDifferentWhenOn)
{
    for (const auto& image : embeddedImages)
    {
        if (! isStrip (image))
            continue;

        SCOPED_TRACE (image.fileName);
        const auto decoded = decode (image);
        const auto off = frames (image)[0];
        const auto on = frames (image)[1];
        // More than a tenth of the frame must differ clearly; for a 75 by 49 frame, that is more
        // than 367 pixels.
        EXPECT_GT (differingPixels (decoded, off, on), off.getWidth() * off.getHeight() / 10);
    }
}

TEST (Artwork, KnobFramesTurnStepByStep)
{
    for (const auto* identifier : { "blackgoldsprite420_png", "blackgoldsprite250_png" })
    {
        SCOPED_TRACE (identifier);
        const auto& sheet = imageNamed (identifier);
        const auto decoded = decode (sheet);
        const auto cells = frames (sheet);
        // Both sheets are 5 by 5 cells, with 84- and 50-pixel frames.
        ASSERT_EQ (cells.size(), 25u);

        // Each cell must differ from the one before it, so no step of the knob repeats a frame.
        for (size_t k = 1; k < cells.size(); ++k)
            EXPECT_GT (differingPixels (decoded, cells[k - 1], cells[k]), 0) << "frame " << k;

        // The knob sits in the middle of its frame: an opaque centre, transparent corners.
        for (const auto& cell : cells)
        {
            EXPECT_EQ (decoded.getPixelAt (cell.getCentreX(), cell.getCentreY()).getAlpha(), 255);
            // withSize keeps the cell's top-left corner, so this checks only the 2 by 2 pixels in
            // that corner.
            EXPECT_TRUE (isTransparent (decoded, cell.withSize (2, 2)));
        }
    }
}

// Frame 0 is the minimum and frame 24 the maximum: the bright pointer sits in the lower left
// of the first and in the lower right of the last.
TEST (Artwork, KnobTravelRunsFromLeftToRight)
{
    const auto& sheet = imageNamed ("blackgoldsprite420_png");
    const auto decoded = decode (sheet);
    const auto cells = frames (sheet);

    const auto brightness = [&decoded] (juce::Rectangle<int> area) {
        auto sum = 0.0f;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                sum += decoded.getPixelAt (x, y).getBrightness();
        return sum;
    };

    // The bottom half of a cell, split into its left and right halves; integer division gives the
    // right half the odd column and row.
    const auto lowerLeft = [] (juce::Rectangle<int> cell) { return cell.withTrimmedTop (cell.getHeight() / 2).withWidth (cell.getWidth() / 2); };
    const auto lowerRight = [] (juce::Rectangle<int> cell) { return cell.withTrimmedTop (cell.getHeight() / 2).withTrimmedLeft (cell.getWidth() / 2); };

    // The first frame must be brighter than the last in the lower left, and the last brighter than
    // the first in the lower right.
    EXPECT_GT (brightness (lowerLeft (cells.front())), brightness (lowerLeft (cells.back())));
    EXPECT_GT (brightness (lowerRight (cells.back())), brightness (lowerRight (cells.front())));
}

// The editor stands the needle's bottom edge on the pivot: the blade must run up the middle.
TEST (Artwork, NeedleStandsUpFromTheMiddleOfItsBottomEdge)
{
    const auto needle = decode (imageNamed ("vuneedle_png"));
    // Pixel x covers x to x + 1, so its centre is x + 0.5 below. For the 27-pixel needle, the
    // expected centre is 13.5.
    const auto centre = (float) needle.getWidth() * 0.5f;

    for (const auto y : { 10, 60, 120 })
    {
        auto weightedX = 0.0f, weight = 0.0f;
        for (int x = 0; x < needle.getWidth(); ++x)
        {
            const auto pixel = needle.getPixelAt (x, y);
            // The blade itself, not its soft shadow.
            const auto ink = pixel.getFloatAlpha() > 0.6f ? 1.0f - pixel.getBrightness() : 0.0f;
            weightedX += ink * ((float) x + 0.5f);
            weight += ink;
        }

        SCOPED_TRACE (y);
        // A row must hold some blade, so the division below never runs on a weight near zero.
        ASSERT_GT (weight, 0.5f);
        // The ink-weighted centre must lie within 1.5 pixels of the middle on each sampled row.
        EXPECT_NEAR (weightedX / weight, centre, 1.5f);
    }

    // The four leftmost columns and the two top rows must be fully transparent.
    EXPECT_TRUE (isTransparent (needle, { 0, 0, 4, needle.getHeight() }));
    EXPECT_TRUE (isTransparent (needle, { 0, 0, needle.getWidth(), 2 }));
}

// The long scale marks painted on the background must lie under the needle at exactly the
// angles at which the editor shows those levels, about the editor's own pivots.
TEST (Artwork, MeterScaleMarksSitWhereTheNeedlePoints)
{
    const auto background = decode (imageNamed ("tarnwickbg_jpg"));
    ASSERT_TRUE (background.isValid());

    // Past the short marks and the red band, only the long marks reach out this far.
    constexpr float markRadius = 161.0f;

    // Angles run clockwise from straight up: 0 degrees reads the pixel markRadius above the pivot,
    // and 90 degrees the one to its right.
    const auto pixelAt = [&background] (juce::Point<float> pivot, float degrees) {
        const auto radians = juce::degreesToRadians (degrees);
        return background.getPixelAt (juce::roundToInt (pivot.x + markRadius * std::sin (radians)),
                                      juce::roundToInt (pivot.y - markRadius * std::cos (radians)));
    };

    // Black and red marks alike stand out from the cream face by far more than this.
    const auto contrast = [] (juce::Colour a, juce::Colour b) { return std::abs (a.getRed() - b.getRed()) + std::abs (a.getGreen() - b.getGreen()) + std::abs (a.getBlue() - b.getBlue()); };
    constexpr int markContrast = 120;

    for (const auto designPivot : design::needlePivots)
    {
        const juce::Point<float> pivot { (float) designPivot.x, (float) designPivot.y };

        for (const auto decibels : { -25.0f, -20.0f, -15.0f, -10.0f, -7.0f, -5.0f, -3.0f, -2.0f })
        {
            SCOPED_TRACE (pivot.toString() + " at " + juce::String (decibels) + " dB");
            const auto angle = design::needleAngleForDecibels (decibels);
            const auto onMark = pixelAt (pivot, angle);
            // At this radius, 1.8 degrees is about 161 × 0.0314 ≈ 5 pixels. The pixel on the angle
            // must contrast with points about 5 pixels to each side, so the needle's angle has to
            // land on the mark itself.
            EXPECT_GT (contrast (onMark, pixelAt (pivot, angle - 1.8f)), markContrast);
            EXPECT_GT (contrast (onMark, pixelAt (pivot, angle + 1.8f)), markContrast);
        }
    }
}
