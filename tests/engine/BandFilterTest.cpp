/*
 * Tests one EQ band's filter in three ways. Its magnitude response, measured from an impulse
 * response with a direct DFT, is compared with products of analog prototype sections mapped by the
 * prewarped bilinear transform. Its output is compared sample for sample with
 * reference::BandFilter, the plain rendering, across slope changes, enabling and random call
 * sequences. Twin filters given the same calls show which calls must leave the samples or the
 * stage state untouched. Each noise block comes from a seeded juce::Random, so every failure
 * repeats.
 */
#include "engine/BandFilter.h"
#include "engine/EngineTestSupport.h"
#include "engine/ReferenceChain.h"

#include <gtest/gtest.h>

#include <complex>
#include <functional>

namespace
{
using engine_test::noise;

// Every analytic curve assumes this rate, so each response case prepares the filter at it.
constexpr double testRate = 48000.0;

juce::dsp::ProcessSpec specAt (double sampleRate)
{
    // One channel and a 512-sample maximum block; only the sample rate changes between tests.
    return { sampleRate, 512, 1 };
}

std::vector<float> run (BandFilter& filter, std::vector<float> samples)
{
    // Filters in place on a copy taken by value, so the caller's samples stay intact and the same
    // input can also feed a twin.
    filter.process (samples.data(), (int) samples.size());
    return samples;
}

std::vector<float> run (reference::BandFilter& filter, std::vector<float> samples)
{
    // Same as above for the plain rendering, so both filters can be compared on one input.
    filter.process (samples.data(), (int) samples.size());
    return samples;
}

//==============================================================================
// Analog prototypes, normalised to the band's frequency; the makers are their bilinear transforms
// prewarped at that frequency, so s = j tan(w / 2) / tan(w0 / 2).
enum class Section
{
    lowPass1,
    highPass1,
    lowPass2,
    highPass2,
    lowShelf,
    highShelf,
    bell
};

struct SectionSpec
{
    // One analog section; the first-order kinds ignore q, and the cases pass 0 for it.
    Section section;
    double q;
};

std::complex<double> analogResponse (const SectionSpec& spec, double gainFactor, std::complex<double> s)
{
    const auto q = spec.q;
    // a is 10^(dB/40), the square root of the linear gain, as the shelf and bell formulas use it;
    // at +12 dB the linear gain is about 3.98 and a is about 1.995.
    const auto a = std::sqrt (gainFactor);
    const auto rootA = std::sqrt (a);

    switch (spec.section)
    {
        case Section::lowPass1: return 1.0 / (s + 1.0);
        case Section::highPass1: return s / (s + 1.0);
        case Section::lowPass2: return 1.0 / (s * s + s / q + 1.0);
        case Section::highPass2: return s * s / (s * s + s / q + 1.0);
        // At s = 0 the low shelf gives a·a, the full gain factor, and toward infinite s it gives
        // a/a = 1, so the boost or cut lies below the band frequency.
        case Section::lowShelf: return a * (s * s + rootA / q * s + a) / (a * s * s + rootA / q * s + 1.0);
        // The high shelf mirrors it: 1 at s = 0, rising to a·a as s grows.
        case Section::highShelf: return a * (a * s * s + rootA / q * s + 1.0) / (s * s + rootA / q * s + a);
        // At s = j, the band frequency, the real parts cancel and the bell gives (a/q)/(1/(aq)) =
        // a², the full gain factor, for any q.
        case Section::bell: return (s * s + s * (a / q) + 1.0) / (s * s + s / (a * q) + 1.0);
    }

    // Reached only for a value outside the listed kinds, which gives a flat unity response.
    return 1.0;
}

double analyticDb (const std::vector<SectionSpec>& sections, double centre, double gainDb, double frequency)
{
    const auto pi = juce::MathConstants<double>::pi;
    // When frequency equals centre the ratio is 1 and s = j, so the prototype's normalised corner
    // lands exactly on the band frequency; a first-order high-pass there gives |j/(j+1)| = 1/√2,
    // about −3.01 dB.
    const std::complex<double> s (0.0, std::tan (pi * frequency / testRate) / std::tan (pi * centre / testRate));
    const auto gainFactor = std::pow (10.0, gainDb / 20.0);

    // The sections multiply, so their order in the list does not change the magnitude.
    std::complex<double> response = 1.0;
    for (const auto& section : sections)
        response *= analogResponse (section, gainFactor, s);

    return 20.0 * std::log10 (std::abs (response));
}

double measuredDb (const std::vector<float>& impulseResponse, double frequency)
{
    // w is the frequency in radians per sample: 2π·1000/48000 ≈ 0.131 at 1 kHz.
    const auto w = juce::MathConstants<double>::twoPi * frequency / testRate;
    std::complex<double> sum = 0.0;

    // Evaluates Σ h[k]·e^(−jwk) directly at one frequency, a truncated transform over the recorded
    // samples of the response.
    for (size_t k = 0; k < impulseResponse.size(); ++k)
        sum += (double) impulseResponse[k] * std::polar (1.0, -w * (double) k);

    return 20.0 * std::log10 (std::abs (sum));
}

struct ResponseCase
{
    // One band setup: configure makes the calls on the filter, and centre, gainDb and sections
    // describe the analog curve the filter must follow.
    const char* name;
    BandType bandType;
    std::function<void (BandFilter&)> configure;
    double centre;
    double gainDb;
    std::vector<SectionSpec> sections;
};
} // namespace

