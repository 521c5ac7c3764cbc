/*
 * Builds the plug-in's editor: knobs and buttons drawn from sprite sheets, each attached to a
 * parameter of the processor's value-tree state and placed on the design layout, scaled to the
 * window's width. The constructor runs its set-up steps in a fixed order: look-and-feels before
 * the controls that use them, attachments before the value texts that replace theirs, and the
 * timer last. Each 30 Hz tick eases both needles toward the processor's meter levels and mirrors
 * channel A onto B in Link mode. It also holds each output gain opposite its input gain while gain
 * sync is on, and lights the choice buttons from their parameters. Painting copies one cached
 * frame, and only the areas where a needle moved are redrawn in it.
 */
#include "TarnwickEditor.h"

#include "engine/Choices.h"
#include "engine/ParameterLayout.h"

#include <BinaryData.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <tuple>
#include <utility>

namespace
{
// These are half the design size, so the limits keep the 2000 : 900 ratio; with the design size as
// the maximum, the scale stays between 0.5 and 1.
constexpr int minimumWidth = 1000;
constexpr int minimumHeight = 450;

// The Link mirror and gain sync ignore smaller differences of normalised values.
constexpr float changeThreshold = 1.0e-4f;

// Each member points at an array of parameter IDs laid out like the matching control array:
// numBands frequency and on IDs, and 4 gain and 4 Q IDs.
struct ChannelParameterIds
{
    const char* const* freq;
    const char* const* gain;
    const char* const* q;
    const char* const* on;
};

// Index 0 is channel A and index 1 is channel B, as in channelControls().
constexpr ChannelParameterIds channelParameterIds[] = {
    { freqIdsA, gainIdsA, qIdsA, onIdsA },
    { freqIdsB, gainIdsB, qIdsB, onIdsB },
};

// Every parameter of channel A with its twin of channel B, in the order the Link mirror copies them.
constexpr std::pair<const char*, const char*> linkedPairs[] = {
    { "a_in", "b_in" },
    { "a_out", "b_out" },
    { "a_b1_freq", "b_b1_freq" },
    { "a_b1_slope", "b_b1_slope" },
    { "a_b1_on", "b_b1_on" },
    { "a_b2_freq", "b_b2_freq" },
    { "a_b2_gain", "b_b2_gain" },
    { "a_b2_q", "b_b2_q" },
    { "a_b2_type", "b_b2_type" },
    { "a_b2_on", "b_b2_on" },
    { "a_b3_freq", "b_b3_freq" },
    { "a_b3_gain", "b_b3_gain" },
    { "a_b3_q", "b_b3_q" },
    { "a_b3_on", "b_b3_on" },
    { "a_b4_freq", "b_b4_freq" },
    { "a_b4_gain", "b_b4_gain" },
    { "a_b4_q", "b_b4_q" },
    { "a_b4_on", "b_b4_on" },
    { "a_b5_freq", "b_b5_freq" },
    { "a_b5_gain", "b_b5_gain" },
    { "a_b5_q", "b_b5_q" },
    { "a_b5_type", "b_b5_type" },
    { "a_b5_on", "b_b5_on" },
    { "a_b6_freq", "b_b6_freq" },
    { "a_b6_slope", "b_b6_slope" },
    { "a_b6_on", "b_b6_on" },
};

// The choice parameters in the order the buttons are refreshed.
constexpr const char* choiceParameterIds[] = {
    "meter_src",
    "mode",
    "oversampling",
    "a_b1_slope",
    "a_b6_slope",
    "b_b1_slope",
    "b_b6_slope",
    "a_b2_type",
    "b_b2_type",
    "a_b5_type",
    "b_b5_type",
};

// A raw boolean parameter value above one half counts as on.
constexpr float switchThreshold = 0.5f;

// Moves the needle a fixed share of the remaining gap each tick: 10% when rising and 6% when
// falling, so it swings up faster than it drops. From -54 toward 74 the first step gives -54 + 128
// × 0.1 = -41.2; from 74 toward -54 it gives 74 - 128 × 0.06 = 66.32.
float movedNeedle (float angle, float target)
{
    const auto coefficient = target > angle ? 0.1f : 0.06f;
    return angle + (target - angle) * coefficient;
}
} // namespace

// The steps depend on one another: the button steps find their sprites by index in lookAndFeels,
// setValueTexts must follow every attachment, and the timer starts last so that the first tick
// finds choiceGroups filled.
TarnwickEditor::TarnwickEditor (TarnwickProcessor& processorToEdit)
    : juce::AudioProcessorEditor (processorToEdit),
      processorRef (processorToEdit),
      tickParameters (processorToEdit.apvts)
{
    setSizeRules();
    setInitialSize();
    loadImages();
    createKnobLookAndFeels();
    createButtonLookAndFeels();
    setUpGainKnobs();
    setUpBandKnobs();
    setUpBandSwitches();
    setUpGlobalSwitches();
    setUpChoiceButtons();
    setValueTexts();
    setUpDocumentationHotspot();
    startTimerHz (30);
}

