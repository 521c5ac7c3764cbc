/*
 * Checks what an editor built from the processor looks like and does: its size limits and timer,
 * how its starting width is chosen and saved, how each knob and switch is set up and tied to its
 * parameter, the texts its pop-ups show, and that look-and-feel objects and their images belong to
 * one editor and are released with it. Most tests open the editor through the fixture, which stops
 * the editor's timer, so any test that needs the timer's work calls tick() itself. Controls are
 * found by their index in the order the constructor adds them, and the last child is skipped
 * wherever only controls are wanted.
 */
#include "EditorFixture.h"
#include "EditorRendering.h"

#include <climits>
#include <set>
#include <vector>

namespace
{
using editortest::EditorFixture;

// Knob names with the parameter each one is bound to.
std::vector<std::pair<std::string, std::string>> knobBindings()
{
    // The four level knobs are listed by hand; the band knobs are added in the loops below.
    std::vector<std::pair<std::string, std::string>> bindings = {
        { "inKnobA", "a_in" },
        { "outKnobA", "a_out" },
        { "inKnobB", "b_in" },
        { "outKnobB", "b_out" },
    };

    // Each literal is copied into a std::string so that the + concatenations below build strings
    // rather than adding pointers.
    for (const std::string channel : { "A", "B" })
    {
        // Channel A's bands use parameter IDs that start with "a_b" and channel B's use "b_b",
        // followed by the band number.
        const auto prefix = channel == "A" ? std::string ("a_b") : std::string ("b_b");

        // Frequency knob i drives band i + 1, so freqKnobsA[0] maps to a_b1_freq and freqKnobsB[5]
        // maps to b_b6_freq.
        for (int i = 0; i < 6; ++i)
            bindings.push_back ({ "freqKnobs" + channel + "[" + std::to_string (i) + "]", prefix + std::to_string (i + 1) + "_freq" });

        // Gain and Q knobs cover only bands 2 to 5, so index i maps to band i + 2. For example,
        // qKnobsB[3] maps to b_b5_q.
        for (int i = 0; i < 4; ++i)
        {
            bindings.push_back ({ "gainKnobs" + channel + "[" + std::to_string (i) + "]", prefix + std::to_string (i + 2) + "_gain" });
            bindings.push_back ({ "qKnobs" + channel + "[" + std::to_string (i) + "]", prefix + std::to_string (i + 2) + "_q" });
        }
    }

    // This gives 4 + 2 × (6 + 4 + 4) = 32 knob bindings.
    return bindings;
}

// Switch names with the on/off parameter each one is bound to.
std::vector<std::pair<std::string, std::string>> switchBindings()
{
    // These four global switches are each tied to a single on/off parameter.
    std::vector<std::pair<std::string, std::string>> bindings = {
        { "monoButton", "mono" },
        { "gainSyncButton", "gain_sync" },
        { "deltaButton", "delta" },
        { "bypassButton", "bypass" },
    };

    // Band-on buttons cover all six bands of both channels, so bandOnButtonsA[0] maps to a_b1_on.
    for (int band = 0; band < 6; ++band)
    {
        bindings.push_back ({ "bandOnButtonsA[" + std::to_string (band) + "]", "a_b" + std::to_string (band + 1) + "_on" });
        bindings.push_back ({ "bandOnButtonsB[" + std::to_string (band) + "]", "b_b" + std::to_string (band + 1) + "_on" });
    }

    // This gives 4 + 12 = 16 switch bindings.
    return bindings;
}

// Builds a mouse event at the component's centre, with the given modifier keys and click count.
// The component is both the event target and its originator, and the event time and mouse-down
// time are both now, so the slider handlers below treat it as a fresh press at that spot.
juce::MouseEvent mouseEventOn (juce::Component& component, juce::ModifierKeys modifiers, int clicks)
{
    const auto centre = component.getLocalBounds().getCentre().toFloat();
    const auto now = juce::Time::getCurrentTime();
    // The zeros fill in orientation, rotation and tilt. The final false marks the event as not
    // coming from a drag.
    return { juce::Desktop::getInstance().getMainMouseSource(), centre, modifiers, juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &component, &component, now, centre, now, clicks, false };
}
} // namespace

