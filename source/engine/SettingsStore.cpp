/*
 * Keeps one per-user JUCE properties file, opened in the constructor, which holds a single integer
 * under "editorWidth"; a read falls back to the caller's default when the key is absent.
 */
#include "SettingsStore.h"

namespace
{
constexpr const char* editorWidthKey = "editorWidth";

juce::PropertiesFile::Options settingsOptions()
{
    juce::PropertiesFile::Options options;
    // These names decide where the file lives, so changing them loses widths saved earlier.
    options.applicationName = "Tarnwick";
    options.filenameSuffix = "settings";
    options.folderName = "Ferrowyn";
    options.osxLibrarySubFolder = "Application Support";
    return options;
}
} // namespace

SettingsStore::SettingsStore()
    : propertiesFile (std::make_unique<juce::PropertiesFile> (settingsOptions()))
{
}

int SettingsStore::getEditorWidth (int defaultWidth) const
{
    return propertiesFile->getIntValue (editorWidthKey, defaultWidth);
}

void SettingsStore::setEditorWidth (int width)
{
    propertiesFile->setValue (editorWidthKey, width);
    propertiesFile->saveIfNeeded();
}