//==============================================================================
// Low cuts sit at the top of their range: far below 48 kHz, the float filter's rounding alone moves
// its response by more than the tolerance.
TEST (BandFilter, MagnitudeOfEveryResponseMatchesItsAnalyticBiquads)
{
    using B = BandFilter;
    using T = BandType;
    // Slope indices 0 to 3 mean 6 to 24 dB per octave, with Butterworth Q values: 0.7071 at second
    // order, Q 1 plus a first-order section at third, and 0.5412 and 1.3066 at fourth; the last
    // case makes no calls, so it expects prepare alone to leave a high cut at 20 kHz, 12 dB.
    const ResponseCase cases[] = {
        { "low cut 6 dB", T::lowCut, [] (B& f) { f.setCut (400.0f, 0); }, 400.0, 0.0, { { Section::highPass1, 0.0 } } },
        { "low cut 12 dB", T::lowCut, [] (B& f) { f.setCut (400.0f, 1); }, 400.0, 0.0, { { Section::highPass2, 0.7071 } } },
        { "low cut 18 dB", T::lowCut, [] (B& f) { f.setCut (400.0f, 2); }, 400.0, 0.0, { { Section::highPass2, 1.0 }, { Section::highPass1, 0.0 } } },
        { "low cut 24 dB", T::lowCut, [] (B& f) { f.setCut (400.0f, 3); }, 400.0, 0.0, { { Section::highPass2, 0.5412 }, { Section::highPass2, 1.3066 } } },
        { "high cut 6 dB", T::highCut, [] (B& f) { f.setCut (9000.0f, 0); }, 9000.0, 0.0, { { Section::lowPass1, 0.0 } } },
        { "high cut 12 dB", T::highCut, [] (B& f) { f.setCut (9000.0f, 1); }, 9000.0, 0.0, { { Section::lowPass2, 0.7071 } } },
        { "high cut 18 dB", T::highCut, [] (B& f) { f.setCut (9000.0f, 2); }, 9000.0, 0.0, { { Section::lowPass2, 1.0 }, { Section::lowPass1, 0.0 } } },
        { "high cut 24 dB", T::highCut, [] (B& f) { f.setCut (9000.0f, 3); }, 9000.0, 0.0, { { Section::lowPass2, 0.5412 }, { Section::lowPass2, 1.3066 } } },
        { "a cut on a mid band is a low-pass", T::lowMid, [] (B& f) { f.setCut (1000.0f, 1); }, 1000.0, 0.0, { { Section::lowPass2, 0.7071 } } },
        { "low shelf boost", T::lowBand, [] (B& f) { f.setBand (200.0f, 9.0f, 0.707f, 0); }, 200.0, 9.0, { { Section::lowShelf, 0.707 } } },
        { "low shelf cut, high Q", T::lowBand, [] (B& f) { f.setBand (150.0f, -12.0f, 3.0f, 0); }, 150.0, -12.0, { { Section::lowShelf, 3.0 } } },
        { "low band bell", T::lowBand, [] (B& f) { f.setBand (300.0f, 6.0f, 2.0f, 1); }, 300.0, 6.0, { { Section::bell, 2.0 } } },
        { "low-mid bell", T::lowMid, [] (B& f) { f.setBand (800.0f, -9.0f, 0.5f, 0); }, 800.0, -9.0, { { Section::bell, 0.5 } } },
        { "high-mid bell", T::highMid, [] (B& f) { f.setBand (3000.0f, 12.0f, 8.0f, 1); }, 3000.0, 12.0, { { Section::bell, 8.0 } } },
        { "high shelf boost", T::highBand, [] (B& f) { f.setBand (6000.0f, 6.0f, 0.707f, 0); }, 6000.0, 6.0, { { Section::highShelf, 0.707 } } },
        { "high shelf cut, low Q", T::highBand, [] (B& f) { f.setBand (4000.0f, -7.5f, 0.3f, 0); }, 4000.0, -7.5, { { Section::highShelf, 0.3 } } },
        { "high band bell", T::highBand, [] (B& f) { f.setBand (12000.0f, -4.0f, 1.2f, 1); }, 12000.0, -4.0, { { Section::bell, 1.2 } } },
        { "prepared high cut: 20 kHz, 12 dB", T::highCut, [] (B&) {}, 20000.0, 0.0, { { Section::lowPass2, 0.7071 } } },
    };

    for (const auto& c : cases)
    {
        BandFilter filter (c.bandType);
        filter.prepare (specAt (testRate));
        c.configure (filter);

        // A unit impulse 65536 samples long, whose output is the impulse response that measuredDb
        // transforms.
        std::vector<float> impulse (1 << 16, 0.0f);
        impulse[0] = 1.0f;
        const auto response = run (filter, impulse);

        // 25 frequencies from 20 Hz, each 1.33 times the last, ending near 18.8 kHz.
        for (double frequency = 20.0; frequency < 20000.0; frequency *= 1.33)
        {
            const auto expected = analyticDb (c.sections, c.centre, c.gainDb, frequency);

            // Deep in a stopband the float filter's own rounding outweighs the comparison.
            if (expected > -40.0)
            {
                // A tolerance of 0.01 dB is about 0.12 % in amplitude.
                EXPECT_NEAR (measuredDb (response, frequency), expected, 0.01) << c.name << " at " << frequency << " Hz";
            }
        }
    }
}