TEST_F (EditorFixture, TheProcessorCreatesAResizableEditorWithItsSizeRulesAndA30HzTimer)
{
    EXPECT_TRUE (processor->hasEditor());

    // The unique_ptr deletes the editor at the end of the test, after editorBeingDeleted below has
    // told the processor it is going.
    std::unique_ptr<juce::AudioProcessorEditor> created (processor->createEditorIfNeeded());
    auto* tarnwickEditor = dynamic_cast<TarnwickEditor*> (created.get());
    ASSERT_NE (tarnwickEditor, nullptr);

    EXPECT_TRUE (tarnwickEditor->isResizable());
    const auto* constrainer = tarnwickEditor->getConstrainer();
    ASSERT_NE (constrainer, nullptr);
    // The aspect ratio is fixed at the design size of 2000 × 900, and the limits run from half
    // that size up to the full size.
    EXPECT_DOUBLE_EQ (constrainer->getFixedAspectRatio(), 2000.0 / 900.0);
    EXPECT_EQ (constrainer->getMinimumWidth(), 1000);
    EXPECT_EQ (constrainer->getMinimumHeight(), 450);
    EXPECT_EQ (constrainer->getMaximumWidth(), 2000);
    EXPECT_EQ (constrainer->getMaximumHeight(), 900);

    EXPECT_TRUE (tarnwickEditor->isTimerRunning());
    // A 33 ms interval is 1000 / 30 rounded down, which gives the roughly 30 Hz timer named in the
    // test.
    EXPECT_EQ (tarnwickEditor->getTimerInterval(), 33);

    // Detaches the editor from the processor before the unique_ptr deletes it, so the processor is
    // not left holding a pointer to a dead editor.
    processor->editorBeingDeleted (tarnwickEditor);
}

TEST_F (EditorFixture, InitialSizeComesFromTheRememberedWidthWithinLimitsAndIsStoredAtOnce)
{
    struct Case
    {
        int remembered;
        int width;
        int height;
    };
    // Height is width × 900 / 2000. For example, 1010 gives 454.5, and that half rounds to 454.
    // Remembered widths outside 1000 to 2000, including 0, negatives and the int extremes, are
    // clamped first.
    const Case cases[] = {
        { 800, 1000, 450 },
        { 2500, 2000, 900 },
        { 1500, 1500, 675 },
        { 1010, 1010, 454 },
        { 1030, 1030, 464 }, // exact halves go to the even height
        { 0, 1000, 450 },
        { -300, 1000, 450 },
        { INT_MAX, 2000, 900 },
        { INT_MIN, 1000, 450 },
    };

    for (const auto& c : cases)
    {
        // A processor of its own for every case, so that its store has nothing to compare with.
        editor.reset();
        // With the settings file deleted, storedWidth() below can only read what this editor has
        // just written.
        settingsFile().deleteFile();
        processor = std::make_unique<TarnwickProcessor>();

        // openEditor(int) sets the processor's remembered width before building the editor.
        const auto& opened = openEditor (c.remembered);
        EXPECT_EQ (opened.getWidth(), c.width) << "remembered " << c.remembered;
        EXPECT_EQ (opened.getHeight(), c.height) << "remembered " << c.remembered;
        // The chosen width is written out as soon as the editor is built, before any resize
        // happens.
        EXPECT_EQ (storedWidth(), juce::String (c.width)) << "remembered " << c.remembered;
    }
}

TEST_F (EditorFixture, EveryResizeStoresTheWidthButANewEditorStartsFromTheProcessorsWidth)
{
    // This first editor starts at 1200 and saves 1200.
    auto& first = openEditor (1200);
    EXPECT_EQ (storedWidth(), "1200");

    // Each setSize saves the new width, but the processor's remembered width stays at 1200.
    first.setSize (1500, 675);
    EXPECT_EQ (storedWidth(), "1500");

    // The second editor reads the processor's 1200 rather than the stored 1500, and saving that
    // width overwrites the file again.
    const auto& second = openEditor();
    EXPECT_EQ (second.getWidth(), 1200);
    EXPECT_EQ (storedWidth(), "1200");
}

