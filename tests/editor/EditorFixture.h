#pragma once

#include "TemporaryHome.h"
#include "editor/TarnwickEditor.h"
#include "engine/TarnwickProcessor.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace juce
{
// JUCE's own Linux plug-in wrappers pump the message queue through this; tests do the same.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace editortest
{
// Runs every message that is already waiting, e.g. the click that Button::triggerClick posts.
inline void pumpMessages()
{
    for (int i = 0; i < 1000 && juce::dispatchNextMessageOnSystemQueue (true); ++i)
    {
    }
}

// Names of the editor's children from the back to the front, which is the order the constructor adds them.
inline std::map<std::string, int> childIndexByName()
{
    std::map<std::string, int> indices;
    int next = 0;
    auto add = [&] (const std::string& name) { indices[name] = next++; };
    auto addArray = [&] (const std::string& name, int count) {
        for (int i = 0; i < count; ++i)
            add (name + "[" + std::to_string (i) + "]");
    };

    for (const char* knob : { "inKnobA", "outKnobA", "inKnobB", "outKnobB" })
        add (knob);

    for (const std::string channel : { "A", "B" })
    {
        addArray ("freqKnobs" + channel, 6);
        addArray ("gainKnobs" + channel, 4);
        addArray ("qKnobs" + channel, 4);
    }

    for (int band = 0; band < 6; ++band)
        for (const std::string channel : { "A", "B" })
            add ("bandOnButtons" + channel + "[" + std::to_string (band) + "]");

    for (const char* button : { "monoButton", "gainSyncButton", "deltaButton", "bypassButton", "meterInButton", "meterOutButton", "meterMsButton", "modeLinkButton", "modeDualButton", "modeMsButton", "oversamplingOffButton", "oversampling2xButton", "oversampling4xButton", "oversampling8xButton" })
        add (button);

    // Slope buttons by index: low cut A, high cut A, low cut B, high cut B.
    for (int k = 0; k < 4; ++k)
        for (const std::string channel : { "A", "B" })
            for (int offset : { 0, 4 })
                add ("slopeButtons" + channel + "[" + std::to_string (offset + k) + "]");

    for (const std::string channel : { "A", "B" })
        addArray ("typeButtons" + channel, 4);

    add ("docsHotspot");
    return indices;
}

// A fresh processor with HOME pointed at a temporary folder, and helpers to open and drive its editor.
class EditorFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (home.exists());

        juce::Logger::setCurrentLogger (&assertionRecorder);
        processor = std::make_unique<TarnwickProcessor>();
    }

    void TearDown() override
    {
        editor.reset();
        processor.reset();
        juce::Logger::setCurrentLogger (nullptr);

        // Only builds that log assertions (JUCE_LOG_ASSERTIONS) can record any.
        EXPECT_TRUE (assertionRecorder.failures.isEmpty()) << assertionRecorder.failures.joinIntoString ("\n");
    }

    // Opens an editor from the processor's remembered width; its own timer is stopped so that tests tick it.
    TarnwickEditor& openEditor()
    {
        editor.reset();
        editor = std::make_unique<TarnwickEditor> (*processor);
        editor->stopTimer();
        return *editor;
    }

    TarnwickEditor& openEditor (int rememberedWidth)
    {
        processor->editorWidth = rememberedWidth;
        return openEditor();
    }

    void tick (int count = 1)
    {
        for (int i = 0; i < count; ++i)
            editor->timerCallback();
    }

    juce::Component& child (const std::string& name) const
    {
        static const auto indices = childIndexByName();
        const auto found = indices.find (name);
        EXPECT_NE (found, indices.end()) << name;
        return *editor->getChildComponent (found->second);
    }

    juce::Slider& knob (const std::string& name) const { return dynamic_cast<juce::Slider&> (child (name)); }
    juce::ToggleButton& toggle (const std::string& name) const { return dynamic_cast<juce::ToggleButton&> (child (name)); }

    juce::RangedAudioParameter& parameter (const char* id) const { return *processor->apvts.getParameter (id); }
    float rawValue (const char* id) const { return processor->apvts.getRawParameterValue (id)->load(); }

    void setRaw (const char* id, float value) const
    {
        auto& p = parameter (id);
        p.setValueNotifyingHost (p.convertTo0to1 (value));
    }

    juce::File settingsFile() const { return home.settingsFile(); }

    juce::String storedWidth() const
    {
        const auto xml = juce::parseXML (settingsFile());

        if (xml == nullptr)
            return {};

        const auto* value = xml->getChildByAttribute ("name", "editorWidth");
        return value != nullptr ? value->getStringAttribute ("val") : juce::String();
    }

    struct AssertionRecorder : juce::Logger
    {
        void logMessage (const juce::String& message) override
        {
            if (message.startsWith ("JUCE Assertion failure"))
                failures.add (message);
        }

        juce::StringArray failures;
    };

    TemporaryHome home;
    AssertionRecorder assertionRecorder;
    std::unique_ptr<TarnwickProcessor> processor;
    std::unique_ptr<TarnwickEditor> editor;
};
} // namespace editortest
