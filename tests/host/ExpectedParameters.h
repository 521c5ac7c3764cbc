#pragma once

#include <pluginterfaces/vst/vsttypes.h>

#include <string>
#include <vector>

// The 59 automatable parameters as a host must see them, in host order.
struct ExpectedParameter
{
    std::string id;
    std::string title;
    int stepCount;
    double normalisedDefault; // four decimals where the skewed ranges give no round number
    double plainDefault; // the real value the saved state carries
};

const std::vector<ExpectedParameter>& expectedParameters();

// The VST3 ID of a string ID: h = 31 h + c modulo 2^32 over its characters, bit 31 cleared.
Steinberg::Vst::ParamID vst3IdOf (const std::string& stringId);

// The framework's own host bypass, listed after the 59: the characters "byps" as a 32-bit number.
constexpr Steinberg::Vst::ParamID frameworkBypassId = 0x62797073;