TEST_F (EditorFixture, ControlsAreVisibleAndConfiguredForTheirRole)
{
    auto& opened = openEditor();

    // The final child is the corner resizer, which has its own cursor, so the loop stops before
    // it.
    for (int i = 0; i < opened.getNumChildComponents() - 1; ++i)
    {
        auto* control = opened.getChildComponent (i);
        EXPECT_TRUE (control->isVisible()) << i;
        EXPECT_TRUE (control->getMouseCursor() == juce::MouseCursor::PointingHandCursor) << i;
    }

    for (const auto& [name, id] : knobBindings())
    {
        const auto& k = knob (name);
        EXPECT_EQ (k.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag) << name;
        EXPECT_EQ (k.getTextBoxPosition(), juce::Slider::NoTextBox) << name;
    }

    for (const auto& [name, id] : switchBindings())
        EXPECT_TRUE (toggle (name).getClickingTogglesState()) << name;

    // By the constructor's order, children 48 to 81 are the meter, mode, oversampling, slope and
    // type buttons. These 34 buttons pick one choice each, so a click must not flip them on its
    // own.
    for (int i = 48; i < 82; ++i)
    {
        const auto* choice = dynamic_cast<juce::ToggleButton*> (opened.getChildComponent (i));
        ASSERT_NE (choice, nullptr) << i;
        EXPECT_FALSE (choice->getClickingTogglesState()) << i;
    }
}

TEST_F (EditorFixture, KnobsFollowTheirParametersAndReturnToTheDefaultOnDoubleOrAltClick)
{
    openEditor();

    for (const auto& [name, id] : knobBindings())
    {
        auto& k = knob (name);
        auto& p = parameter (id.c_str());

        // 0.9 is a normalised value; the knob must show the matching raw value.
        p.setValueNotifyingHost (0.9f);
        EXPECT_NEAR (k.getValue(), rawValue (id.c_str()), 1.0e-3) << name;
        // Comparing the knob's proportion of travel with 0.9 proves that the knob uses the
        // parameter's own skew and not a linear range.
        EXPECT_NEAR (k.valueToProportionOfLength (k.getValue()), 0.9, 1.0e-3) << name << ": the knob follows the skewed range";

        // A left double-click must reset the parameter, not just the knob.
        k.mouseDoubleClick (mouseEventOn (k, juce::ModifierKeys::leftButtonModifier, 2));
        EXPECT_NEAR (p.getValue(), p.getDefaultValue(), 1.0e-5) << name << " after a double-click";

        // Moving the parameter away from its default first makes the Alt-click reset visible.
        p.setValueNotifyingHost (0.1f);
        const auto altClick = mouseEventOn (k, juce::ModifierKeys (juce::ModifierKeys::altModifier | juce::ModifierKeys::leftButtonModifier), 1);
        k.mouseDown (altClick);
        k.mouseUp (altClick);
        EXPECT_NEAR (p.getValue(), p.getDefaultValue(), 1.0e-5) << name << " after an Alt-click";
    }

    // After the loop, freqKnobsA[1] has just been reset, so this confirms that band 2 of channel A
    // defaults to 80 Hz.
    EXPECT_NEAR (rawValue ("a_b2_freq"), 80.0f, 0.005f);
}

TEST_F (EditorFixture, AClickOnAnOnOffSwitchTogglesItsParameterAtOnce)
{
    openEditor();

    for (const auto& [name, id] : switchBindings())
    {
        // Switch parameters count as on above 0.5, and the button must start out matching that
        // state.
        const auto before = rawValue (id.c_str()) > 0.5f;
        EXPECT_EQ (toggle (name).getToggleState(), before) << name;

        toggle (name).triggerClick();
        // triggerClick only posts the click, so the queue must be pumped before the parameter
        // changes.
        editortest::pumpMessages();
        EXPECT_EQ (rawValue (id.c_str()) > 0.5f, ! before) << name;
        EXPECT_EQ (toggle (name).getToggleState(), ! before) << name;

        // A second click restores the parameter, so the next switch starts from an unchanged
        // state.
        toggle (name).triggerClick();
        editortest::pumpMessages();
        EXPECT_EQ (rawValue (id.c_str()) > 0.5f, before) << name;
    }
}

