/*
 * Checks the engine's audio and meter output through its public processBlock. A small rig prepares
 * one processor, sets parameters through its parameter tree and runs one buffer at a time. The
 * cases cover the saturation curve and which channel each mode lets a parameter reach. They also
 * cover how raw parameter values are read, empty, one-channel and wider buffers, meter ballistics
 * under bypass and mono, recovery from non-finite samples, and re-preparing at another rate. A
 * long randomized run compares the engine with the reference chain, which reads the same parameter
 * tree.
 */
#include "engine/EngineTestSupport.h"
#include "engine/ReferenceChain.h"
#include "engine/TarnwickProcessor.h"

#include <gtest/gtest.h>

namespace
{
using engine_test::noiseBuffer;
using engine_test::sameBits;

// Owns one processor, prepared on construction, so each case starts from a freshly prepared
// instance unless it reuses a rig on purpose.
struct Rig
{
    explicit Rig (double sampleRate = 44100.0, int maximumBlockSize = 512)
    {
        processor.prepareToPlay (sampleRate, maximumBlockSize);
    }

    // Goes through the parameter object, so the value is one a host could set. setRaw instead
    // writes the stored raw value directly and can reach values the parameter object never
    // produces, such as exactly 0.5 for a switch.
    void set (const juce::String& id, float value) { engine_test::setParameter (processor.apvts, id, value); }

    void setRaw (const juce::String& id, float value) { processor.apvts.getRawParameterValue (id)->store (value); }

    // Turns off all twelve bands, six per channel prefix, so the output depends only on gains,
    // saturation and the mode's matrixing.
    void switchAllBandsOff()
    {
        for (auto prefix : { "a", "b" })
            for (int band = 1; band <= 6; ++band)
                set (juce::String (prefix) + "_b" + juce::String (band) + "_on", 0.0f);
    }

    // Takes the buffer by value and returns the processed copy, so a caller can feed the same
    // input to two rigs.
    juce::AudioBuffer<float> process (juce::AudioBuffer<float> buffer)
    {
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
        return buffer;
    }

    TarnwickProcessor processor;
};

// Two channels, each holding one constant value; sixteen samples unless asked otherwise.
juce::AudioBuffer<float> constantBuffer (float left, float right, int numSamples = 16)
{
    juce::AudioBuffer<float> buffer (2, numSamples);
    juce::FloatVectorOperations::fill (buffer.getWritePointer (0), left, numSamples);
    juce::FloatVectorOperations::fill (buffer.getWritePointer (1), right, numSamples);
    return buffer;
}

// Same expression as the reference chain's meter coefficient, a one-pole smoothing with a 0.3 s
// time constant. At 44100 Hz it is 1 - exp(-1/13230), about 7.56e-5.
float meterCoefficientAt (double sampleRate)
{
    return 1.0f - expf (-1.0f / ((float) sampleRate * 0.3f));
}
} // namespace

//==============================================================================
TEST (Processing, SaturationWithAndWithoutDelta)
{
    struct Case
    {
        float input, saturated, deltaOutput;
    };

    // Expected values follow x - 0.03·x²·f, with f = 1 for positive x and -0.5 otherwise, and
    // delta subtracts the input. 0.5 gives 0.5 - 0.0075 = 0.4925 and a delta of -0.0075. -1 gives
    // -1 + 0.015 = -0.985. Zero stays zero either way.
    const Case cases[] = {
        { 0.5f, 0.4925f, -0.0075f },
        { -0.5f, -0.49625f, 0.00375f },
        { 1.0f, 0.97f, -0.03f },
        { -1.0f, -0.985f, 0.015f },
        { 0.0f, 0.0f, 0.0f },
    };

    for (const auto& c : cases)
    {
        for (bool delta : { false, true })
        {
            // A new rig for each input and delta setting, so no filter or meter state carries
            // over.
            Rig rig;
            rig.switchAllBandsOff();
            rig.set ("delta", delta ? 1.0f : 0.0f);
            const auto output = rig.process (constantBuffer (c.input, c.input));
            const auto expected = delta ? c.deltaOutput : c.saturated;

            for (int channel = 0; channel < 2; ++channel)
                EXPECT_NEAR (output.getSample (channel, 7), expected, 1.0e-6f) << c.input << (delta ? " with delta" : "");
        }
    }
}