TEST (BandFilter, BuiltOnlyPassesSamplesUnchanged)
{
    juce::Random random (1);
    const auto input = noise (random, 256, 1.0f);

    // Built but never prepared, every band type must return its input bit for bit.
    for (int type = 0; type < numBands; ++type)
    {
        BandFilter filter (choiceAt<BandType> (type));
        EXPECT_EQ (run (filter, input), input) << "band type " << type;
    }
}

TEST (BandFilter, PreparedBandsAreFlat)
{
    juce::Random random (2);
    const auto input = noise (random, 4096, 1.0f);

    for (auto type : { BandType::lowBand, BandType::lowMid, BandType::highMid, BandType::highBand })
    {
        BandFilter filter (type);
        filter.prepare (specAt (testRate));
        const auto output = run (filter, input);

        // The cut bands are left out; prepared alone, each of these bands may round but must stay
        // within 1e-5 of the input.
        for (size_t i = 0; i < input.size(); ++i)
            ASSERT_NEAR (output[i], input[i], 1.0e-5f) << "band type " << indexOf (type) << " sample " << i;
    }
}

TEST (BandFilter, EmptyOrNegativeBlocksChangeNothing)
{
    juce::Random random (3);
    BandFilter filter (BandType::lowCut), twin (BandType::lowCut);

    const auto warmUp = noise (random, 100, 1.0f);

    // Both filters get the same setup and warm-up, so their states match before the empty calls.
    for (auto* f : { &filter, &twin })
    {
        f->prepare (specAt (testRate));
        f->setCut (200.0f, 3);
        run (*f, warmUp);
    }

    float untouched = 0.25f;
    filter.process (&untouched, 0);
    filter.process (&untouched, -5);
    EXPECT_EQ (untouched, 0.25f);

    const auto next = noise (random, 100, 1.0f);
    // Had a zero or negative count advanced the state, the next block would differ from the
    // twin's.
    EXPECT_EQ (run (filter, next), run (twin, next));
}

TEST (BandFilter, DisabledBandLeavesSamplesAndStateAlone)
{
    juce::Random random (5);
    BandFilter filter (BandType::highMid), twin (BandType::highMid);

    const auto warmUp = noise (random, 300, 1.0f);

    for (auto* f : { &filter, &twin })
    {
        f->prepare (specAt (testRate));
        f->setBand (2000.0f, 9.0f, 4.0f, 1);
        run (*f, warmUp);
    }

    filter.enabled = false;
    const auto ignored = noise (random, 300, 1.0f);
    // While disabled, the band returns its input exactly; the twin never sees this block.
    EXPECT_EQ (run (filter, ignored), ignored);

    filter.enabled = true;
    const auto next = noise (random, 300, 1.0f);
    // Equality with the twin shows that the disabled block left the stage state where it was.
    EXPECT_EQ (run (filter, next), run (twin, next));
}