TEST_F (EditorFixture, ValueTexts)
{
    struct Case
    {
        double value;
        const char* text;
    };

    // The sign comes from the value before rounding, so -0.04 shows as "-0.0 dB" while 0.04 shows
    // as "+0.0 dB".
    const Case gains[] = { { 0.0, "+0.0 dB" }, { 12.0, "+12.0 dB" }, { -12.0, "-12.0 dB" }, { 0.04, "+0.0 dB" }, { -0.04, "-0.0 dB" } };
    for (const auto& c : gains)
        EXPECT_EQ (TarnwickEditor::formatGain (c.value), c.text) << c.value;

    // 999.5 rounds up to "1000 Hz" but stays in Hz, because the switch to kHz depends on the value
    // itself reaching 1000. From there on, two decimals are shown.
    const Case frequencies[] = { { 30.0, "30 Hz" }, { 40.5, "41 Hz" }, { 999.4, "999 Hz" }, { 999.5, "1000 Hz" }, { 1000.0, "1.00 kHz" }, { 2500.0, "2.50 kHz" }, { 20000.0, "20.00 kHz" } };
    for (const auto& c : frequencies)
        EXPECT_EQ (TarnwickEditor::formatFrequency (c.value), c.text) << c.value;

    // Q always shows two decimals.
    const Case qs[] = { { 0.707, "0.71" }, { 0.1, "0.10" }, { 10.0, "10.00" } };
    for (const auto& c : qs)
        EXPECT_EQ (TarnwickEditor::formatQ (c.value), c.text) << c.value;

    // The pop-ups use these texts, not the attachments' own.
    openEditor();
    struct KnobCase
    {
        const char* knobName;
        double value;
        const char* text;
    };
    // The cases cover both channels, the first and last band, and each kind of knob, and check
    // what each knob's getTextFromValue returns.
    const KnobCase knobs[] = {
        { "inKnobA", 3.5, "+3.5 dB" },
        { "outKnobB", -6.0, "-6.0 dB" },
        { "freqKnobsA[0]", 30.0, "30 Hz" },
        { "freqKnobsB[5]", 20000.0, "20.00 kHz" },
        { "gainKnobsB[3]", 0.0, "+0.0 dB" },
        { "qKnobsA[0]", 0.707, "0.71" },
        { "qKnobsB[3]", 10.0, "10.00" },
    };
    for (const auto& c : knobs)
        EXPECT_EQ (knob (c.knobName).getTextFromValue (c.value), c.text) << c.knobName;
}

TEST_F (EditorFixture, TheDocumentationHotspotIsAnInvisibleNonTogglingButton)
{
    openEditor (2000);
    // The cast by reference throws if the hotspot is not a TextButton.
    auto& hotspot = dynamic_cast<juce::TextButton&> (child ("docsHotspot"));

    EXPECT_FALSE (hotspot.getClickingTogglesState());
    EXPECT_TRUE (hotspot.onClick != nullptr);

    // The button is switched on before it is painted, so the blank result shows it draws nothing
    // even in its on state.
    hotspot.setToggleState (true, juce::dontSendNotification);
    auto image = editortest::blankImage (hotspot.getWidth(), hotspot.getHeight());
    {
        juce::Graphics g (image);
        hotspot.paintEntireComponent (g, true);
    }
    EXPECT_EQ (editortest::maxDifference (image, editortest::blankImage (hotspot.getWidth(), hotspot.getHeight())), 0);
}

