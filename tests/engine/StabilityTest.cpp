/*
 * Stress tests for the processor's filters at nine sample rates. Each run plays half a second of
 * noise, then three seconds of silence, then one last silent block. The noisy part must stay
 * finite and bounded, and the last block must have decayed below 1e-6. Fixed extreme settings and
 * randomly jumping band parameters run in both modes 1 and 2. A last test checks that the steepest
 * low cut at 20 Hz and 384 kHz still removes a 5 Hz tone, and stays bounded while its frequency
 * moves from block to block.
 */
#include "engine/EngineTestSupport.h"
#include "engine/TarnwickProcessor.h"

#include <gtest/gtest.h>

namespace
{
// Ranges from 8 kHz, where settings of 20 kHz lie far above the 4 kHz Nyquist frequency, to 384
// kHz, where 20 Hz is a tiny fraction of the rate.
constexpr double sampleRates[] = { 8000.0, 11025.0, 22050.0, 32000.0, 44100.0, 48000.0, 96000.0, 192000.0, 384000.0 };
// Used both for prepareToPlay and for every block played, so the processor never gets a block
// larger than it was prepared for.
constexpr int blockSize = 512;

struct Playback
{
    float peak = 0.0f;
    bool finite = true;
};

// Plays noise, then silence; reports the peak and finiteness of the noise part and the peak of the
// last block of the silence.
struct RingOut
{
    Playback withNoise;
    float lastPeak = 0.0f;
};

// The hook runs before each block's noise is made, so its parameter changes apply to that block.
// finite only ever goes from true to false: one non-finite block marks the whole run. peak is the
// largest magnitude over both channels and all blocks.
Playback play (TarnwickProcessor& processor, juce::Random& random, int numBlocks, float amplitude, const std::function<void()>& beforeEachBlock = {})
{
    Playback result;
    juce::MidiBuffer midi;

    for (int block = 0; block < numBlocks; ++block)
    {
        if (beforeEachBlock)
            beforeEachBlock();

        auto buffer = engine_test::noiseBuffer (random, 2, blockSize, amplitude);
        processor.processBlock (buffer, midi);
        result.finite = result.finite && engine_test::allFinite (buffer);
        result.peak = juce::jmax (result.peak, buffer.getMagnitude (0, blockSize));
    }

    return result;
}

int blocksFor (double seconds, double sampleRate)
{
    // Rounds up so that at least the requested time is played. For example, at 44100 Hz half a
    // second is 22050 / 512 = 43.07, so 44 blocks.
    return (int) std::ceil (seconds * sampleRate / blockSize);
}

RingOut playThenRingOut (TarnwickProcessor& processor, double sampleRate, const std::function<void()>& beforeEachBlock = {})
{
    // A fixed seed makes every call play the same noise, so a failure can be repeated.
    juce::Random random (40);
    RingOut result;
    result.withNoise = play (processor, random, blocksFor (0.5, sampleRate), 0.5f, beforeEachBlock);
    // Played without the hook, so the ring-out keeps the last parameter set.
    play (processor, random, blocksFor (3.0, sampleRate), 0.0f);

    const auto last = play (processor, random, 1, 0.0f);
    // Mapping a non-finite last block to infinity makes the < 1e-6 check fail, whatever peak was
    // measured for it.
    result.lastPeak = last.finite ? last.peak : std::numeric_limits<float>::infinity();
    return result;
}

// bandValues holds ID suffixes; the test applies each one under both the "a_" and "b_" prefixes.
struct Setting
{
    const char* name;
    std::vector<std::pair<const char*, float>> bandValues;
};

// Each row pushes bands to the ends of their ranges: lowest and highest frequencies, gains of ±12
// dB, Q of 10 or 0.1, and slope indexes from 0 to 3. Setting b2_type or b5_type to 1 gives the
// bell that the row's name describes in place of a shelf.
const Setting settings[] = {
    { "high cut and high shelf at the top", { { "b6_freq", 20000.0f }, { "b6_slope", 3.0f }, { "b5_freq", 16000.0f }, { "b5_gain", 12.0f }, { "b5_q", 10.0f } } },
    { "high cut 6 dB and high bell at the top", { { "b6_freq", 20000.0f }, { "b6_slope", 0.0f }, { "b5_freq", 16000.0f }, { "b5_type", 1.0f }, { "b5_gain", -12.0f }, { "b5_q", 0.1f } } },
    { "low cut and low shelf at the bottom", { { "b1_freq", 20.0f }, { "b1_slope", 3.0f }, { "b2_freq", 40.0f }, { "b2_gain", 12.0f }, { "b2_q", 10.0f } } },
    { "low cut 18 dB and low bell at the bottom", { { "b1_freq", 20.0f }, { "b1_slope", 2.0f }, { "b2_freq", 40.0f }, { "b2_type", 1.0f }, { "b2_gain", -12.0f }, { "b2_q", 0.1f } } },
    { "every band at its top, +12 dB, Q 10", { { "b1_freq", 400.0f }, { "b1_slope", 3.0f }, { "b2_freq", 600.0f }, { "b2_type", 1.0f }, { "b2_gain", 12.0f }, { "b2_q", 10.0f }, { "b3_freq", 2000.0f }, { "b3_gain", 12.0f }, { "b3_q", 10.0f }, { "b4_freq", 10000.0f }, { "b4_gain", 12.0f }, { "b4_q", 10.0f }, { "b5_freq", 16000.0f }, { "b5_gain", 12.0f }, { "b5_q", 10.0f }, { "b6_freq", 20000.0f }, { "b6_slope", 3.0f } } },
    { "every band at its bottom, -12 dB, Q 0.1", { { "b1_freq", 20.0f }, { "b1_slope", 3.0f }, { "b2_freq", 40.0f }, { "b2_gain", -12.0f }, { "b2_q", 0.1f }, { "b3_freq", 200.0f }, { "b3_gain", -12.0f }, { "b3_q", 0.1f }, { "b4_freq", 1000.0f }, { "b4_gain", -12.0f }, { "b4_q", 0.1f }, { "b5_freq", 2000.0f }, { "b5_gain", -12.0f }, { "b5_q", 0.1f }, { "b6_freq", 8000.0f }, { "b6_slope", 3.0f } } },
    { "every band at its bottom, +12 dB, Q 10", { { "b1_freq", 20.0f }, { "b1_slope", 1.0f }, { "b2_freq", 40.0f }, { "b2_gain", 12.0f }, { "b2_q", 10.0f }, { "b3_freq", 200.0f }, { "b3_gain", 12.0f }, { "b3_q", 10.0f }, { "b4_freq", 1000.0f }, { "b4_gain", 12.0f }, { "b4_q", 10.0f }, { "b5_freq", 2000.0f }, { "b5_type", 1.0f }, { "b5_gain", 12.0f }, { "b5_q", 10.0f }, { "b6_freq", 8000.0f }, { "b6_slope", 2.0f } } },
};
} // namespace