// Looks up each parameter and raw value by ID once, so the timer tick reads them through pointers;
// a pointer is null when the state has no parameter with that ID.
TarnwickEditor::TickParameters::TickParameters (juce::AudioProcessorValueTreeState& state)
    : mode (state.getParameter ("mode")),
      modeValue (state.getRawParameterValue ("mode")),
      gainSyncValue (state.getRawParameterValue ("gain_sync")),
      gainsA { state.getParameter ("a_in"), state.getParameter ("a_out") },
      gainsB { state.getParameter ("b_in"), state.getParameter ("b_out") }
{
    // Adding a pair to linkedPairs without growing linked then fails to compile, instead of
    // leaving slots empty.
    static_assert (std::size (linkedPairs) == std::tuple_size_v<decltype (linked)>);

    for (size_t i = 0; i < std::size (linkedPairs); ++i)
        linked[i] = { state.getParameter (linkedPairs[i].first), state.getParameter (linkedPairs[i].second) };
}

void TarnwickEditor::setSizeRules()
{
    setResizable (true, true);
    // The window keeps the design's proportions while the user drags its corner.
    getConstrainer()->setFixedAspectRatio ((double) design::width / (double) design::height);
    getConstrainer()->setSizeLimits (minimumWidth, minimumHeight, design::width, design::height);
}

void TarnwickEditor::setInitialSize()
{
    // The remembered width may be anything the settings file held; this first layout also stores it back.
    const auto initialWidth = juce::jlimit (minimumWidth, design::width, processorRef.editorWidth);
    // 0.45 is 900 / 2000, so the height follows the width. A remembered width of 1500 gives 1500 x
    // 675, while 200 clamps to 1000 x 450 and 5000 clamps to 2000 x 900.
    setSize (initialWidth, juce::roundToInt (initialWidth * 0.45));
}

void TarnwickEditor::loadImages()
{
    // When this image fails to load, paint skips the cached frame and draws straight from
    // backgroundImage.
    backgroundImage = juce::ImageCache::getFromMemory (BinaryData::tarnwickbg_jpg, BinaryData::tarnwickbg_jpgSize);
    needleImage = juce::ImageCache::getFromMemory (BinaryData::vuneedle_png, BinaryData::vuneedle_pngSize);
}

void TarnwickEditor::createKnobLookAndFeels()
{
    const auto bigKnobSprite = juce::ImageCache::getFromMemory (BinaryData::blackgoldsprite420_png, BinaryData::blackgoldsprite420_pngSize);
    const auto smallKnobSprite = juce::ImageCache::getFromMemory (BinaryData::blackgoldsprite250_png, BinaryData::blackgoldsprite250_pngSize);

    // The big knobs (frequency, gain, in and out) use 84-pixel frames and the Q knobs use 50-pixel
    // ones; each frame is stretched to its knob's scaled bounds.
    bigKnobLAF = std::make_unique<SpriteKnobLAF> (bigKnobSprite, 84);
    smallKnobLAF = std::make_unique<SpriteKnobLAF> (smallKnobSprite, 50);
}

void TarnwickEditor::createButtonLookAndFeels()
{
    // lookAndFeels owns each look-and-feel for the editor's lifetime, and the order of these
    // pushes fixes the index at which buttonLookAndFeel finds each sprite.
    auto addSpriteButtonLAF = [this] (const char* data, int size, int frameWidth, int frameHeight) {
        const auto image = juce::ImageCache::getFromMemory (data, size);
        lookAndFeels.push_back (std::make_unique<SpriteButtonLAF> (image, frameWidth, frameHeight));
        return static_cast<SpriteButtonLAF*> (lookAndFeels.back().get());
    };

    // One two-frame image: its embedded bytes and the size of one frame.
    struct SpriteStrip
    {
        const char* data;
        int size;
        int frameWidth;
        int frameHeight;
    };

    // Indexed by ButtonSprite.
    const std::array<SpriteStrip, numButtonSprites> buttonSprites { {
        { BinaryData::active62x31sprite_png, BinaryData::active62x31sprite_pngSize, 31, 31 },
        { BinaryData::blank62x31sprite_png, BinaryData::blank62x31sprite_pngSize, 31, 31 },
        { BinaryData::lowshelf62x31sprite_png, BinaryData::lowshelf62x31sprite_pngSize, 31, 31 },
        { BinaryData::highshelf62x31sprite_png, BinaryData::highshelf62x31sprite_pngSize, 31, 31 },
        { BinaryData::bell62x31sprite_png, BinaryData::bell62x31sprite_pngSize, 31, 31 },
        { BinaryData::_662x31sprite_png, BinaryData::_662x31sprite_pngSize, 31, 31 },
        { BinaryData::_1262x31sprite_png, BinaryData::_1262x31sprite_pngSize, 31, 31 },
        { BinaryData::_1862x31sprite_png, BinaryData::_1862x31sprite_pngSize, 31, 31 },
        { BinaryData::_2462x31sprite_png, BinaryData::_2462x31sprite_pngSize, 31, 31 },
        { BinaryData::mono150x49sprite_png, BinaryData::mono150x49sprite_pngSize, 75, 49 },
        { BinaryData::gainsync150x49sprite_png, BinaryData::gainsync150x49sprite_pngSize, 75, 49 },
        { BinaryData::delta150x49sprite_png, BinaryData::delta150x49sprite_pngSize, 75, 49 },
        { BinaryData::bypass150x49sprite_png, BinaryData::bypass150x49sprite_pngSize, 75, 49 },
        { BinaryData::_062x31sprite_png, BinaryData::_062x31sprite_pngSize, 31, 31 },
        { BinaryData::_2x62x31sprite_png, BinaryData::_2x62x31sprite_pngSize, 31, 31 },
        { BinaryData::_4x62x31sprite_png, BinaryData::_4x62x31sprite_pngSize, 31, 31 },
        { BinaryData::_8x62x31sprite_png, BinaryData::_8x62x31sprite_pngSize, 31, 31 },
    } };

    // These must be the first entries of lookAndFeels; setUpDocumentationHotspot pushes the
    // HotspotLAF after them, so it shifts no sprite's index.
    for (const auto& strip : buttonSprites)
        addSpriteButtonLAF (strip.data, strip.size, strip.frameWidth, strip.frameHeight);
}