TEST_F (EditorFixture, TwentyEditorsInTurnEachUseTheirOwnLookAndFeelsAndReleaseEverything)
{
    // Controls that share one look-and-feel object; different groups never share one.
    const std::vector<std::vector<std::string>> sharedLookAndFeels = {
        { "inKnobA", "outKnobA", "inKnobB", "outKnobB", "freqKnobsA[0]", "freqKnobsA[5]", "freqKnobsB[2]", "gainKnobsA[0]", "gainKnobsB[3]" },
        { "qKnobsA[0]", "qKnobsA[3]", "qKnobsB[1]" },
        { "bandOnButtonsA[0]", "bandOnButtonsB[5]", "bandOnButtonsA[3]" },
        { "meterInButton", "meterMsButton", "modeLinkButton", "modeMsButton" },
        { "typeButtonsA[0]", "typeButtonsB[0]" },
        { "typeButtonsA[3]", "typeButtonsB[3]" },
        { "typeButtonsA[1]", "typeButtonsA[2]", "typeButtonsB[1]", "typeButtonsB[2]" },
        { "slopeButtonsA[0]", "slopeButtonsA[4]", "slopeButtonsB[0]", "slopeButtonsB[4]" },
        { "slopeButtonsA[1]", "slopeButtonsA[5]", "slopeButtonsB[1]", "slopeButtonsB[5]" },
        { "slopeButtonsA[2]", "slopeButtonsA[6]", "slopeButtonsB[2]", "slopeButtonsB[6]" },
        { "slopeButtonsA[3]", "slopeButtonsA[7]", "slopeButtonsB[3]", "slopeButtonsB[7]" },
        { "monoButton" },
        { "gainSyncButton" },
        { "deltaButton" },
        { "bypassButton" },
        { "oversamplingOffButton" },
        { "oversampling2xButton" },
        { "oversampling4xButton" },
        { "oversampling8xButton" },
        { "docsHotspot" },
    };

    // Hold every embedded image once, so that the cache keeps it and its reference count is known.
    std::vector<juce::Image> images;
    // getFromMemory keeps each decoded image in the ImageCache. Holding the copies here fixes a
    // baseline count that later look-and-feels must return to.
    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
    {
        int size = 0;
        const auto* data = BinaryData::getNamedResource (BinaryData::namedResourceList[i], size);
        images.push_back (juce::ImageCache::getFromMemory (data, size));
        ASSERT_TRUE (images.back().isValid()) << BinaryData::originalFilenames[i];
    }

    std::vector<int> referencesBefore;
    for (const auto& image : images)
        referencesBefore.push_back (image.getReferenceCount());

    // Twenty rounds expose any look-and-feel or image reference that an editor leaves behind when
    // it is destroyed.
    for (int round = 0; round < 20; ++round)
    {
        auto& opened = openEditor();
        std::set<juce::LookAndFeel*> usedHere;

        // Children 0 to 82 are the 83 controls; the resizer is left out.
        for (int i = 0; i < opened.getNumChildComponents() - 1; ++i)
            usedHere.insert (&opened.getChildComponent (i)->getLookAndFeel());

        // 20 distinct objects, one for each group in sharedLookAndFeels, so every control has a
        // look-and-feel of its own kind.
        EXPECT_EQ (usedHere.size(), 20u) << "round " << round;
        EXPECT_EQ (usedHere.count (&juce::LookAndFeel::getDefaultLookAndFeel()), 0u);

        for (const auto& group : sharedLookAndFeels)
            for (const auto& name : group)
                EXPECT_EQ (&child (name).getLookAndFeel(), &child (group.front()).getLookAndFeel()) << name;

        EXPECT_NE (dynamic_cast<SpriteKnobLAF*> (&child ("inKnobA").getLookAndFeel()), nullptr);
        EXPECT_NE (dynamic_cast<SpriteKnobLAF*> (&child ("qKnobsA[0]").getLookAndFeel()), nullptr);
        EXPECT_NE (dynamic_cast<SpriteButtonLAF*> (&child ("slopeButtonsB[7]").getLookAndFeel()), nullptr);
        EXPECT_NE (dynamic_cast<HotspotLAF*> (&child ("docsHotspot").getLookAndFeel()), nullptr);

        // One timer callback runs before the editor is destroyed, so the reference check also
        // covers whatever the timer path touches.
        tick();
        editor.reset();

        // Each look-and-feel holds its sprite: once all are destroyed, only the cache and this test hold the images.
        for (size_t i = 0; i < images.size(); ++i)
            EXPECT_EQ (images[i].getReferenceCount(), referencesBefore[i]) << BinaryData::originalFilenames[i] << " in round " << round;
    }
}

