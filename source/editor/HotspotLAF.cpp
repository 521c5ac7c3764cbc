#include "HotspotLAF.h"

HotspotLAF::~HotspotLAF() = default;

// The background picture shows the caption; the button itself draws nothing.
void HotspotLAF::drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) {}

void HotspotLAF::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}
