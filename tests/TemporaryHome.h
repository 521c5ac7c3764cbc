#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>

// Points HOME at a fresh folder for as long as it lives, so the settings file never touches a real home.
class TemporaryHome
{
public:
    TemporaryHome()
    {
        if (const auto* home = std::getenv ("HOME"))
            previousHome = home;

        // ctest runs tests in parallel processes: a unique name keeps their homes apart.
        folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("tarnwick-home-" + juce::Uuid().toString());
        folder.createDirectory();
        setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~TemporaryHome()
    {
        folder.deleteRecursively();
        setenv ("HOME", previousHome.toRawUTF8(), 1);
    }

    bool exists() const { return folder.isDirectory(); }

    juce::File settingsFile() const { return folder.getChildFile ("Ferrowyn").getChildFile ("Tarnwick.settings"); }

private:
    juce::File folder;
    juce::String previousHome;

    JUCE_DECLARE_NON_COPYABLE (TemporaryHome)
};