SpriteButtonLAF* TarnwickEditor::buttonLookAndFeel (ButtonSprite sprite) const
{
    // The sprite-button look-and-feels come first in lookAndFeels, in ButtonSprite order.
    return static_cast<SpriteButtonLAF*> (lookAndFeels[(size_t) sprite].get());
}

void TarnwickEditor::setUpKnob (juce::Slider& knob, SpriteKnobLAF& knobLAF)
{
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    knob.setLookAndFeel (&knobLAF);
    // The value bubble becomes a child of the editor, which childrenChanged answers with a full
    // repaint; 2000 is the hover time-out in milliseconds.
    knob.setPopupDisplayEnabled (true, true, this, 2000);
    knob.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    addAndMakeVisible (knob);
}

void TarnwickEditor::setUpGainKnobs()
{
    struct GainKnob
    {
        juce::Slider& knob;
        const char* parameterId;
        // These are references to the member fields, so the loop below fills the editor's own
        // attachments.
        std::unique_ptr<SliderAttachment>& attachment;
    };

    const GainKnob gainKnobs[] = {
        { inKnobA, "a_in", inAttachmentA },
        { outKnobA, "a_out", outAttachmentA },
        { inKnobB, "b_in", inAttachmentB },
        { outKnobB, "b_out", outAttachmentB },
    };

    // All four knobs first, then their attachments.
    for (const auto& gainKnob : gainKnobs)
        setUpKnob (gainKnob.knob, *bigKnobLAF);

    // Each attachment sets its knob's range and value from the parameter, and keeps the two in
    // step for as long as the attachment exists.
    for (const auto& gainKnob : gainKnobs)
        gainKnob.attachment = std::make_unique<SliderAttachment> (processorRef.apvts, gainKnob.parameterId, gainKnob.knob);
}

void TarnwickEditor::setUpBandKnobs()
{
    // Sets up count knobs from the array and attaches knob i to parameterIds[i];
    // bandKnobAttachments owns the attachments.
    auto setUpAndAttach = [this] (juce::Slider* knobs, const char* const* parameterIds, int count, SpriteKnobLAF& knobLAF) {
        for (int i = 0; i < count; ++i)
        {
            setUpKnob (knobs[i], knobLAF);
            bandKnobAttachments.push_back (std::make_unique<SliderAttachment> (processorRef.apvts, parameterIds[i], knobs[i]));
        }
    };

    const auto channels = channelControls();

    for (size_t channel = 0; channel < channels.size(); ++channel)
    {
        const auto& ids = channelParameterIds[channel];
        // Every band has a frequency knob, but only bands 2 to 5 have gain and Q knobs (see
        // design::channelPlacements), hence 4 of each per channel.
        setUpAndAttach (channels[channel].freqKnobs, ids.freq, numBands, *bigKnobLAF);
        setUpAndAttach (channels[channel].gainKnobs, ids.gain, 4, *bigKnobLAF);
        setUpAndAttach (channels[channel].qKnobs, ids.q, 4, *smallKnobLAF);
    }
}