TEST (BandFilter, SlopeOutsideItsRangeChangesNothing)
{
    juce::Random random (7);

    // 4 is one past the largest slope index and −1 is one below the smallest.
    for (int slope : { 4, -1 })
    {
        BandFilter filter (BandType::highCut), twin (BandType::highCut);

        const auto warmUp = noise (random, 200, 1.0f);

        for (auto* f : { &filter, &twin })
        {
            f->prepare (specAt (testRate));
            f->setCut (9000.0f, 3);
            run (*f, warmUp);
        }

        // The 500 Hz frequency arrives with the bad slope and must be ignored too: the twin stays
        // at 9000 Hz, 24 dB.
        filter.setCut (500.0f, slope);
        const auto next = noise (random, 200, 1.0f);
        EXPECT_EQ (run (filter, next), run (twin, next)) << "slope " << slope;
    }
}

// Which stage state survives a change of slope: checked sample for sample against the plain
// rendering, and against a freshly prepared filter where every running stage must start from zero.
TEST (BandFilter, SlopeChangesKeepOrClearStageStateByOrder)
{
    struct SlopeCase
    {
        const char* name;
        std::vector<int> slopes;
        bool startsAfresh;
    };

    // startsAfresh marks the sequences whose final block must equal a freshly prepared filter's,
    // meaning that no running stage kept any state.
    const SlopeCase cases[] = {
        { "6 then 12: stage 0 cleared", { 0, 1 }, true },
        { "24 then 6: stage 0 cleared, stage 1 idle", { 3, 0 }, true },
        { "12 then 18: stage 0 continues", { 1, 2 }, false },
        { "12 then 24: stage 0 continues", { 1, 3 }, false },
        { "18 then 24: stage 1 cleared, stage 0 continues", { 2, 3 }, false },
        { "18, 6, 18: stage 1 resumes its old state", { 2, 0, 2 }, false },
        { "12, 24, 12, 24: stage 1 resumes, stage 0 never cleared", { 1, 3, 1, 3 }, false },
        { "24, 12, 18: stage 1 starts from zero", { 3, 1, 2 }, false },
    };

    for (const auto& c : cases)
    {
        for (auto type : { BandType::lowCut, BandType::highCut })
        {
            const float frequency = type == BandType::lowCut ? 150.0f : 6000.0f;
            // Reseeded for every case and band type, so each sequence sees the same noise blocks.
            juce::Random random (9);
            BandFilter filter (type);
            reference::BandFilter plain (indexOf (type));
            filter.prepare (specAt (testRate));
            plain.prepare (testRate);

            std::vector<float> lastBlock, lastOutput;

            for (auto slope : c.slopes)
            {
                filter.setCut (frequency, slope);
                plain.setCut (frequency, slope);
                lastBlock = noise (random, 64, 1.0f);
                lastOutput = run (filter, lastBlock);
                // Each block must match the plain rendering exactly, so stage handling is checked
                // after every slope change and not only at the end.
                ASSERT_EQ (lastOutput, run (plain, lastBlock)) << c.name << ", band type " << indexOf (type);
            }

            BandFilter fresh (type);
            fresh.prepare (specAt (testRate));
            fresh.setCut (frequency, c.slopes.back());
            // The fresh filter runs only the last block, so equality shows that every stage began
            // that block from zero and inequality shows that some stage carried state in.
            EXPECT_EQ (run (fresh, lastBlock) == lastOutput, c.startsAfresh) << c.name << ", band type " << indexOf (type);
        }
    }
}

TEST (BandFilter, DisabledBandFollowsItsParametersAndResumesItsState)
{
    juce::Random random (10);
    BandFilter filter (BandType::lowCut);
    reference::BandFilter plain (indexOf (BandType::lowCut));
    filter.prepare (specAt (testRate));
    plain.prepare (testRate);

    const auto step = [&] (int slope, bool enabled) {
        // The frequency moves with the slope, 100 Hz plus 10 per slope index (130 Hz at index 3),
        // so parameter changes made while disabled are checked too.
        filter.setCut (100.0f + 10.0f * (float) slope, slope);
        plain.setCut (100.0f + 10.0f * (float) slope, slope);
        // Both filters share the flag, so the plain rendering decides what a disabled band outputs
        // at each step.
        filter.enabled = plain.enabled = enabled;
        const auto block = noise (random, 50, 1.0f);
        ASSERT_EQ (run (filter, block), run (plain, block)) << "slope " << slope << (enabled ? " on" : " off");
    };

    // The band is switched off across two slope changes and back on at slope 3, then changes slope
    // while off and comes back on at that same slope.
    step (3, true);
    step (1, false);
    step (0, false);
    step (3, true);
    step (2, false);
    step (2, true);
}

