#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace editortest
{
// Collects every area of a component, or of its children, that is asked to repaint, as a window would.
class RepaintRecorder : public juce::CachedComponentImage
{
public:
    // The component owns the recorder from then on, and shows itself: hidden components ask for nothing.
    static RepaintRecorder& attachTo (juce::Component& component)
    {
        auto* recorder = new RepaintRecorder (component);
        component.setVisible (true);
        component.setCachedComponentImage (recorder);
        recorder->clear();
        return *recorder;
    }

    const juce::RectangleList<int>& area() const { return invalid; }
    void clear() { invalid.clear(); }

    void paint (juce::Graphics& g) override { component.paintEntireComponent (g, false); }
    bool invalidateAll() override
    {
        invalid = component.getLocalBounds();
        return true;
    }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        invalid.add (area);
        return true;
    }
    void releaseResources() override {}

private:
    explicit RepaintRecorder (juce::Component& componentToWatch) : component (componentToWatch) {}

    juce::Component& component;
    juce::RectangleList<int> invalid;
};
} // namespace editortest