void TarnwickEditor::setUpBandSwitches()
{
    const auto channels = channelControls();

    // Bands form the outer loop and channels the inner one, so bandOnAttachments runs A1, B1, A2,
    // B2 and so on; every band switch shares the one active sprite.
    for (int band = 0; band < numBands; ++band)
    {
        for (size_t channel = 0; channel < channels.size(); ++channel)
        {
            auto& button = channels[channel].bandOnButtons[band];
            button.setLookAndFeel (buttonLookAndFeel (activeSprite));
            button.setMouseCursor (juce::MouseCursor::PointingHandCursor);
            addAndMakeVisible (button);
            // The attachment ties the switch's toggle state to the band's on parameter in both
            // directions.
            bandOnAttachments.push_back (std::make_unique<ButtonAttachment> (processorRef.apvts, channelParameterIds[channel].on[band], button));
        }
    }
}

void TarnwickEditor::setUpGlobalSwitches()
{
    struct GlobalSwitch
    {
        juce::ToggleButton& button;
        ButtonSprite sprite;
        const char* parameterId;
        std::unique_ptr<ButtonAttachment>& attachment;
    };

    const GlobalSwitch globalSwitches[] = {
        { monoButton, monoSprite, "mono", monoAttachment },
        { gainSyncButton, gainSyncSprite, "gain_sync", gainSyncAttachment },
        { deltaButton, deltaSprite, "delta", deltaAttachment },
        { bypassButton, bypassSprite, "bypass", bypassAttachment },
    };

    // All four switches first, then their attachments.
    for (const auto& globalSwitch : globalSwitches)
    {
        globalSwitch.button.setLookAndFeel (buttonLookAndFeel (globalSwitch.sprite));
        globalSwitch.button.setMouseCursor (juce::MouseCursor::PointingHandCursor);
        addAndMakeVisible (globalSwitch.button);
    }

    // The attachments come last, after every switch has been styled and made visible.
    for (const auto& globalSwitch : globalSwitches)
        globalSwitch.attachment = std::make_unique<ButtonAttachment> (processorRef.apvts, globalSwitch.parameterId, globalSwitch.button);
}

void TarnwickEditor::setUpChoiceButtons()
{
    // Each binding's button is a reference to an editor member, so the addresses stored in
    // choiceGroups below outlive this local array.
    const auto bindings = choiceBindings();

    for (const auto& binding : bindings)
        setupChoiceButton (binding.button, buttonLookAndFeel (binding.sprite), processorRef.apvts.getParameter (binding.parameterId), binding.index);

    // This replaces the onClick that setupChoiceButton gave the button, so it must come after the
    // loop; clicking Link then also copies channel A onto B at once, instead of at the next tick.
    modeLinkButton.onClick = [this] { selectLinkMode(); };

    // What the tick refreshes: each choice parameter's value with the buttons that show its choices.
    static_assert (std::size (choiceParameterIds) == std::tuple_size_v<decltype (choiceGroups)>);

    for (size_t group = 0; group < std::size (choiceParameterIds); ++group)
    {
        // Group i follows choiceParameterIds[i]; the raw value holds the selected choice index as
        // a float.
        choiceGroups[group].value = processorRef.apvts.getRawParameterValue (choiceParameterIds[group]);

        // Gathers every binding with a matching ID: "mode" gets the Link, Dual and M/S buttons,
        // and "a_b1_slope" gets the four slope buttons of channel A's band 1.
        for (const auto& binding : bindings)
            if (std::strcmp (binding.parameterId, choiceParameterIds[group]) == 0)
                choiceGroups[group].buttons.push_back ({ &binding.button, binding.index });
    }
}

void TarnwickEditor::setValueTexts()
{
    // Attachments install value texts of their own, so ours go in after all of them exist.
    for (auto* gainKnob : { &inKnobA, &outKnobA, &inKnobB, &outKnobB })
        gainKnob->textFromValueFunction = formatGain;

    // Sets each band's frequency knob, then the 4 gain and 4 Q knobs of bands 2 to 5.
    for (const auto& controls : channelControls())
    {
        for (int i = 0; i < numBands; ++i)
            controls.freqKnobs[i].textFromValueFunction = formatFrequency;

        for (int i = 0; i < 4; ++i)
        {
            controls.gainKnobs[i].textFromValueFunction = formatGain;
            controls.qKnobs[i].textFromValueFunction = formatQ;
        }
    }
}

void TarnwickEditor::setUpDocumentationHotspot()
{
    // lookAndFeels owns the hotspot's look-and-feel; the lambda below keeps only a raw pointer to
    // it.
    lookAndFeels.push_back (std::make_unique<HotspotLAF>());

    auto setupHotspot = [this, hotspotLAF = lookAndFeels.back().get()] (juce::TextButton& button, std::function<void()> action) {
        button.setLookAndFeel (hotspotLAF);
        button.setMouseCursor (juce::MouseCursor::PointingHandCursor);
        button.onClick = std::move (action);
        addAndMakeVisible (button);
    };

    // openDocumentation is static, so it converts to the std::function without capturing the
    // editor.
    setupHotspot (docsHotspot, openDocumentation);
}