TEST (Stability, ExtremeSettingsStayFiniteAndRingOutAtEveryRate)
{
    for (double sampleRate : sampleRates)
    {
        for (const auto& setting : settings)
        {
            // Modes 1 and 2 are the layouts the failure message calls Dual and MS.
            for (int mode : { 1, 2 })
            {
                TarnwickProcessor processor;
                processor.prepareToPlay (sampleRate, blockSize);
                engine_test::setParameter (processor.apvts, "mode", (float) mode);

                for (auto prefix : { "a_", "b_" })
                    for (const auto& [suffix, value] : setting.bandValues)
                        engine_test::setParameter (processor.apvts, juce::String (prefix) + suffix, value);

                const auto result = playThenRingOut (processor, sampleRate);
                const auto where = juce::String (sampleRate) + " Hz, " + setting.name + (mode == 2 ? ", MS" : ", Dual");

                EXPECT_TRUE (result.withNoise.finite) << where;
                // A bound of 1e3 is 66 dB above the 0.5 noise amplitude. It leaves room for
                // stacked +12 dB boosts and catches only a filter that runs away.
                EXPECT_LT (result.withNoise.peak, 1.0e3f) << where;
                EXPECT_LT (result.lastPeak, 1.0e-6f) << where;
            }
        }
    }
}

