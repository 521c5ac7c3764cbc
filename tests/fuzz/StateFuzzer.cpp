#include "engine/StateTextCheck.h"
#include "engine/TarnwickProcessor.h"

#include <juce_events/juce_events.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

// Restores whatever bytes the fuzzer makes up, then checks what a host relies on: no parameter leaves
// its range or becomes non-finite, a save is never refused, and saving what was restored and restoring
// it again is stable.
namespace
{
struct Harness
{
    Harness()
    {
        processor.getStateInformation (baseline);
    }

    // The framework first: the processor's parameter tree runs a timer.
    juce::ScopedJuceInitialiser_GUI framework;
    TarnwickProcessor processor;
    juce::MemoryBlock baseline;
};

void require (bool condition, const char* what, const juce::String& detail = {})
{
    if (! condition)
    {
        std::fprintf (stderr, "%s %s\n", what, detail.toRawUTF8());
        std::abort();
    }
}

std::vector<float> checkedRawValues (TarnwickProcessor& processor)
{
    std::vector<float> values;

    for (auto* parameter : processor.getParameters())
    {
        auto& ranged = dynamic_cast<juce::RangedAudioParameter&> (*parameter);
        const auto raw = processor.apvts.getRawParameterValue (ranged.getParameterID())->load();
        const auto& range = ranged.getNormalisableRange();
        require (std::isfinite (raw) && range.start <= raw && raw <= range.end,
                 "parameter outside its range:",
                 ranged.getParameterID() + " = " + juce::String (raw));
        values.push_back (raw);
    }

    return values;
}

juce::MemoryBlock save (TarnwickProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}
} // namespace

// The entry points that the fuzzer and the sanitizer runtimes look up.
extern "C" const char* __asan_default_options();
extern "C" const char* __ubsan_default_options();
extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size);

// A string's buffer has a few bytes of slack behind its terminating zero, which AddressSanitizer does
// not guard. Filled with spaces instead of its usual 0xbe, the slack lets a parser that stepped over the
// zero read on until it leaves the buffer, where the overrun is reported.
extern "C" const char* __asan_default_options()
{
    return "malloc_fill_byte=32";
}

// Every report stops the run, but for the framework's own overflow that the suppression list names.
extern "C" const char* __ubsan_default_options()
{
    return "halt_on_error=1:print_stacktrace=1:suppressions=" TARNWICK_UBSAN_SUPPRESSIONS;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static Harness harness;
    auto& processor = harness.processor;

    // Each input starts from the same state, so that a finding reproduces on its own.
    processor.setStateInformation (harness.baseline.getData(), (int) harness.baseline.getSize());

    processor.setStateInformation (data, (int) size);
    const auto restored = checkedRawValues (processor);

    const auto first = save (processor);
    require (isStateTextSafeToParse (first.getData(), (int) first.getSize()), "a saved state would be refused");
    processor.setStateInformation (first.getData(), (int) first.getSize());
    require (checkedRawValues (processor) == restored, "restoring a save changed a parameter");
    require (save (processor) == first, "save, restore, save gave other bytes");

    return 0;
}