TarnwickEditor::~TarnwickEditor()
{
    // Stopping the timer first means no tick runs while members are being torn down.
    stopTimer();

    // Every control lets go of its look-and-feel before any look-and-feel is destroyed.
    forEachPlacedControl ([] (juce::Component& control, juce::Rectangle<int>) { control.setLookAndFeel (nullptr); });
}

// Bundles each channel's member control arrays: index 0 is channel A and index 1 is channel B.
std::array<TarnwickEditor::ChannelControls, 2> TarnwickEditor::channelControls()
{
    return { {
        { freqKnobsA, gainKnobsA, qKnobsA, slopeButtonsA, typeButtonsA, bandOnButtonsA },
        { freqKnobsB, gainKnobsB, qKnobsB, slopeButtonsB, typeButtonsB, bandOnButtonsB },
    } };
}

// In set-up order, which is also the buttons' stacking order.
std::array<TarnwickEditor::ChoiceBinding, 34> TarnwickEditor::choiceBindings()
{
    // Slope buttons 0 to 3 belong to band 1 and 4 to 7 to band 6; type buttons 0 and 1 belong to
    // band 2 and 2 and 3 to band 5, as in design::channelPlacements. Both bands' shelf buttons
    // select the same shelf choice, but band 2 shows a low-shelf sprite and band 5 a high-shelf
    // one.
    return { {
        { meterInButton, "meter_src", indexOf (MeterSource::input), blankSprite },
        { meterOutButton, "meter_src", indexOf (MeterSource::output), blankSprite },
        { meterMsButton, "meter_src", indexOf (MeterSource::midSide), blankSprite },
        { modeLinkButton, "mode", indexOf (Mode::link), blankSprite },
        { modeDualButton, "mode", indexOf (Mode::dual), blankSprite },
        { modeMsButton, "mode", indexOf (Mode::midSide), blankSprite },
        { oversamplingOffButton, "oversampling", indexOf (Oversampling::off), oversamplingOffSprite },
        { oversampling2xButton, "oversampling", indexOf (Oversampling::twice), oversampling2xSprite },
        { oversampling4xButton, "oversampling", indexOf (Oversampling::fourTimes), oversampling4xSprite },
        { oversampling8xButton, "oversampling", indexOf (Oversampling::eightTimes), oversampling8xSprite },

        { slopeButtonsA[0], "a_b1_slope", indexOf (Slope::dB6), slope6Sprite },
        { slopeButtonsA[4], "a_b6_slope", indexOf (Slope::dB6), slope6Sprite },
        { slopeButtonsB[0], "b_b1_slope", indexOf (Slope::dB6), slope6Sprite },
        { slopeButtonsB[4], "b_b6_slope", indexOf (Slope::dB6), slope6Sprite },
        { slopeButtonsA[1], "a_b1_slope", indexOf (Slope::dB12), slope12Sprite },
        { slopeButtonsA[5], "a_b6_slope", indexOf (Slope::dB12), slope12Sprite },
        { slopeButtonsB[1], "b_b1_slope", indexOf (Slope::dB12), slope12Sprite },
        { slopeButtonsB[5], "b_b6_slope", indexOf (Slope::dB12), slope12Sprite },
        { slopeButtonsA[2], "a_b1_slope", indexOf (Slope::dB18), slope18Sprite },
        { slopeButtonsA[6], "a_b6_slope", indexOf (Slope::dB18), slope18Sprite },
        { slopeButtonsB[2], "b_b1_slope", indexOf (Slope::dB18), slope18Sprite },
        { slopeButtonsB[6], "b_b6_slope", indexOf (Slope::dB18), slope18Sprite },
        { slopeButtonsA[3], "a_b1_slope", indexOf (Slope::dB24), slope24Sprite },
        { slopeButtonsA[7], "a_b6_slope", indexOf (Slope::dB24), slope24Sprite },
        { slopeButtonsB[3], "b_b1_slope", indexOf (Slope::dB24), slope24Sprite },
        { slopeButtonsB[7], "b_b6_slope", indexOf (Slope::dB24), slope24Sprite },

        { typeButtonsA[0], "a_b2_type", indexOf (BandShape::shelf), lowShelfSprite },
        { typeButtonsA[1], "a_b2_type", indexOf (BandShape::bell), bellSprite },
        { typeButtonsA[2], "a_b5_type", indexOf (BandShape::bell), bellSprite },
        { typeButtonsA[3], "a_b5_type", indexOf (BandShape::shelf), highShelfSprite },
        { typeButtonsB[0], "b_b2_type", indexOf (BandShape::shelf), lowShelfSprite },
        { typeButtonsB[1], "b_b2_type", indexOf (BandShape::bell), bellSprite },
        { typeButtonsB[2], "b_b5_type", indexOf (BandShape::bell), bellSprite },
        { typeButtonsB[3], "b_b5_type", indexOf (BandShape::shelf), highShelfSprite },
    } };
}