TEST (Processing, MidSideSaturatesMidAndSide)
{
    Rig rig;
    rig.switchAllBandsOff();
    rig.set ("mode", 2.0f);
    // Left 1 and right 0 encode to mid = side = 0.70710677. Each saturates to 0.70710677 - 0.015 =
    // 0.69210677. Decoding gives 1.38421354 · 0.70710677 ≈ 0.978787 on the left and an exact
    // difference of zero on the right.
    const auto output = rig.process (constantBuffer (1.0f, 0.0f));

    EXPECT_NEAR (output.getSample (0, 3), 0.978787f, 1.0e-6f);
    EXPECT_EQ (output.getSample (1, 3), 0.0f);
}

// What each mode lets a parameter act on. Inputs: ordinary stereo, pure mid (L = R) or pure side (L = -R).
TEST (Processing, ModesDecideWhichParametersActOnWhichChannel)
{
    enum Input
    {
        stereo,
        midOnly,
        sideOnly
    };

    struct Case
    {
        const char* name;
        int mode;
        Input input;
        const char* id;
        float value;
        bool changesLeft, changesRight;
    };

    // Each case changes one parameter on top of a baseline in the same mode and records which
    // output channels must differ in any bit. In link mode the right channel takes A's band
    // settings but keeps B's own input and output gain. In mid/side mode A's bands act on mid and
    // B's on side; since both are decoded onto both channels, a change that reaches one reaches
    // both.
    const Case cases[] = {
        { "Link ignores channel B's bands", 0, stereo, "b_b3_gain", 9.0f, false, false },
        { "Link ignores channel B's band switches", 0, stereo, "b_b1_on", 0.0f, false, false },
        { "Link ignores channel B's cut slope", 0, stereo, "b_b6_slope", 3.0f, false, false },
        { "Link applies channel A's bands to both", 0, stereo, "a_b3_gain", 9.0f, true, true },
        { "Link keeps channel B's input gain", 0, stereo, "b_in", 6.0f, false, true },
        { "Link keeps channel B's output gain", 0, stereo, "b_out", -6.0f, false, true },
        { "Dual: channel B's bands act on the right", 1, stereo, "b_b3_gain", 9.0f, false, true },
        { "Dual: channel A's bands act on the left", 1, stereo, "a_b2_gain", 6.0f, true, false },
        { "Dual: channel A's input gain", 1, stereo, "a_in", -3.0f, true, false },
        { "MS: channel B's bands leave pure mid alone", 2, midOnly, "b_b3_gain", 9.0f, false, false },
        { "MS: channel A's bands act on mid", 2, midOnly, "a_b3_gain", 9.0f, true, true },
        { "MS: channel A's bands leave pure side alone", 2, sideOnly, "a_b4_gain", 9.0f, false, false },
        { "MS: channel B's bands act on side", 2, sideOnly, "b_b4_gain", 9.0f, true, true },
    };

    for (const auto& c : cases)
    {
        // The same seed in every case, so baseline and changed rigs see identical noise.
        juce::Random random (20);
        auto input = noiseBuffer (random, 2, 512, 0.5f);

        // Right becomes a copy of left for pure mid, or its negation for pure side. The other
        // component is then exactly zero, and bands acting on it have nothing to change.
        if (c.input != stereo)
            for (int i = 0; i < input.getNumSamples(); ++i)
                input.setSample (1, i, (c.input == midOnly ? 1.0f : -1.0f) * input.getSample (0, i));

        Rig baseline, changed;
        baseline.set ("mode", (float) c.mode);
        changed.set ("mode", (float) c.mode);
        changed.set (c.id, c.value);

        const auto expected = baseline.process (input);
        const auto output = changed.process (input);

        for (int channel = 0; channel < 2; ++channel)
        {
            // Compared bit for bit, so any difference at all counts as a change.
            const bool same = std::memcmp (expected.getReadPointer (channel), output.getReadPointer (channel), sizeof (float) * (size_t) input.getNumSamples()) == 0;
            EXPECT_EQ (! same, channel == 0 ? c.changesLeft : c.changesRight) << c.name << ", channel " << channel;
        }
    }
}