TEST (BandFilter, MidBandsAreBellsWhateverTheSelector)
{
    juce::Random random (11);
    const auto input = noise (random, 2048, 1.0f);

    for (auto type : { BandType::lowMid, BandType::highMid })
    {
        BandFilter shelfAsked (type), bellAsked (type);
        shelfAsked.prepare (specAt (testRate));
        bellAsked.prepare (specAt (testRate));
        // Selector 0 asks for a shelf and 1 for a bell; on the mid bands both must give identical
        // samples.
        shelfAsked.setBand (1500.0f, 7.0f, 1.5f, 0);
        bellAsked.setBand (1500.0f, 7.0f, 1.5f, 1);
        EXPECT_EQ (run (shelfAsked, input), run (bellAsked, input)) << "band type " << indexOf (type);
    }
}

TEST (BandFilter, SetBandOnACutOnlyLeavesStageZeroRunning)
{
    juce::Random random (12);

    for (auto type : { BandType::lowCut, BandType::highCut })
    {
        BandFilter filter (type);
        reference::BandFilter plain (indexOf (type));
        filter.prepare (specAt (testRate));
        plain.prepare (testRate);
        filter.setCut (700.0f, 3);
        plain.setCut (700.0f, 3);

        // The first block builds up stage state at 700 Hz, 24 dB, before setBand is called.
        const auto first = noise (random, 100, 1.0f);
        ASSERT_EQ (run (filter, first), run (plain, first));

        filter.setBand (5000.0f, 6.0f, 2.0f, 1);
        plain.setBand (5000.0f, 6.0f, 2.0f, 1);
        const auto second = noise (random, 100, 1.0f);
        const auto output = run (filter, second);
        EXPECT_EQ (output, run (plain, second)) << "band type " << indexOf (type);

        // Stage 0 keeps its 24 dB coefficients and its state: not a fresh filter.
        BandFilter fresh (type);
        fresh.prepare (specAt (testRate));
        fresh.setCut (700.0f, 3);
        fresh.setBand (5000.0f, 6.0f, 2.0f, 1);
        // Same calls but without the first block, so a different output shows that state was
        // carried across setBand.
        EXPECT_NE (output, run (fresh, second)) << "band type " << indexOf (type);
    }
}

TEST (BandFilter, GainsAtOrBelowTheFloorAndNaNGiveFactorZero)
{
    juce::Random random (13);
    const auto input = noise (random, 512, 1.0f);
    const std::vector<float> silence (input.size(), 0.0f);

    // A shelf's gain factor scales its numerator: a factor of 0 silences it.
    for (auto type : { BandType::lowBand, BandType::highBand })
    {
        // −100 dB is the floor itself, −150 dB lies below it, and NaN compares false with every
        // number; all three must give exact silence.
        for (float gainDb : { -100.0f, -150.0f, std::numeric_limits<float>::quiet_NaN() })
        {
            BandFilter filter (type);
            filter.prepare (specAt (testRate));
            filter.setBand (3000.0f, gainDb, 0.707f, 0);
            EXPECT_EQ (run (filter, input), silence) << "band type " << indexOf (type) << ", " << gainDb << " dB";
        }

        BandFilter justAbove (type);
        justAbove.prepare (specAt (testRate));
        // −99.9 dB, a tenth above the floor, must still let something through, which places the
        // floor at −100 dB.
        justAbove.setBand (3000.0f, -99.9f, 0.707f, 0);
        EXPECT_NE (run (justAbove, input), silence) << "band type " << indexOf (type);
    }
}

