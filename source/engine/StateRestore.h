#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Reads bytes that AudioProcessor::copyXmlToBinary wrote back into the parameter tree: text that could
// derail the framework's XML parser is refused first, other plug-ins' state and anything unreadable is
// ignored, and the tree is cleaned up so that a save gives back what was restored.
void restoreState (juce::AudioProcessorValueTreeState& parameters, const void* data, int sizeInBytes);