// Through the parameter objects a switch's raw value is only ever 0 or 1; the threshold itself is
// reached by writing the raw value directly.
TEST (Processing, RawValuesAreReadAsSwitchesAndChoiceIndices)
{
    struct Case
    {
        const char* id;
        float raw;
        float actsLike;
    };

    // The smallest float above 0.5. A switch reads as on only above 0.5, so 0.5 itself must act
    // like off and this value like on.
    const auto justAboveHalf = std::nextafter (0.5f, 1.0f);
    // Choice parameters are read by truncating the raw value to an index: 2.7 acts as 2, 0.99 as 0
    // and 3.5 as 3.
    const Case cases[] = {
        { "mono", 0.5f, 0.0f },
        { "mono", justAboveHalf, 1.0f },
        { "delta", 0.5f, 0.0f },
        { "delta", justAboveHalf, 1.0f },
        { "bypass", 0.5f, 0.0f },
        { "bypass", justAboveHalf, 1.0f },
        { "a_b3_on", 0.5f, 0.0f },
        { "a_b3_on", justAboveHalf, 1.0f },
        { "mode", 0.99f, 0.0f },
        { "mode", 2.7f, 2.0f },
        { "meter_src", 1.9f, 1.0f },
        { "a_b1_slope", 3.5f, 3.0f },
        { "a_b2_type", 0.8f, 0.0f },
    };

    for (const auto& c : cases)
    {
        juce::Random random (21);
        const auto input = noiseBuffer (random, 2, 256, 0.5f);

        // Both rigs get the same audible band settings, so a misread switch, slope or type would
        // change the output. raw gets the edge value, plain the value it should act like.
        Rig raw, plain;
        for (auto* rig : { &raw, &plain })
        {
            rig->set ("a_b3_gain", 6.0f);
            rig->set ("a_b2_gain", 6.0f);
            rig->set ("a_b1_freq", 300.0f);
        }

        raw.setRaw (c.id, c.raw);
        plain.setRaw (c.id, c.actsLike);

        EXPECT_TRUE (sameBits (raw.process (input), plain.process (input))) << c.id << " at " << c.raw;
        // The meter level is compared too, since a misread meter_src shows only in the meters.
        EXPECT_TRUE (sameBits (raw.processor.meterLevelA.load(), plain.processor.meterLevelA.load())) << c.id << " at " << c.raw;
    }
}

TEST (Processing, EmptyBlockPublishesTheLevelsAgain)
{
    for (int meterSource : { 0, 1, 2 })
    {
        for (bool bypass : { false, true })
        {
            Rig rig;
            rig.set ("meter_src", (float) meterSource);
            juce::Random random (22);
            rig.process (noiseBuffer (random, 2, 300, 0.8f));
            const auto levelA = rig.processor.meterLevelA.load();
            const auto levelB = rig.processor.meterLevelB.load();
            ASSERT_GT (levelA, 0.0f);

            rig.set ("bypass", bypass ? 1.0f : 0.0f);
            // Levels are poisoned so that the empty block has to write them back. Whatever the
            // meter source and bypass, the unchanged accumulators must be published again; in the
            // reference chain the bypass decay over zero samples is a factor of 1.
            rig.processor.meterLevelA = -1.0f;
            rig.processor.meterLevelB = -1.0f;
            rig.process (juce::AudioBuffer<float> (2, 0));

            EXPECT_EQ (rig.processor.meterLevelA.load(), levelA) << "meter source " << meterSource << (bypass ? ", bypassed" : "");
            EXPECT_EQ (rig.processor.meterLevelB.load(), levelB) << "meter source " << meterSource << (bypass ? ", bypassed" : "");
        }
    }
}

TEST (Processing, BufferWithOneChannelIsLeftAlone)
{
    Rig rig;
    // Levels are set by hand: a buffer with fewer than two channels returns before any processing,
    // so neither the audio nor the meters may change.
    rig.processor.meterLevelA = 0.25f;
    rig.processor.meterLevelB = 0.5f;

    juce::Random random (23);
    const auto input = noiseBuffer (random, 1, 256, 0.9f);

    EXPECT_TRUE (sameBits (rig.process (input), input));
    EXPECT_EQ (rig.processor.meterLevelA.load(), 0.25f);
    EXPECT_EQ (rig.processor.meterLevelB.load(), 0.5f);
}