TEST (BandFilter, ShelfOrBellBelowTwoHertzActsAsTwoHertz)
{
    juce::Random random (14);
    const auto input = noise (random, 1024, 1.0f);

    for (int bell : { 0, 1 })
    {
        BandFilter atTwo (BandType::lowBand);
        atTwo.prepare (specAt (testRate));
        atTwo.setBand (2.0f, 12.0f, 0.5f, bell);
        // The 2 Hz output is the reference, with a large boost and a low Q so that any shift in
        // frequency would show.
        const auto expected = run (atTwo, input);

        for (float frequency : { 1.99f, 0.5f, 0.001f })
        {
            BandFilter below (BandType::lowBand);
            below.prepare (specAt (testRate));
            below.setBand (frequency, 12.0f, 0.5f, bell);
            // Exact equality: 1.99, 0.5 and 0.001 Hz must give the very same samples as 2 Hz.
            EXPECT_EQ (run (below, input), expected) << frequency << " Hz, bell " << bell;
        }
    }
}

TEST (BandFilter, PreparingAgainStartsFromTheDefaults)
{
    juce::Random random (15);

    for (int type = 0; type < numBands; ++type)
    {
        BandFilter filter (choiceAt<BandType> (type));
        // Prepared at 44.1 kHz and driven through setCut, setBand and a run, so both coefficients
        // and state move away from the defaults.
        filter.prepare (specAt (44100.0));
        filter.setCut (1000.0f, 3);
        filter.setBand (1000.0f, 12.0f, 5.0f, 1);
        filter.setCut (1000.0f, 2);
        run (filter, noise (random, 300, 1.0f));

        filter.prepare (specAt (testRate));
        BandFilter fresh (choiceAt<BandType> (type));
        fresh.prepare (specAt (testRate));

        const auto next = noise (random, 300, 1.0f);
        // Preparing again at 48 kHz must discard all of that, coefficients and stage state alike,
        // and match a filter prepared only once.
        EXPECT_EQ (run (filter, next), run (fresh, next)) << "band type " << type;
    }
}

TEST (BandFilter, ConfiguredBeforePreparingUses44100Hz)
{
    juce::Random random (16);
    const auto input = noise (random, 512, 1.0f);

    BandFilter unprepared (BandType::highBand), prepared (BandType::highBand);
    prepared.prepare (specAt (44100.0));
    unprepared.setBand (8000.0f, 5.0f, 1.0f, 0);
    prepared.setBand (8000.0f, 5.0f, 1.0f, 0);
    // setBand before any prepare must give the coefficients of a 44100 Hz rate.
    EXPECT_EQ (run (unprepared, input), run (prepared, input));
}

// Whatever the sequence of calls, the band gives the plain rendering's samples.
TEST (BandFilter, RandomCallSequencesMatchThePlainRendering)
{
    juce::Random random (17);

    for (int type = 0; type < numBands; ++type)
    {
        BandFilter filter (choiceAt<BandType> (type));
        reference::BandFilter plain (type);
        filter.prepare (specAt (96000.0));
        plain.prepare (96000.0);

        for (int block = 0; block < 400; ++block)
        {
            // The product of two uniforms skews frequencies toward the low end of 20 Hz to about
            // 19 kHz; q likewise spans 0.1 to 10, mostly low.
            const auto frequency = 20.0f + 19000.0f * random.nextFloat() * random.nextFloat();
            const auto gainDb = 24.0f * random.nextFloat() - 12.0f;
            const auto q = 0.1f + 9.9f * random.nextFloat() * random.nextFloat();
            // Drawn on every block whether used or not, so the random sequence does not depend on
            // which call is chosen.
            const auto choice = random.nextInt (4);

            // Six outcomes: setCut, setBand with a shelf or bell selector, toggling enabled,
            // preparing again, or two ways of leaving the filter as it is.
            switch (random.nextInt (6))
            {
                case 0:
                    filter.setCut (frequency, choice);
                    plain.setCut (frequency, choice);
                    break;
                case 1:
                    filter.setBand (frequency, gainDb, q, choice % 2);
                    plain.setBand (frequency, gainDb, q, choice % 2);
                    break;
                // Both flags take the negation of the filter's flag, which keeps the two equal.
                case 2: filter.enabled = plain.enabled = ! filter.enabled; break;
                case 3:
                    filter.prepare (specAt (96000.0));
                    plain.prepare (96000.0);
                    break;
                default: break;
            }

            // Block lengths run from 0 to 199, so empty blocks occur too.
            const auto input = noise (random, random.nextInt (200), 1.0f);
            // The seed is fixed, so the reported band type and block number pin down the exact
            // call sequence that failed.
            ASSERT_EQ (run (filter, input), run (plain, input)) << "band type " << type << ", block " << block;
        }
    }
}