TEST_F (EditorFixture, UndecodableBackgroundAndNeedleDrawNothingWhileTheControlsStillWork)
{
    const auto* realBackground = BinaryData::tarnwickbg_jpg;
    const auto* realNeedle = BinaryData::vuneedle_png;
    // Zero-filled buffers of the real sizes stand in for the two embedded images.
    const std::vector<char> unreadableBackground ((size_t) BinaryData::tarnwickbg_jpgSize, 0);
    const std::vector<char> unreadableNeedle ((size_t) BinaryData::vuneedle_pngSize, 0);

    // The embedded image pointers are swapped only while the editor is built and are restored
    // straight afterwards, so the images are read during construction.
    BinaryData::tarnwickbg_jpg = unreadableBackground.data();
    BinaryData::vuneedle_png = unreadableNeedle.data();
    auto& opened = openEditor (1000);
    BinaryData::tarnwickbg_jpg = realBackground;
    BinaryData::vuneedle_png = realNeedle;

    const auto marker = juce::Colours::magenta;
    // Painting over a magenta fill must leave only magenta, so neither the background nor the
    // needles draw anything.
    EXPECT_EQ (editortest::maxDifference (editortest::renderEditorPaint (opened, marker), editortest::blankImage (1000, 450, marker)), 0);

    // Setting a meter level and ticking runs the needle path, which must still draw nothing.
    processor->meterLevelA = 0.5f;
    tick();
    EXPECT_EQ (editortest::maxDifference (editortest::renderEditorPaint (opened, marker), editortest::blankImage (1000, 450, marker)), 0);

    // The layout at width 1000 is unaffected by the unreadable images.
    EXPECT_EQ (child ("inKnobA").getBounds(), juce::Rectangle<int> (41, 30, 42, 42));
    // Channel mode still picks up its parameter; dual mode is on by default.
    EXPECT_TRUE (toggle ("modeDualButton").getToggleState());

    // The knobs still draw their sprites over the empty window.
    auto whole = editortest::blankImage (1000, 450, marker);
    {
        juce::Graphics g (whole);
        // paintEntireComponent draws the children as well, so the knob sprites show up here,
        // unlike the editor-only render above.
        opened.paintEntireComponent (g, true);
    }
    const auto knobArea = child ("inKnobA").getBounds();
    // Only the knob's area is compared, and it must differ from plain magenta by more than the
    // visible threshold.
    EXPECT_GT (editortest::maxDifference (whole.getClippedImage (knobArea), editortest::blankImage (knobArea.getWidth(), knobArea.getHeight(), marker)),
               editortest::visibleDifference);
}

TEST_F (EditorFixture, TwoEditorsOpenAtOnceShareNoLookAndFeel)
{
    // Collects the look-and-feel of every child except the last one, the resizer.
    auto lookAndFeelsOf = [] (juce::Component& parent) {
        std::set<juce::LookAndFeel*> used;
        for (int i = 0; i < parent.getNumChildComponents() - 1; ++i)
            used.insert (&parent.getChildComponent (i)->getLookAndFeel());
        return used;
    };

    // Both editors are on the stack and attached to the same processor at the same time, unlike
    // the fixture's single editor.
    TarnwickEditor first (*processor);
    TarnwickEditor second (*processor);
    const auto usedByFirst = lookAndFeelsOf (first);

    // No look-and-feel may be shared, even though both editors have the same processor.
    for (auto* lookAndFeel : lookAndFeelsOf (second))
        EXPECT_EQ (usedByFirst.count (lookAndFeel), 0u);
}