TEST (Processing, ChannelsBeyondTheSecondPassUntouched)
{
    juce::Random random (24);
    const auto input = noiseBuffer (random, 4, 256, 0.9f);
    juce::AudioBuffer<float> firstTwo (2, 256);
    for (int channel = 0; channel < 2; ++channel)
        firstTwo.copyFrom (channel, 0, input, channel, 0, 256);

    // One rig sees four channels, the other only the first two. The first two outputs must match
    // bit for bit, and channels 2 and 3 must come back exactly as they went in.
    Rig four, two;
    const auto output = four.process (input);
    const auto expected = two.process (firstTwo);

    for (int channel = 0; channel < 4; ++channel)
    {
        const auto& source = channel < 2 ? expected : input;
        EXPECT_EQ (std::memcmp (output.getReadPointer (channel), source.getReadPointer (channel), 256 * sizeof (float)), 0) << "channel " << channel;
    }
}

TEST (Processing, LevelsStayZeroBeforePreparing)
{
    TarnwickProcessor processor;
    juce::Random random (25);
    juce::MidiBuffer midi;

    // Without prepareToPlay the levels stay at zero for every meter source.
    for (int meterSource : { 0, 1, 2 })
    {
        engine_test::setParameter (processor.apvts, "meter_src", (float) meterSource);
        auto buffer = noiseBuffer (random, 2, 512, 1.0f);
        processor.processBlock (buffer, midi);
        EXPECT_EQ (processor.meterLevelA.load(), 0.0f);
        EXPECT_EQ (processor.meterLevelB.load(), 0.0f);
    }
}

TEST (Processing, BypassPassesAudioAndLetsTheMetersFallAsForSilence)
{
    const double sampleRate = 44100.0;
    const auto c = meterCoefficientAt (sampleRate);

    Rig rig (sampleRate);
    juce::Random random (26);
    // One block of noise first, so the accumulators have something to lose.
    rig.process (noiseBuffer (random, 2, 512, 0.8f));
    const auto levelA = rig.processor.meterLevelA.load();
    const auto levelB = rig.processor.meterLevelB.load();

    rig.set ("bypass", 1.0f);
    const auto input = noiseBuffer (random, 2, 4410, 0.8f);
    // Bypass returns the audio unchanged bit for bit.
    EXPECT_TRUE (sameBits (rig.process (input), input));

    // A level is the root of its accumulator: it falls by the square root of the decay.
    const auto fall = std::sqrt (std::pow ((double) (1.0f - c), 4410.0));
    // 4410 samples at 44100 Hz are 0.1 s. The accumulator falls by (1 - c)^4410 ≈ exp(-1/3), and
    // the level by its root, about 0.846.
    EXPECT_NEAR (rig.processor.meterLevelA.load(), levelA * fall, levelA * 1.0e-5);
    EXPECT_NEAR (rig.processor.meterLevelB.load(), levelB * fall, levelB * 1.0e-5);
}

TEST (Processing, MeterCoefficientFollowsTheSampleRate)
{
    struct Case
    {
        double sampleRate;
        double coefficient;
    };

    // From c = 1 - exp(-1/(rate·0.3)): 44100 Hz gives about 1/13230 and 48000 Hz about 1/14400.
    for (const auto& c : { Case { 44100.0, 7.5579e-05 }, Case { 48000.0, 6.9439e-05 } })
    {
        Rig rig (c.sampleRate);
        rig.set ("meter_src", 0.0f);
        // One sample of +1 on the left and -1 on the right. Squaring removes the sign, so both
        // accumulators hold c.
        rig.process (constantBuffer (1.0f, -1.0f, 1));

        // From silence one sample of 1 leaves c in the accumulator.
        const auto levelA = (double) rig.processor.meterLevelA.load();
        const auto levelB = (double) rig.processor.meterLevelB.load();
        // The squares are compared so the root taken when publishing drops out.
        EXPECT_NEAR (levelA * levelA, c.coefficient, c.coefficient * 1.0e-4) << c.sampleRate;
        EXPECT_NEAR (levelB * levelB, c.coefficient, c.coefficient * 1.0e-4) << c.sampleRate;
    }
}

