/*
 * Renders the processing chain in the plainest way, sample by sample, as the model the engine is
 * compared with bit for bit. Every parameter's raw value is read from the shared parameter tree at
 * each block. Chain owns six BandFilter objects per channel. prepareToPlay sets their sample rate
 * and neutral coefficients and the meter coefficient, and processBlock refreshes each band from
 * the parameters before filtering. A block flows through a dry copy, input metering, mid/side
 * encoding, input gain, the filters, output gain, saturation, decoding, mono sum, delta and output
 * metering. Meter accumulators persist across blocks and are published as levels.
 */
#include "engine/ReferenceChain.h"

namespace reference
{
//==============================================================================
void BandFilter::setStageCoefficients (int index, Coefficients::Ptr newCoefficients)
{
    // Copies the coefficient values into the stage's own coefficient object instead of swapping
    // pointers. The comparison skips copying an object onto itself.
    if (newCoefficients != stages[index].coefficients)
        *stages[index].coefficients = *newCoefficients;
}

void BandFilter::prepare (double rate)
{
    sampleRate = rate;

    for (auto& stage : stages)
        stage.reset();

    // Each band starts as one stage, with a neutral start chosen by bandType: a high-pass at 30
    // Hz, peaks at unity gain (factor 1), or a low-pass at 20 kHz. Other types keep their
    // coefficients.
    numStages = 1;

    switch (bandType)
    {
        case 0: setStageCoefficients (0, Coefficients::makeHighPass (sampleRate, 30.0f, 0.7071f)); break;
        case 1: setStageCoefficients (0, Coefficients::makePeakFilter (sampleRate, 80.0f, 0.707f, 1.0f)); break;
        case 2: setStageCoefficients (0, Coefficients::makePeakFilter (sampleRate, 300.0f, 0.707f, 1.0f)); break;
        case 3: setStageCoefficients (0, Coefficients::makePeakFilter (sampleRate, 2500.0f, 0.707f, 1.0f)); break;
        case 4: setStageCoefficients (0, Coefficients::makePeakFilter (sampleRate, 10000.0f, 0.707f, 1.0f)); break;
        case 5: setStageCoefficients (0, Coefficients::makeLowPass (sampleRate, 20000.0f, 0.7071f)); break;
        default: break;
    }

    reset();
}

void BandFilter::reset()
{
    for (auto& stage : stages)
        stage.reset();
}

void BandFilter::setCut (float frequency, int slope)
{
    // Band type 0 is the high-pass cut; every other type gets low-pass coefficients.
    const bool highPass = bandType == 0;

    // Slope picks the order. 0 is one first-order stage and 1 one second-order stage with Q
    // 0.7071. 2 is a Q 1 stage followed by a first-order one. 3 is two second-order stages with Q
    // 0.5412 and 1.3066, the Butterworth set for fourth order. Other values leave the filter as it
    // was.
    switch (slope)
    {
        case 0:
            numStages = 1;
            setStageCoefficients (0, highPass ? Coefficients::makeFirstOrderHighPass (sampleRate, frequency) : Coefficients::makeFirstOrderLowPass (sampleRate, frequency));
            break;
        case 1:
            numStages = 1;
            setStageCoefficients (0, highPass ? Coefficients::makeHighPass (sampleRate, frequency, 0.7071f) : Coefficients::makeLowPass (sampleRate, frequency, 0.7071f));
            break;
        case 2:
            numStages = 2;
            setStageCoefficients (0, highPass ? Coefficients::makeHighPass (sampleRate, frequency, 1.0f) : Coefficients::makeLowPass (sampleRate, frequency, 1.0f));
            setStageCoefficients (1, highPass ? Coefficients::makeFirstOrderHighPass (sampleRate, frequency) : Coefficients::makeFirstOrderLowPass (sampleRate, frequency));
            break;
        case 3:
            numStages = 2;
            setStageCoefficients (0, highPass ? Coefficients::makeHighPass (sampleRate, frequency, 0.5412f) : Coefficients::makeLowPass (sampleRate, frequency, 0.5412f));
            setStageCoefficients (1, highPass ? Coefficients::makeHighPass (sampleRate, frequency, 1.3066f) : Coefficients::makeLowPass (sampleRate, frequency, 1.3066f));
            break;
        default:
            break;
    }
}

void BandFilter::setBand (float frequency, float gainDb, float q, int bell)
{
    numStages = 1;
    // Decibels to a linear factor; 6 dB gives about 1.995.
    const float gainFactor = juce::Decibels::decibelsToGain (gainDb);

    // A non-zero bell chooses a peak; zero makes type 1 a low shelf and type 4 a high shelf. Types
    // 2 and 3 are always peaks. Any other type keeps its coefficients but still drops to one
    // stage.
    switch (bandType)
    {
        case 1:
            setStageCoefficients (0, bell != 0 ? Coefficients::makePeakFilter (sampleRate, frequency, q, gainFactor) : Coefficients::makeLowShelf (sampleRate, frequency, q, gainFactor));
            break;
        case 2:
        case 3:
            setStageCoefficients (0, Coefficients::makePeakFilter (sampleRate, frequency, q, gainFactor));
            break;
        case 4:
            setStageCoefficients (0, bell != 0 ? Coefficients::makePeakFilter (sampleRate, frequency, q, gainFactor) : Coefficients::makeHighShelf (sampleRate, frequency, q, gainFactor));
            break;
        default:
            break;
    }
}

void BandFilter::process (float* samples, int numSamples)
{
    // A disabled band leaves both the samples and its stage state unchanged.
    if (! enabled)
        return;

    for (int i = 0; i < numSamples; ++i)
    {
        float sample = samples[i];

        // Only the first numStages stages run, in index order; a stage beyond that keeps whatever
        // state it had.
        for (int s = 0; s < numStages; ++s)
            sample = stages[s].processSample (sample);

        samples[i] = sample;
    }
}

//==============================================================================
Chain::Chain (juce::AudioProcessorValueTreeState& state) : parameters (state)
{
}

float Chain::raw (const juce::String& id) const
{
    return parameters.getRawParameterValue (id)->load();
}

void Chain::prepareToPlay (double sampleRate)
{
    for (int i = 0; i < 6; ++i)
    {
        filtersA[i].prepare (sampleRate);
        filtersB[i].prepare (sampleRate);
    }

    meterAccA = 0.0f;
    meterAccB = 0.0f;
    const float s = (float) sampleRate;
    // One-pole coefficient for a 0.3 s time constant: at 48000 Hz, 1 - exp(-1/14400) ≈ 6.94e-5.
    meterCoeff = 1.0f - expf (-1.0f / (s * 0.3f));
    meterLevelA = 0.0f;
    meterLevelB = 0.0f;
}

void Chain::advance (float& accumulator, float sample) const
{
    // Exponential average of the squared sample. The engine is compared bit for bit with this
    // chain, so the grouping of the products sets the rounding it must reproduce.
    accumulator = (meterCoeff * sample) * sample + (1.0f - meterCoeff) * accumulator;
}

void Chain::publish()
{
    // Each published level is the root of its averaged square.
    meterLevelA = sqrtf (meterAccA);
    meterLevelB = sqrtf (meterAccB);
}

void Chain::updateMeters (const float* first, const float* second, int numSamples)
{
    for (int i = 0; i < numSamples; ++i)
    {
        advance (meterAccA, first[i]);
        advance (meterAccB, second[i]);
    }

    publish();
}

void Chain::updateBand (BandFilter& filter, const juce::String& prefix, int bandNumber)
{
    // A prefix such as "a" and band 3 give the base "a_b3_".
    const juce::String base = prefix + "_b" + juce::String (bandNumber) + "_";

    // Bands 1 and 6 are cuts, read as frequency, slope and switch. Bands 2 and 5 also read a type
    // that chooses bell or shelf, and bands 3 and 4 are always bells. Choices are truncated to an
    // int, and a switch counts as on above 0.5.
    switch (bandNumber)
    {
        case 1:
        case 6:
        {
            const float freq = raw (base + "freq");
            const int slope = (int) raw (base + "slope");
            const float on = raw (base + "on");
            filter.setCut (freq, slope);
            filter.enabled = on > 0.5f;
            break;
        }
        case 2:
        case 5:
        {
            const float freq = raw (base + "freq");
            const float gain = raw (base + "gain");
            const float q = raw (base + "q");
            const int type = (int) raw (base + "type");
            const float on = raw (base + "on");
            filter.setBand (freq, gain, q, type);
            filter.enabled = on > 0.5f;
            break;
        }
        case 3:
        case 4:
        {
            const float freq = raw (base + "freq");
            const float gain = raw (base + "gain");
            const float q = raw (base + "q");
            const float on = raw (base + "on");
            filter.setBand (freq, gain, q, 1);
            filter.enabled = on > 0.5f;
            break;
        }
        default:
            break;
    }
}

void Chain::processBlock (juce::AudioBuffer<float>& buffer)
{
    juce::ScopedNoDenormals noDenormals;

    const int n = buffer.getNumSamples();

    // With fewer than two channels it returns before touching the audio or the meters.
    if (buffer.getNumChannels() < 2)
        return;

    float* left = buffer.getWritePointer (0);
    float* right = buffer.getWritePointer (1);

    const bool bypass = raw ("bypass") > 0.5f;
    const bool mono = raw ("mono") > 0.5f;
    const bool delta = raw ("delta") > 0.5f;
    const int mode = (int) raw ("mode");
    const int meterSource = (int) raw ("meter_src");

    // Bypass leaves the audio alone and decays both accumulators by (1 - c)^n in one step, as n
    // silent samples would apart from rounding. With n = 0 the factor is 1 and the levels are only
    // published again.
    if (bypass)
    {
        const float d = powf (1.0f - meterCoeff, (float) n);
        meterAccA = d * meterAccA;
        meterAccB = d * meterAccB;
        publish();
        return;
    }

    juce::AudioBuffer<float> dryBuffer;

    // The dry copy is taken before any matrixing or gain, so delta later yields output minus
    // input.
    if (delta)
    {
        dryBuffer.setSize (2, n);
        dryBuffer.copyFrom (0, 0, left, n);
        dryBuffer.copyFrom (1, 0, right, n);
    }

    // Meter source 0 measures the unprocessed input, left and right.
    if (meterSource == 0)
        updateMeters (left, right, n);

    // Mid/side encoding with 1/√2 on each side, so decoding with the same factor restores left and
    // right. From here until decoding, left holds mid and right holds side.
    if (mode == 2)
    {
        for (int i = 0; i < n; ++i)
        {
            const float m = (left[i] + right[i]) * 0.70710677f;
            const float s = (left[i] - right[i]) * 0.70710677f;
            left[i] = m;
            right[i] = s;
        }
    }

    const float aIn = raw ("a_in");
    const float bIn = raw ("b_in");
    // dB to linear; -6 dB gives about 0.501.
    const float gainA = powf (10.0f, aIn / 20.0f);
    const float gainB = powf (10.0f, bIn / 20.0f);

    for (int i = 0; i < n; ++i)
    {
        left[i] *= gainA;
        right[i] *= gainB;
    }

    // In link mode the right (or side) filters read channel A's band parameters, so B's bands are
    // ignored; input and output gains stay per channel.
    const juce::String prefixB = mode == 0 ? "a" : "b";

    // Every band's coefficients and switch are refreshed from the raw values each block, before
    // any filtering.
    for (int k = 1; k <= 6; ++k)
    {
        updateBand (filtersA[k - 1], "a", k);
        updateBand (filtersB[k - 1], prefixB, k);
    }

    for (int i = 0; i < 6; ++i)
    {
        filtersA[i].process (left, n);
        filtersB[i].process (right, n);
    }

    const float aOut = raw ("a_out");
    const float bOut = raw ("b_out");
    const float outA = powf (10.0f, aOut / 20.0f);
    const float outB = powf (10.0f, bOut / 20.0f);

    for (int i = 0; i < n; ++i)
    {
        left[i] *= outA;
        right[i] *= outB;
    }

    for (float* channel : { left, right })
    {
        for (int i = 0; i < n; ++i)
        {
            const float x = channel[i];
            // Asymmetric curve: positive samples lose 0.03·x² and negative ones gain half of that,
            // so 1 becomes 0.97 and -1 becomes -0.985.
            const float f = x > 0.0f ? 1.0f : -0.5f;
            channel[i] = x - ((x * 0.03f) * x) * f;
        }
    }

    if (mode == 2)
    {
        for (int i = 0; i < n; ++i)
        {
            const float m = left[i];
            const float s = right[i];
            left[i] = (m + s) * 0.70710677f;
            right[i] = (m - s) * 0.70710677f;
        }
    }

    // Mono averages the channels after decoding, so left equals right and a side measurement of
    // this output is zero.
    if (mono)
    {
        for (int i = 0; i < n; ++i)
        {
            const float sum = (left[i] + right[i]) * 0.5f;
            left[i] = sum;
            right[i] = sum;
        }
    }

    if (delta)
    {
        for (int i = 0; i < n; ++i)
        {
            left[i] -= dryBuffer.getSample (0, i);
            right[i] -= dryBuffer.getSample (1, i);
        }
    }

    // Source 1 measures the final output left and right, and source 2 its mid on A and side on B.
    // Any other value leaves the meters unchanged for the block.
    if (meterSource == 1)
    {
        updateMeters (left, right, n);
    }
    else if (meterSource == 2)
    {
        for (int i = 0; i < n; ++i)
        {
            advance (meterAccA, (left[i] + right[i]) * 0.70710677f);
            advance (meterAccB, (left[i] - right[i]) * 0.70710677f);
        }

        publish();
    }
}
} // namespace reference
