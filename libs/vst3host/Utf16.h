#pragma once

#include <pluginterfaces/vst/vsttypes.h>

#include <string>

namespace vst3host
{
// VST3 passes text as UTF-16, null-terminated unless it fills its array; the host works in UTF-8.
std::string toUtf8 (const Steinberg::Vst::TChar* text, std::size_t maxLength = std::string::npos);

// Writes UTF-8 text into a String128, cut to fit and always terminated.
void toString128 (const std::string& text, Steinberg::Vst::String128 destination);
} // namespace vst3host