// Pairs every placed control with its design area: the global controls first, then channel A's
// rows, then channel B's. resized uses it to set bounds and the destructor uses it to detach
// look-and-feels, so a control left out of these tables gets neither.
void TarnwickEditor::forEachPlacedControl (const std::function<void (juce::Component&, juce::Rectangle<int>)>& visit)
{
    // Indexed by design::GlobalControl.
    juce::Component* const globalControls[] = {
        &docsHotspot,
        &inKnobA,
        &inKnobB,
        &outKnobA,
        &outKnobB,
        &meterInButton,
        &meterOutButton,
        &meterMsButton,
        &modeLinkButton,
        &modeDualButton,
        &modeMsButton,
        &monoButton,
        &gainSyncButton,
        &deltaButton,
        &bypassButton,
        &oversamplingOffButton,
        &oversampling2xButton,
        &oversampling4xButton,
        &oversampling8xButton,
    };
    // Only the count is checked; the order of globalControls must be kept in step with
    // design::GlobalControl by hand.
    static_assert (std::size (globalControls) == design::numGlobalControls);

    const auto toRectangle = [] (design::Area area) { return juce::Rectangle<int> { area.x, area.y, area.w, area.h }; };

    for (const auto& placement : design::globalPlacements)
        visit (*globalControls[(size_t) placement.control], toRectangle (placement.area));

    const auto channels = channelControls();

    for (int channel = 0; channel < design::numChannels; ++channel)
    {
        const auto& controls = channels[(size_t) channel];

        for (const auto& placement : design::channelPlacements)
        {
            // For example, channel B's band 2 Q knob at x 474 gets { 474, 767, 50, 50 }.
            const auto area = toRectangle (design::areaOf (placement, channel));

            // The part selects the control array and placement.index selects the element within
            // it.
            switch (placement.part)
            {
                case design::ChannelPart::freqKnob: visit (controls.freqKnobs[placement.index], area); break;
                case design::ChannelPart::gainKnob: visit (controls.gainKnobs[placement.index], area); break;
                case design::ChannelPart::qKnob: visit (controls.qKnobs[placement.index], area); break;
                case design::ChannelPart::slopeButton: visit (controls.slopeButtons[placement.index], area); break;
                case design::ChannelPart::typeButton: visit (controls.typeButtons[placement.index], area); break;
                case design::ChannelPart::bandOnButton: visit (controls.bandOnButtons[placement.index], area); break;
            }
        }
    }
}

// At width 1000 the scale is 0.5, so 83 becomes round(41.5) = 42, since std::round takes halves
// away from zero.
int TarnwickEditor::toWindow (int designValue) const
{
    return (int) std::round ((float) designValue * scale);
}

// For example, at scale 0.5 a knob at x 81 with width 83 gets x 41 and width 42 and so ends at 83,
// whereas rounding its right edge of 164 alone would give 82.
void TarnwickEditor::setScaledBounds (juce::Component& component, int x, int y, int w, int h)
{
    // Each value is rounded on its own, so right and bottom edges are sums of rounded values.
    component.setBounds (toWindow (x), toWindow (y), toWindow (w), toWindow (h));
}

void TarnwickEditor::resized()
{
    // The width alone sets the scale, and the fixed aspect ratio keeps the height in proportion: a
    // width of 1500 gives 0.75.
    scale = (float) getWidth() / (float) design::width;
    // Hands every new width to the processor's settings store.
    processorRef.settingsStore.setEditorWidth (getWidth());
    // The next tick repaints the whole window; moveNeedles clears this flag when it does so.
    repaintAllAtNextTick = true;

    forEachPlacedControl ([this] (juce::Component& control, juce::Rectangle<int> area) { setScaledBounds (control, area.getX(), area.getY(), area.getWidth(), area.getHeight()); });
}

void TarnwickEditor::childrenChanged()
{
    // A knob's value pop-up comes and goes as a child. What it uncovers is repainted in part, and a scaled
    // sprite cut by such a clip can differ by a shade from the same sprite painted whole: repaint it all.
    repaint();
}

// On the usual path, the window is one unscaled copy of the frame that currentFrame keeps up to
// date.
void TarnwickEditor::paint (juce::Graphics& g)
{
    // A host's content scale would resample the copy a second time; the frame also needs an opaque background.
    if (g.getInternalContext().getPhysicalPixelScaleFactor() != 1.0f || ! backgroundImage.isValid())
    {
        g.drawImage (backgroundImage, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit, false);
        drawNeedles (g);
        return;
    }

    g.drawImageAt (currentFrame(), 0, 0);
}

