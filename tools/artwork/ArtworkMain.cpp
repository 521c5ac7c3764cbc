// Draws every picture that the plug-in embeds and writes them into the folder given on the
// command line. tools/artwork/generate.sh runs it and makes the background JPEG progressive.

#include "ArtworkStyle.h"
#include "BackgroundPainter.h"
#include "ButtonStripPainter.h"
#include "KnobSheetPainter.h"
#include "NeedlePainter.h"

#include <functional>

namespace
{
using namespace artwork;

// Pairs an output file name with the function that paints it. Each painter runs only when main
// reaches its entry, so the images are drawn and written one at a time.
struct Artwork
{
    const char* fileName;
    std::function<juce::Image()> paint;
};

// In the order the plug-in embeds them.
const Artwork artworks[] {
    { "tarnwick-bg.jpg", [] { return paintBackground(); } },
    { "black-gold-sprite-420.png", [] { return paintKnobSheet (84); } },
    { "black-gold-sprite-250.png", [] { return paintKnobSheet (50); } },
    { "blank-62x31-sprite.png", [] { return paintSquareStrip (ButtonFace::blank); } },
    { "bypass-150x49-sprite.png", [] { return paintSwitchStrip ("BYPASS", palette::alertRed); } },
    { "delta-150x49-sprite.png", [] { return paintSwitchStrip ("DELTA", palette::amber); } },
    { "gain-sync-150x49-sprite.png", [] { return paintSwitchStrip ("GAIN SYNC", palette::amber); } },
    { "high-shelf-62x31-sprite.png", [] { return paintSquareStrip (ButtonFace::highShelf); } },
    { "low-shelf-62x31-sprite.png", [] { return paintSquareStrip (ButtonFace::lowShelf); } },
    { "mono-150x49-sprite.png", [] { return paintSwitchStrip ("MONO", palette::amber); } },
    { "vu-needle.png", [] { return paintNeedle(); } },
    { "0-62x31-sprite.png", [] { return paintSquareStrip (ButtonFace::legend, "OFF"); } },
    { "2x-62x31-sprite.png", [] { return paintSquareStrip (ButtonFace::legend, "2x"); } },
    { "4x-62x31-sprite.png", [] { return paintSquareStrip (ButtonFace::legend, "4x"); } },
    { "6-62x31-sprite.png", [] { return paintSquareStrip (ButtonFace::legend, "6"); } },
    { "8x-62x31-sprite.png", [] { return paintSquareStrip (ButtonFace::legend, "8x"); } },
    { "12-62x31-sprite.png", [] { return paintSquareStrip (ButtonFace::legend, "12"); } },
    { "18-62x31-sprite.png", [] { return paintSquareStrip (ButtonFace::legend, "18"); } },
    { "24-62x31-sprite.png", [] { return paintSquareStrip (ButtonFace::legend, "24"); } },
    { "active-62x31-sprite.png", [] { return paintSquareStrip (ButtonFace::lamp); } },
    { "bell-62x31-sprite.png", [] { return paintSquareStrip (ButtonFace::bell); } },
};

// Picks the encoder from the file's extension: ".jpg" gets JPEG at quality 0.9, and any other name
// gets PNG.
bool writeImage (const juce::Image& image, const juce::File& file)
{
    std::unique_ptr<juce::ImageFileFormat> format;

    if (file.hasFileExtension ("jpg"))
    {
        auto jpeg = std::make_unique<juce::JPEGImageFormat>();
        jpeg->setQuality (0.9f);
        format = std::move (jpeg);
    }
    else
    {
        format = std::make_unique<juce::PNGImageFormat>();
    }

    // Deletes any existing file first, because juce::FileOutputStream writes after the end of an
    // existing file rather than replacing it.
    file.deleteFile();
    juce::FileOutputStream out (file);
    // False when the file could not be opened or the encoder failed. Either way main stops at that
    // entry.
    return out.openedOk() && format->writeImageToStream (image, out);
}
} // namespace

int main (int argc, char* argv[])
{
    // The exit status is 2 for a wrong argument count, 1 for the first image that fails to write,
    // and 0 once every entry is written.
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }

    // The GUI initialiser lives until main returns, so it covers every painter and encoder call in
    // the loop.
    juce::ScopedJuceInitialiser_GUI juce;
    // A relative argument is resolved against the working directory. If the folder cannot be made,
    // the first write fails and main returns 1.
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    folder.createDirectory();

    for (const auto& artwork : artworks)
    {
        const auto file = folder.getChildFile (artwork.fileName);

        // Stops at the first failure. Files written before it stay on disk, and later entries are
        // not written.
        if (! writeImage (artwork.paint(), file))
        {
            std::fprintf (stderr, "could not write %s\n", file.getFullPathName().toRawUTF8());
            return 1;
        }

        // Each written path is printed on its own line of stdout, in table order.
        std::printf ("%s\n", file.getFullPathName().toRawUTF8());
    }

    return 0;
}