TEST (Processing, MeteringMidAndSideOfAMonoSumLetsTheSideFall)
{
    const auto c = meterCoefficientAt (44100.0);

    Rig rig;
    // Meter source 2 measures the output's mid on meter A and its side on meter B.
    rig.set ("meter_src", 2.0f);
    juce::Random random (27);
    rig.process (noiseBuffer (random, 2, 2048, 0.8f));
    const auto sideLevel = rig.processor.meterLevelB.load();
    ASSERT_GT (sideLevel, 0.0f);

    // Mono makes both channels equal, so the side reaching meter B is exactly zero. Its
    // accumulator then only decays by (1 - c) per sample, 2048 times, while the mid meter keeps
    // reading signal.
    rig.set ("mono", 1.0f);
    rig.process (noiseBuffer (random, 2, 2048, 0.8f));

    // Sample by sample in single precision: rounding adds up over the block.
    const auto fall = std::sqrt (std::pow ((double) (1.0f - c), 2048.0));
    EXPECT_NEAR (rig.processor.meterLevelB.load(), sideLevel * fall, sideLevel * 5.0e-5);
    EXPECT_GT (rig.processor.meterLevelA.load(), 0.1f);
}

// One non-finite sample may spoil its own block, never the next: the first finite block afterwards
// comes out as from a freshly prepared processor.
TEST (Processing, RecoversInOneBlockFromNonFiniteInput)
{
    const float values[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity() };

    for (auto value : values)
    {
        for (int mode : { 0, 1, 2 })
        {
            // First, middle and last sample of the 256-sample block.
            for (int position : { 0, 100, 255 })
            {
                for (bool delta : { false, true })
                {
                    // fresh never sees the two earlier blocks. Matching it means filter and meter
                    // state end up as after preparing, not just cleared of the bad value.
                    Rig rig, fresh;
                    for (auto* r : { &rig, &fresh })
                    {
                        r->set ("mode", (float) mode);
                        r->set ("delta", delta ? 1.0f : 0.0f);
                        // Cuts at two slopes and a boosted band, so filter state carries from
                        // block to block and any leftover would show.
                        r->set ("a_b1_slope", 3.0f);
                        r->set ("b_b6_slope", 2.0f);
                        r->set ("a_b3_gain", 8.0f);
                    }

                    juce::Random random (28);
                    rig.process (noiseBuffer (random, 2, 256, 0.5f));
                    auto spoiled = noiseBuffer (random, 2, 256, 0.5f);
                    spoiled.setSample (0, position, value);
                    spoiled.setSample (1, position, value);
                    rig.process (spoiled);

                    const auto next = noiseBuffer (random, 2, 256, 0.5f);
                    const auto output = rig.process (next);
                    const auto expected = fresh.process (next);

                    EXPECT_TRUE (sameBits (output, expected)) << value << ", mode " << mode << ", sample " << position << (delta ? ", delta" : "");
                    // The meter levels must equal fresh ones too, so the meter accumulators
                    // restart as well.
                    EXPECT_EQ (rig.processor.meterLevelA.load(), fresh.processor.meterLevelA.load());
                    EXPECT_EQ (rig.processor.meterLevelB.load(), fresh.processor.meterLevelB.load());
                }
            }
        }
    }
}

TEST (Processing, NonFiniteInputOnOneChannelLeavesTheOtherChannelsFilters)
{
    Rig rig, clean;
    for (auto* r : { &rig, &clean })
        r->set ("b_b2_gain", 10.0f);

    juce::Random random (29);
    const auto warmUp = noiseBuffer (random, 2, 256, 0.5f);
    rig.process (warmUp);
    clean.process (warmUp);

    auto spoiled = noiseBuffer (random, 2, 256, 0.5f);
    auto unspoiled = spoiled;
    // NaN on the left channel only. The right channel, boosted 10 dB in B's band 2, must keep its
    // filter history and match the clean rig bit for bit. The left must differ from the clean rig,
    // which never lost its state, yet stay finite.
    spoiled.setSample (0, 17, std::numeric_limits<float>::quiet_NaN());
    rig.process (spoiled);
    clean.process (unspoiled);

    const auto next = noiseBuffer (random, 2, 256, 0.5f);
    const auto output = rig.process (next);
    const auto expected = clean.process (next);

    EXPECT_TRUE (engine_test::allFinite (output));
    EXPECT_EQ (std::memcmp (output.getReadPointer (1), expected.getReadPointer (1), 256 * sizeof (float)), 0);
    EXPECT_NE (std::memcmp (output.getReadPointer (0), expected.getReadPointer (0), 256 * sizeof (float)), 0);
}