const juce::Image& TarnwickEditor::currentFrame()
{
    // Rebuilds whenever the window size changes, including the first paint, when frame is still
    // empty; scaledBackground then holds the stretched background without needles.
    if (frame.getBounds() != getLocalBounds())
    {
        scaledBackground = juce::Image (juce::Image::ARGB, getWidth(), getHeight(), true, juce::SoftwareImageType());
        juce::Graphics (scaledBackground).drawImage (backgroundImage, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit, false);

        // frame is a separate copy, so scaledBackground stays free of needles and can later erase
        // one.
        frame = scaledBackground.createCopy();
        juce::Graphics g (frame);
        drawNeedles (g);
    }
    else
    {
        // Only where a needle was and now is changes. That area holds the needle whole, so the needle is drawn
        // as in a paint of the whole window and comes out the same to the last bit. The needles' swings never
        // meet, so the other needle has nothing there.
        struct Move
        {
            design::Pivot designPivot;
            float drawn;
            float current;
        };
        // drawn is the angle that frame shows; current is the angle that moveNeedles last set.
        const Move moves[] = { { design::needlePivots[0], frameAngleA, needleAngleA }, { design::needlePivots[1], frameAngleB, needleAngleB } };

        for (const auto& move : moves)
        {
            if (move.drawn == move.current)
                continue;

            const auto pivot = needlePivot (move.designPivot);
            juce::Graphics g (frame);
            // Painting scaledBackground through the union of the old and new areas wipes the old
            // needle before the new one is drawn there.
            g.reduceClipRegion (needleArea (pivot, move.drawn).getUnion (needleArea (pivot, move.current)));
            g.drawImageAt (scaledBackground, 0, 0);
            drawNeedle (g, pivot, move.current);
        }
    }

    // Records what frame now shows, so the next call patches only the moves made after this one.
    frameAngleA = needleAngleA;
    frameAngleB = needleAngleB;
    return frame;
}

void TarnwickEditor::drawNeedles (juce::Graphics& g) const
{
    drawNeedle (g, needlePivot (design::needlePivots[0]), needleAngleA);
    drawNeedle (g, needlePivot (design::needlePivots[1]), needleAngleB);
}

void TarnwickEditor::drawNeedle (juce::Graphics& g, juce::Point<float> pivot, float angleDegrees) const
{
    // Restores the transform afterwards, so each needle's rotation touches nothing drawn after it.
    const juce::Graphics::ScopedSaveState savedState (g);
    // 0.017453292 converts degrees to radians, and the rotation turns about the pivot, clockwise
    // for positive angles in screen coordinates.
    g.addTransform (juce::AffineTransform::rotation (angleDegrees * 0.017453292f, pivot.x, pivot.y));
    const auto area = uprightNeedle (pivot);
    g.drawImage (needleImage,
                 area.getX(),
                 area.getY(),
                 area.getWidth(),
                 area.getHeight(),
                 0,
                 0,
                 needleImage.getWidth(),
                 needleImage.getHeight(),
                 false);
}

// Rounds the pivot to whole window pixels: at scale 0.5, channel A's (787, 289) becomes (394,
// 145).
juce::Point<float> TarnwickEditor::needlePivot (design::Pivot designPivot) const
{
    return { (float) toWindow (designPivot.x), (float) toWindow (designPivot.y) };
}

// Builds the needle rectangle with its bottom edge on the pivot, centred across it. At scale 1,
// channel A's gives x 773, y 114 and 27 x 175, since (int) truncates 773.5.
juce::Rectangle<int> TarnwickEditor::uprightNeedle (juce::Point<float> pivot) const
{
    const auto width = toWindow (design::needleWidth);
    const auto height = toWindow (design::needleHeight);
    return { (int) (pivot.x - (float) width * 0.5f), (int) (pivot.y - (float) height), width, height };
}

juce::Rectangle<int> TarnwickEditor::needleArea (juce::Point<float> pivot, float angleDegrees) const
{
    // Antialiased edges and the resampling reach at most one pixel beyond the turned rectangle.
    const auto turn = juce::AffineTransform::rotation (angleDegrees * 0.017453292f, pivot.x, pivot.y);
    // getSmallestIntegerContainer rounds outward, and the 2 pixels added on each side leave room
    // for that one-pixel reach.
    return uprightNeedle (pivot).toFloat().transformedBy (turn).getSmallestIntegerContainer().expanded (2);
}

void TarnwickEditor::moveNeedles()
{
    // std::exchange reads and clears the flag together, so each resize causes exactly one full
    // repaint here.
    if (std::exchange (repaintAllAtNextTick, false))
        repaint();

    // The levels come from the processor through atomics; needleAngleForLevel maps silence to -54
    // degrees.
    const auto targetA = design::needleAngleForLevel (processorRef.meterLevelA.load());
    const auto targetB = design::needleAngleForLevel (processorRef.meterLevelB.load());
    const auto previousA = needleAngleA;
    const auto previousB = needleAngleB;
    needleAngleA = movedNeedle (needleAngleA, targetA);
    needleAngleB = movedNeedle (needleAngleB, targetB);

    // Only the areas of needles that moved are repainted, and currentFrame then patches the same
    // areas of the frame.
    repaintMovedNeedle (needlePivot (design::needlePivots[0]), previousA, needleAngleA);
    repaintMovedNeedle (needlePivot (design::needlePivots[1]), previousB, needleAngleB);
}

