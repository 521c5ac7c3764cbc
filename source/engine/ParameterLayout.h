#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The one definition of the plug-in's 59 automatable parameters, in host order.
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

// Fixed ID tables for the editor's knob and switch loops, in band order.
inline constexpr const char* freqIdsA[] = { "a_b1_freq", "a_b2_freq", "a_b3_freq", "a_b4_freq", "a_b5_freq", "a_b6_freq" };
inline constexpr const char* gainIdsA[] = { "a_b2_gain", "a_b3_gain", "a_b4_gain", "a_b5_gain" };
inline constexpr const char* qIdsA[] = { "a_b2_q", "a_b3_q", "a_b4_q", "a_b5_q" };
inline constexpr const char* freqIdsB[] = { "b_b1_freq", "b_b2_freq", "b_b3_freq", "b_b4_freq", "b_b5_freq", "b_b6_freq" };
inline constexpr const char* gainIdsB[] = { "b_b2_gain", "b_b3_gain", "b_b4_gain", "b_b5_gain" };
inline constexpr const char* qIdsB[] = { "b_b2_q", "b_b3_q", "b_b4_q", "b_b5_q" };
inline constexpr const char* onIdsA[] = { "a_b1_on", "a_b2_on", "a_b3_on", "a_b4_on", "a_b5_on", "a_b6_on" };
inline constexpr const char* onIdsB[] = { "b_b1_on", "b_b2_on", "b_b3_on", "b_b4_on", "b_b5_on", "b_b6_on" };