// A host that changes its project's rate prepares the live instance again without touching a parameter:
// from then on it has to sound exactly like an instance that only ever knew the new rate.
TEST (Processing, PreparingAtAnotherRateSoundsLikeAFreshInstance)
{
    struct Case
    {
        double firstRate, secondRate;
    };

    // Both directions: down from 96 kHz and up to it.
    const Case cases[] = { { 96000.0, 44100.0 }, { 44100.0, 96000.0 } };

    for (const auto& c : cases)
    {
        for (auto slope : { Slope::dB12, Slope::dB24 })
        {
            const auto where = juce::String (c.firstRate) + " Hz to " + juce::String (c.secondRate) + " Hz, cuts at " + (slope == Slope::dB12 ? "12" : "24") + " dB";

            Rig live (c.firstRate), fresh (c.secondRate);
            // The cut slopes are set alike on both rigs before either processes.
            for (auto* rig : { &live, &fresh })
                for (auto id : { "a_b1_slope", "a_b6_slope", "b_b1_slope", "b_b6_slope" })
                    rig->set (id, (float) indexOf (slope));

            juce::Random random (31);
            // Two blocks at the first rate leave filter and meter state that re-preparing has to
            // discard.
            live.process (noiseBuffer (random, 2, 512, 0.5f));
            live.process (noiseBuffer (random, 2, 512, 0.5f));
            // Only rate and block size are given again; no parameter is touched.
            live.processor.prepareToPlay (c.secondRate, 512);

            // Two blocks, so a difference that shows only once state builds up is caught too.
            for (int block = 0; block < 2; ++block)
            {
                const auto input = noiseBuffer (random, 2, 512, 0.5f);
                EXPECT_TRUE (sameBits (live.process (input), fresh.process (input))) << where << ", block " << block;
                EXPECT_TRUE (sameBits (live.processor.meterLevelA.load(), fresh.processor.meterLevelA.load())) << where;
                EXPECT_TRUE (sameBits (live.processor.meterLevelB.load(), fresh.processor.meterLevelB.load())) << where;
            }
        }
    }
}

//==============================================================================
// The engine against the plain rendering of the chain, over many blocks of random parameter changes.
TEST (Processing, MatchesThePlainRenderingBitForBit)
{
    for (double sampleRate : { 44100.0, 48000.0, 96000.0, 192000.0 })
    {
        constexpr int maximumBlockSize = 512;
        Rig rig (sampleRate, maximumBlockSize);
        // The reference chain reads the same parameter tree, so every random change reaches both
        // sides.
        reference::Chain plain (rig.processor.apvts);
        plain.prepareToPlay (sampleRate);

        juce::Array<juce::RangedAudioParameter*> parameters;
        // Every parameter except bypass goes into the random pool. Bypass is set separately each
        // block so it is on for about one block in ten.
        for (auto* parameter : rig.processor.getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter); ranged->getParameterID() != "bypass")
                parameters.add (ranged);

        juce::Random random (30);

        for (int block = 0; block < 1500; ++block)
        {
            // Zero to three parameters jump to random normalised values before each block.
            for (int changes = random.nextInt (4); --changes >= 0;)
                parameters[random.nextInt (parameters.size())]->setValueNotifyingHost (random.nextFloat());

            rig.set ("bypass", random.nextInt (10) == 0 ? 1.0f : 0.0f);

            // One block in eight has 0 to 2 samples and the rest 0 to 512, so empty and tiny
            // blocks occur often.
            const auto numSamples = random.nextInt (8) == 0 ? random.nextInt (3) : random.nextInt (maximumBlockSize + 1);
            // One block in six is silent. The rest reach up to 1.5, beyond full scale, so the
            // saturation sees large values.
            const auto amplitude = random.nextInt (6) == 0 ? 0.0f : random.nextFloat() * 1.5f;
            auto input = noiseBuffer (random, 2, numSamples, amplitude);
            // expected starts as a copy of the input and is processed in place by the reference
            // chain.
            auto expected = input;

            const auto output = rig.process (input);
            plain.processBlock (expected);

            // ASSERT ends the run at the first mismatch instead of flooding the log. The levels
            // are compared bit for bit as well.
            ASSERT_TRUE (sameBits (output, expected)) << sampleRate << " Hz, block " << block;
            ASSERT_TRUE (sameBits (rig.processor.meterLevelA.load(), plain.meterLevelA)) << sampleRate << " Hz, block " << block;
            ASSERT_TRUE (sameBits (rig.processor.meterLevelB.load(), plain.meterLevelB)) << sampleRate << " Hz, block " << block;
        }
    }
}