void TarnwickEditor::repaintMovedNeedle (juce::Point<float> pivot, float previousAngle, float angle)
{
    if (angle == previousAngle)
        return;

    // Both areas are needed: the old one clears the needle and the new one draws it.
    repaint (needleArea (pivot, previousAngle));
    repaint (needleArea (pivot, angle));
}

// Moves the needles first, then runs the parameter mirrors, then updates the choice buttons.
void TarnwickEditor::timerCallback()
{
    moveNeedles();

    // The raw value holds the mode's index, and the cast drops any fraction.
    const auto mode = choiceAt<Mode> ((int) tickParameters.modeValue->load());

    if (mode == Mode::link)
        linkChannels();

    if (tickParameters.gainSyncValue->load() > switchThreshold)
    {
        syncOutputGain (tickParameters.gainsA);

        // In Link mode "b_out" follows "a_out" through the mirror instead.
        if (mode != Mode::link)
            syncOutputGain (tickParameters.gainsB);
    }

    updateChoiceButtons();
}

void TarnwickEditor::setupChoiceButton (juce::ToggleButton& button, SpriteButtonLAF* spriteLAF, juce::RangedAudioParameter* parameter, int index)
{
    // Each button shows the strip for its own choice, lit only while the parameter holds index.
    button.setLookAndFeel (spriteLAF);

    // The lit state comes only from the parameter, at the next tick.
    button.setClickingTogglesState (false);

    // Sets the parameter to this button's choice: for a parameter ranging over 0 to 3, index 2
    // becomes 2/3. The pointer is null for an unknown ID, and the click then does nothing.
    button.onClick = [parameter, index] {
        if (parameter != nullptr)
            parameter->setValueNotifyingHost (parameter->convertTo0to1 ((float) index));
    };

    button.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    addAndMakeVisible (button);
}

// In each group, lights the button whose index equals the parameter's current choice and clears
// the rest, without notifying listeners.
void TarnwickEditor::updateChoiceButtons()
{
    for (const auto& group : choiceGroups)
    {
        // The cast drops any fraction of the stored choice index.
        const auto current = (int) group.value->load();

        for (const auto& [button, index] : group.buttons)
            button->setToggleState (index == current, juce::dontSendNotification);
    }
}

void TarnwickEditor::selectLinkMode()
{
    // Sets the mode to Link if that parameter exists, then mirrors at once rather than waiting for
    // the tick.
    if (auto* mode = tickParameters.mode)
        mode->setValueNotifyingHost (mode->convertTo0to1 ((float) indexOf (Mode::link)));

    linkChannels();
}

// Copies each channel A parameter onto its channel B twin. The copy runs only from A to B, so
// while Link is on, each tick sets any B control the user moved back to A's value.
void TarnwickEditor::linkChannels()
{
    for (const auto& [from, to] : tickParameters.linked)
    {
        // A pair with a missing parameter is skipped.
        if (from == nullptr || to == nullptr)
            continue;

        // Twins share their range, so copying the normalised value copies the real one.
        if (std::abs (to->getValue() - from->getValue()) > changeThreshold)
            to->setValueNotifyingHost (from->getValue());
    }
}

// Sets the output gain to the negated input gain in real units: an input of +3 dB gives a target
// of -3 dB. The threshold keeps the tick from sending the host the same value again and again.
void TarnwickEditor::syncOutputGain (const GainPair& gains)
{
    auto& input = *gains.input;
    auto& output = *gains.output;

    const auto inputGain = input.convertFrom0to1 (input.getValue());
    const auto target = output.convertTo0to1 (-inputGain);

    if (std::abs (output.getValue() - target) > changeThreshold)
        output.setValueNotifyingHost (target);
}

// Signed to one decimal: 0 gives "+0.0 dB" and -2.5 gives "-2.5 dB".
juce::String TarnwickEditor::formatGain (double value)
{
    return (value >= 0.0 ? "+" : "") + juce::String (value, 1) + " dB";
}

// From 1000 Hz up, shows kilohertz with two decimals: 1500 gives "1.50 kHz". The test runs before
// rounding, so 999.6 gives "1000 Hz".
juce::String TarnwickEditor::formatFrequency (double value)
{
    if (value >= 1000.0)
        return juce::String (value / 1000.0, 2) + " kHz";

    return juce::String ((int) std::round (value)) + " Hz";
}

// Two decimals: 0.707 gives "0.71".
juce::String TarnwickEditor::formatQ (double value)
{
    return juce::String (value, 2);
}

// Opens the documentation page in the system's default browser; being static, it fits the
// hotspot's std::function without an editor.
void TarnwickEditor::openDocumentation()
{
    juce::URL ("https://ferrowyn.example.com/documentation").launchInDefaultBrowser();
}
