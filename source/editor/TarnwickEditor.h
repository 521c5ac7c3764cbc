#pragma once

#include "DesignLayout.h"
#include "HotspotLAF.h"
#include "SpriteButtonLAF.h"
#include "SpriteKnobLAF.h"
#include "engine/TarnwickProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// The image-skinned editor: a 2000 x 900 design scaled to the window, sprite knobs and buttons bound to
// the parameters, two VU needles, and the Link mirror and gain sync while it is open.
class TarnwickEditor : public juce::AudioProcessorEditor,
                       public juce::Timer
{
public:
    explicit TarnwickEditor (TarnwickProcessor& processorToEdit);
    ~TarnwickEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;
    void childrenChanged() override;

    // Value texts of the knobs' pop-ups.
    static juce::String formatGain (double value);
    static juce::String formatFrequency (double value);
    static juce::String formatQ (double value);

private:
    // The sprite-button look-and-feels, in the order in which the constructor creates them.
    enum ButtonSprite
    {
        activeSprite,
        blankSprite,
        lowShelfSprite,
        highShelfSprite,
        bellSprite,
        slope6Sprite,
        slope12Sprite,
        slope18Sprite,
        slope24Sprite,
        monoSprite,
        gainSyncSprite,
        deltaSprite,
        bypassSprite,
        oversamplingOffSprite,
        oversampling2xSprite,
        oversampling4xSprite,
        oversampling8xSprite,
        numButtonSprites
    };

    // One choice button stands for one index of one choice parameter.
    struct ChoiceBinding
    {
        juce::ToggleButton& button;
        const char* parameterId;
        int index;
        ButtonSprite sprite;
    };

    // The per-band controls of one channel, so that both channels go through the same loops.
    struct ChannelControls
    {
        juce::Slider* freqKnobs;
        juce::Slider* gainKnobs;
        juce::Slider* qKnobs;
        juce::ToggleButton* slopeButtons;
        juce::ToggleButton* typeButtons;
        juce::ToggleButton* bandOnButtons;
    };

    // One pair of a channel's gains for gain sync.
    struct GainPair
    {
        juce::RangedAudioParameter* input;
        juce::RangedAudioParameter* output;
    };

    // Everything the tick and the Link button read or write, looked up once; null where the tree has no such ID.
    struct TickParameters
    {
        explicit TickParameters (juce::AudioProcessorValueTreeState& state);

        juce::RangedAudioParameter* mode;
        std::atomic<float>* modeValue;
        std::atomic<float>* gainSyncValue;
        GainPair gainsA;
        GainPair gainsB;
        std::array<std::pair<juce::RangedAudioParameter*, juce::RangedAudioParameter*>, 26> linked {};
    };

    // One choice parameter's value and the buttons that show its choices, with their indexes.
    struct ChoiceGroup
    {
        std::atomic<float>* value = nullptr;
        std::vector<std::pair<juce::ToggleButton*, int>> buttons;
    };

    // The steps of construction, in order.
    void setSizeRules();
    void setInitialSize();
    void loadImages();
    void createKnobLookAndFeels();
    void createButtonLookAndFeels();
    void setUpGainKnobs();
    void setUpBandKnobs();
    void setUpBandSwitches();
    void setUpGlobalSwitches();
    void setUpChoiceButtons();
    void setValueTexts();
    void setUpDocumentationHotspot();

    void setUpKnob (juce::Slider& knob, SpriteKnobLAF& knobLAF);
    SpriteButtonLAF* buttonLookAndFeel (ButtonSprite sprite) const;

    std::array<ChoiceBinding, 34> choiceBindings();
    std::array<ChannelControls, 2> channelControls();
    void forEachPlacedControl (const std::function<void (juce::Component&, juce::Rectangle<int>)>& visit);

    void setScaledBounds (juce::Component& component, int x, int y, int w, int h);
    int toWindow (int designValue) const;

    // Needle geometry in window pixels.
    juce::Point<float> needlePivot (design::Pivot designPivot) const;
    juce::Rectangle<int> uprightNeedle (juce::Point<float> pivot) const;
    juce::Rectangle<int> needleArea (juce::Point<float> pivot, float angleDegrees) const;

    void moveNeedles();
    void repaintMovedNeedle (juce::Point<float> pivot, float previousAngle, float angle);
    void drawNeedles (juce::Graphics& g) const;
    void drawNeedle (juce::Graphics& g, juce::Point<float> pivot, float angleDegrees) const;
    const juce::Image& currentFrame();

    void setupChoiceButton (juce::ToggleButton& button, SpriteButtonLAF* spriteLAF, juce::RangedAudioParameter* parameter, int index);
    void updateChoiceButtons();
    void selectLinkMode();
    void linkChannels();
    void syncOutputGain (const GainPair& gains);
    static void openDocumentation();

    TarnwickProcessor& processorRef;
    const TickParameters tickParameters;

    juce::TextButton docsHotspot;

    juce::Image backgroundImage;
    juce::Image needleImage;
    float needleAngleA = 0.0f;
    float needleAngleB = 0.0f;

    std::unique_ptr<SpriteKnobLAF> bigKnobLAF;
    std::unique_ptr<SpriteKnobLAF> smallKnobLAF;
    std::vector<std::unique_ptr<juce::LookAndFeel>> lookAndFeels;

    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;

    juce::Slider inKnobA, outKnobA, inKnobB, outKnobB;
    std::unique_ptr<SliderAttachment> inAttachmentA, outAttachmentA, inAttachmentB, outAttachmentB;

    juce::Slider freqKnobsA[6];
    juce::Slider gainKnobsA[4];
    juce::Slider qKnobsA[4];
    juce::Slider freqKnobsB[6];
    juce::Slider gainKnobsB[4];
    juce::Slider qKnobsB[4];
    std::vector<std::unique_ptr<SliderAttachment>> bandKnobAttachments;

    juce::ToggleButton bandOnButtonsA[6];
    juce::ToggleButton bandOnButtonsB[6];
    std::vector<std::unique_ptr<ButtonAttachment>> bandOnAttachments;

    juce::ToggleButton monoButton, gainSyncButton, deltaButton, bypassButton;
    std::unique_ptr<ButtonAttachment> monoAttachment, gainSyncAttachment, deltaAttachment, bypassAttachment;

    juce::ToggleButton meterInButton, meterOutButton, meterMsButton;
    juce::ToggleButton modeLinkButton, modeDualButton, modeMsButton;
    juce::ToggleButton oversamplingOffButton, oversampling2xButton, oversampling4xButton, oversampling8xButton;
    juce::ToggleButton slopeButtonsA[8];
    juce::ToggleButton slopeButtonsB[8];
    juce::ToggleButton typeButtonsA[4];
    juce::ToggleButton typeButtonsB[4];

    // Design-space factor: the window width over 2000, set by every layout.
    float scale = 0.5f;

    // The background stretched to the window once per size, and the editor's own painting (background and
    // needles) drawn into an image with the window's origin, so that any part of it can be copied to the
    // screen exactly as a paint of the whole window would draw it.
    juce::Image scaledBackground;
    juce::Image frame;
    float frameAngleA = 0.0f;
    float frameAngleB = 0.0f;

    // The choice parameters in the order the tick refreshes their buttons.
    std::array<ChoiceGroup, 11> choiceGroups;

    // The tick after a layout repaints the whole editor, as a window system may drop a repaint while it resizes.
    bool repaintAllAtNextTick = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TarnwickEditor)
};