// Every band parameter jumps anywhere in its range from block to block.
TEST (Stability, RandomBandParametersStayFiniteAndRingOutAtEveryRate)
{
    for (double sampleRate : sampleRates)
    {
        TarnwickProcessor processor;
        processor.prepareToPlay (sampleRate, blockSize);

        juce::Array<juce::AudioProcessorParameter*> bandParameters;
        // Only IDs that contain "_b" are kept, which selects the per-band a_bN_ and b_bN_
        // parameters and leaves gains, mode, bypass and the rest fixed.
        for (auto* parameter : processor.getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter); ranged->getParameterID().contains ("_b"))
                bandParameters.add (parameter);

        juce::Random random (41);
        // Before every noisy block the mode and each band parameter jump to a new random
        // normalised value, so coefficients change while the filters hold state.
        const auto result = playThenRingOut (processor, sampleRate, [&] {
            engine_test::setParameter (processor.apvts, "mode", (float) (1 + random.nextInt (2)));
            for (auto* parameter : bandParameters)
                parameter->setValueNotifyingHost (random.nextFloat());
        });

        EXPECT_TRUE (result.withNoise.finite) << sampleRate << " Hz";
        // This bound is looser than the fixed settings' 1e3 because the settings change from one
        // block to the next.
        EXPECT_LT (result.withNoise.peak, 1.0e5f) << sampleRate << " Hz";
        EXPECT_LT (result.lastPeak, 1.0e-6f) << sampleRate << " Hz";
    }
}

// At the highest rate the steepest low cut at its lowest frequency needs its double-precision
// design; moving the frequency across that boundary while playing stays smooth.
TEST (Stability, LowestCutAtTheHighestRateStillCuts)
{
    const double sampleRate = 384000.0;
    TarnwickProcessor processor;
    processor.prepareToPlay (sampleRate, blockSize);
    engine_test::setParameter (processor.apvts, "a_b1_slope", 3.0f);
    engine_test::setParameter (processor.apvts, "a_b1_freq", 20.0f);

    // With bands 2 to 6 off, only band 1 of the a_ set shapes the measured channel.
    for (int band = 2; band <= 6; ++band)
        engine_test::setParameter (processor.apvts, "a_b" + juce::String (band) + "_on", 0.0f);

    // A 5 Hz tone lies two octaves below the cut: 24 dB per octave take it down by about 48 dB.
    juce::MidiBuffer midi;
    float peak = 0.0f;

    // At 384 kHz this is 1500 blocks. Only blocks after number 750 count, so the filter's start-up
    // transient is left out of the peak.
    for (int block = 0; block < blocksFor (2.0, sampleRate); ++block)
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        for (int i = 0; i < blockSize; ++i)
        {
            // The time comes from the absolute sample index, in double precision, so the sine's
            // phase carries on from block to block without a jump.
            const auto t = (double) (block * blockSize + i) / sampleRate;
            const auto x = 0.5f * (float) std::sin (juce::MathConstants<double>::twoPi * 5.0 * t);
            buffer.setSample (0, i, x);
            buffer.setSample (1, i, x);
        }

        processor.processBlock (buffer, midi);

        if (block > blocksFor (1.0, sampleRate))
            peak = juce::jmax (peak, buffer.getMagnitude (0, 0, blockSize));
    }

    // The limit is 0.005, 40 dB under the tone's 0.5, which leaves 8 dB of margin below the ideal
    // 48 dB.
    EXPECT_LT (peak, 0.5f * juce::Decibels::decibelsToGain (-40.0f));

    juce::Random random (42);
    // 20 + nextInt (6) gives 20 to 25 Hz, so every noisy block may move the cut across its lowest
    // setting. A peak below 2.0, four times the input amplitude, allows overshoot but not a
    // blow-up.
    const auto result = playThenRingOut (processor, sampleRate, [&] { engine_test::setParameter (processor.apvts, "a_b1_freq", 20.0f + (float) random.nextInt (6)); });

    EXPECT_TRUE (result.withNoise.finite);
    EXPECT_LT (result.withNoise.peak, 2.0f);
    EXPECT_LT (result.lastPeak, 1.0e-6f);
}
