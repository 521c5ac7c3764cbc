#pragma once

#include <juce_data_structures/juce_data_structures.h>

// The per-user settings file; it remembers the editor's width across instances and runs of the host.
class SettingsStore
{
public:
    SettingsStore();

    int getEditorWidth (int defaultWidth) const;

    // Saves at once when the value changed or an earlier save failed.
    void setEditorWidth (int width);

private:
    std::unique_ptr<juce::PropertiesFile> propertiesFile;

    JUCE_DECLARE_NON_COPYABLE (SettingsStore)
};
