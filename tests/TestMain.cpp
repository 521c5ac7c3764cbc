#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// JUCE objects such as the parameter tree's timer need the framework initialised and a message manager.
int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
