/*
 * Runs each stereo block through a fixed chain: optional mid/side encoding, per-channel input
 * gain, a bank of band filters for each channel, output gain, soft saturation, decoding, an
 * optional mono sum and an optional delta, with smoothed meters taken at a chosen point. Parameter
 * values reach the audio thread through raw atomic handles that ParameterHandles looks up once by
 * ID when the processor is built. Each block reads those values once and pushes band settings into
 * the filters before filtering. prepareToPlay must run before processBlock, because it sets the
 * filters' sample rate, the meter coefficient and the dry buffer. State is saved as the parameter
 * tree's XML and handed to restoreState on load.
 */
#include "TarnwickProcessor.h"

#include "ParameterLayout.h"
#include "StateRestore.h"
#include "editor/TarnwickEditor.h"

// Compilation stops on any other framework release, so the parameter-tree timer behaviour named in
// the message is checked again before a build goes through.
static_assert (JUCE_MAJOR_VERSION == 7 && JUCE_MINOR_VERSION == 0 && JUCE_BUILDNUMBER == 5,
               "The framework changed: re-check whether its AudioProcessorValueTreeState still starts its timer "
               "before the parameters are connected to the tree (cmake/ParameterTreeTimer.cmake), then update this check.");

namespace
{
constexpr float switchThreshold = 0.5f;
// 1/√2, the scale that keeps the mid/side transform's energy equal to that of left and right.
constexpr float inverseRootTwo = 0.70710677f;

bool isOn (const std::atomic<float>* parameter) noexcept
{
    return parameter->load() > switchThreshold;
}

// Truncates toward zero, so a stored 2.9 gives index 2 and a stored 0.99 gives index 0.
int choiceIndex (const std::atomic<float>* parameter) noexcept
{
    return (int) parameter->load();
}

template <typename Choice>
Choice choiceOf (const std::atomic<float>* parameter) noexcept
{
    return choiceAt<Choice> (choiceIndex (parameter));
}

// Converts decibels to linear gain: 0 dB gives 1, -6 dB about 0.501 and +20 dB exactly 10.
float decibelsToGain (const std::atomic<float>* parameter) noexcept
{
    return powf (10.0f, parameter->load() / 20.0f);
}

void applyGain (float* samples, int numSamples, float gain) noexcept
{
    for (int i = 0; i < numSamples; ++i)
        samples[i] *= gain;
}

// Fixed, always-on soft saturation: positive samples lose 0.03 x², the others gain 0.015 x².
void saturate (float* samples, int numSamples) noexcept
{
    // For x = 1 the result is 0.97, and for x = -1 it is -0.985. At x = 0.1 the change is only
    // 0.0003, so quiet signals pass almost untouched.
    for (int i = 0; i < numSamples; ++i)
    {
        const auto x = samples[i];
        const auto f = x > 0.0f ? 1.0f : -0.5f;
        samples[i] = x - ((x * 0.03f) * x) * f;
    }
}

// Left becomes mid (l + r)/√2 and right becomes side (l - r)/√2. Because (1/√2)² is one half,
// running it twice gives back l and r: l = 1, r = 0 gives 0.707 and 0.707, and then 1 and 0 again.
void midSide (float* left, float* right, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
    {
        const auto l = left[i];
        const auto r = right[i];
        left[i] = (l + r) * inverseRootTwo;
        right[i] = (l - r) * inverseRootTwo;
    }
}

// One-pole smoothing of the squared sample, so the accumulator follows mean power. Each sample
// moves it the fraction `coefficient` of the way toward sample², and its square root gives an
// RMS-like level.
void advanceMeter (float& accumulator, float coefficient, float sample) noexcept
{
    accumulator = (coefficient * sample) * sample + (1.0f - coefficient) * accumulator;
}
} // namespace

//==============================================================================
TarnwickProcessor::ParameterHandles::ParameterHandles (juce::AudioProcessorValueTreeState& state)
    : bypass (state.getRawParameterValue ("bypass")),
      mono (state.getRawParameterValue ("mono")),
      delta (state.getRawParameterValue ("delta")),
      mode (state.getRawParameterValue ("mode")),
      meterSource (state.getRawParameterValue ("meter_src")),
      inputGainA (state.getRawParameterValue ("a_in")),
      inputGainB (state.getRawParameterValue ("b_in")),
      outputGainA (state.getRawParameterValue ("a_out")),
      outputGainB (state.getRawParameterValue ("b_out"))
{
    // Builds IDs such as "a_b1_freq", with bands numbered from 1 while the array index starts at
    // 0. Band index k here must match the type of filtersA[k] in the header, since updateBand
    // picks which handles to read by that type.
    const auto lookUpBands = [&state] (const juce::String& prefix, ChannelBandParameters& bands) {
        for (int band = 0; band < numBands; ++band)
        {
            const auto base = prefix + "_b" + juce::String (band + 1) + "_";
            auto& handles = bands[(size_t) band];
            // getRawParameterValue gives null for the fields a band does not have.
            handles.freq = state.getRawParameterValue (base + "freq");
            handles.gain = state.getRawParameterValue (base + "gain");
            handles.q = state.getRawParameterValue (base + "q");
            handles.type = state.getRawParameterValue (base + "type");
            handles.slope = state.getRawParameterValue (base + "slope");
            handles.on = state.getRawParameterValue (base + "on");
        }
    };

    lookUpBands ("a", bandsA);
    lookUpBands ("b", bandsB);
}

//==============================================================================
TarnwickProcessor::TarnwickProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      apvts (*this, nullptr, "Tarnwick", createParameterLayout())
{
    // Falls back to 1000 when no width is saved. settingsStore is already built here, because
    // members are constructed before the body runs.
    editorWidth = settingsStore.getEditorWidth (1000);
}

TarnwickProcessor::~TarnwickProcessor() = default;

const juce::String TarnwickProcessor::getName() const { return "Tarnwick"; }

void TarnwickProcessor::releaseResources() {}

double TarnwickProcessor::getTailLengthSeconds() const { return 0.0; }
bool TarnwickProcessor::acceptsMidi() const { return false; }
bool TarnwickProcessor::producesMidi() const { return false; }

int TarnwickProcessor::getNumPrograms() { return 1; }
int TarnwickProcessor::getCurrentProgram() { return 0; }
void TarnwickProcessor::setCurrentProgram (int) {}
const juce::String TarnwickProcessor::getProgramName (int) { return {}; }
void TarnwickProcessor::changeProgramName (int, const juce::String&) {}

bool TarnwickProcessor::hasEditor() const { return true; }

juce::AudioProcessorEditor* TarnwickProcessor::createEditor()
{
    return new TarnwickEditor (*this);
}

// Only stereo in and stereo out is accepted, matching processBlock, which works on exactly two
// channels as a left/right or mid/side pair.
bool TarnwickProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto mainInput = layouts.getMainInputChannelSet();
    const auto mainOutput = layouts.getMainOutputChannelSet();

    if (mainInput != mainOutput)
        return false;

    return mainInput == juce::AudioChannelSet::stereo();
}

//==============================================================================
void TarnwickProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    // Each BandFilter handles a single channel, so the spec names one channel. A negative block
    // size from a host becomes 0 instead of wrapping around in the unsigned cast.
    const juce::dsp::ProcessSpec spec { sampleRate, (juce::uint32) juce::jmax (0, maximumExpectedSamplesPerBlock), 1 };

    for (int i = 0; i < numBands; ++i)
    {
        filtersA[i].prepare (spec);
        filtersB[i].prepare (spec);
    }

    meterAccA = 0.0f;
    meterAccB = 0.0f;
    // Meter time constant of 0.3 s. At 48 kHz the coefficient is 1 - e^(-1/14400), about
    // 0.0000694, so after 14400 samples the accumulator has covered about 63% of a step in level.
    meterCoeff = 1.0f - expf (-1.0f / ((float) sampleRate * 0.3f));
    meterLevelA.store (0.0f);
    meterLevelB.store (0.0f);

    // Sized for the largest announced block, and at least one sample, so the delta path normally
    // needs no new memory while processing. The final true keeps the existing storage when it is
    // already big enough.
    dryBuffer.setSize (2, juce::jmax (1, maximumExpectedSamplesPerBlock), false, false, true);
}

void TarnwickProcessor::publishMeterLevels()
{
    // The square root turns mean power back into an RMS level, and the atomics let another thread
    // read it while blocks run.
    meterLevelA.store (sqrtf (meterAccA));
    meterLevelB.store (sqrtf (meterAccB));

    // A non-finite sample would hold an accumulator non-finite for good: once published,
    // start it again from silence.
    for (auto* accumulator : { &meterAccA, &meterAccB })
        if (! std::isfinite (*accumulator))
            *accumulator = 0.0f;
}

// Reads only the handles the filter's type uses. Cuts read frequency, slope and switch; the other
// bands read frequency, gain, Q, shape and switch. A null handle for a field the band lacks is
// therefore never dereferenced, except the mid bands' type, which is checked for null.
void TarnwickProcessor::updateBand (BandFilter& filter, const BandParameters& band)
{
    // Each parameter is read once, in the band's field order, before the filter is configured.
    switch (filter.bandType)
    {
        case BandType::lowCut:
        case BandType::highCut:
        {
            const auto frequency = band.freq->load();
            const auto slope = choiceIndex (band.slope);
            const auto on = isOn (band.on);
            filter.setCut (frequency, slope);
            filter.enabled = on;
            break;
        }
        case BandType::lowBand:
        case BandType::lowMid:
        case BandType::highMid:
        case BandType::highBand:
        {
            const auto frequency = band.freq->load();
            const auto gainDb = band.gain->load();
            const auto q = band.q->load();
            // The mid bands have no type: they are always bells.
            const auto shape = band.type != nullptr ? choiceIndex (band.type) : indexOf (BandShape::bell);
            const auto on = isOn (band.on);
            filter.setBand (frequency, gainDb, q, shape);
            filter.enabled = on;
            break;
        }
    }
}

void TarnwickProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    // Denormals are flushed for the whole block, so the filters' decaying state does not slow down
    // on tiny values.
    juce::ScopedNoDenormals noDenormals;

    const auto n = buffer.getNumSamples();

    // With fewer than two channels, the block passes through untouched and the meters are not
    // updated.
    if (buffer.getNumChannels() < 2)
        return;

    auto* left = buffer.getWritePointer (0);
    auto* right = buffer.getWritePointer (1);

    // Switches and choices are read once per block, so a change made during a block takes effect
    // at the next one.
    const auto bypass = isOn (parameters.bypass);
    const auto mono = isOn (parameters.mono);
    const auto delta = isOn (parameters.delta);
    const auto mode = choiceOf<Mode> (parameters.mode);
    const auto meterSource = choiceOf<MeterSource> (parameters.meterSource);

    if (bypass)
    {
        // The accumulators fall as far as n samples of silence would take them.
        const auto decay = powf (1.0f - meterCoeff, (float) n);
        meterAccA = decay * meterAccA;
        meterAccB = decay * meterAccB;
        publishMeterLevels();
        return;
    }

    // Feeds the first channel into meter A and the second into meter B, then publishes. The input
    // and output meter sources share it.
    const auto updateMeters = [this] (const float* first, const float* second, int numSamples) {
        for (int i = 0; i < numSamples; ++i)
        {
            advanceMeter (meterAccA, meterCoeff, first[i]);
            advanceMeter (meterAccB, meterCoeff, second[i]);
        }

        publishMeterLevels();
    };

    if (delta)
    {
        // The dry copy is taken before anything touches the samples, so the delta output becomes
        // processed minus original input. A block longer than prepareToPlay announced grows the
        // buffer first.
        if (dryBuffer.getNumSamples() < n)
            dryBuffer.setSize (2, n, false, false, true);

        dryBuffer.copyFrom (0, 0, left, n);
        dryBuffer.copyFrom (1, 0, right, n);
    }

    // Input metering sees the raw left and right, before mid/side encoding and input gain.
    if (meterSource == MeterSource::input)
        updateMeters (left, right, n);

    // From here until the matching decode, left holds mid and right holds side. Channel A's gains
    // and bands therefore work on mid, and channel B's on side.
    if (mode == Mode::midSide)
        midSide (left, right, n);

    const auto inputGainA = decibelsToGain (parameters.inputGainA);
    const auto inputGainB = decibelsToGain (parameters.inputGainB);
    applyGain (left, n, inputGainA);
    applyGain (right, n, inputGainB);

    // In Link mode channel B follows channel A's bands.
    const auto& bandsB = mode == Mode::link ? parameters.bandsA : parameters.bandsB;

    for (int band = 0; band < numBands; ++band)
    {
        // Band settings are pushed in before each block is filtered, so parameter changes land at
        // block boundaries.
        updateBand (filtersA[band], parameters.bandsA[(size_t) band]);
        updateBand (filtersB[band], bandsB[(size_t) band]);
    }

    for (int i = 0; i < numBands; ++i)
    {
        filtersA[i].process (left, n);
        filtersB[i].process (right, n);
    }

    // Link mode shares only the bands. Each channel still keeps its own input and output gain.
    const auto outputGainA = decibelsToGain (parameters.outputGainA);
    const auto outputGainB = decibelsToGain (parameters.outputGainB);
    applyGain (left, n, outputGainA);
    applyGain (right, n, outputGainB);

    // Saturation comes after output gain, so raising output gain drives it harder. In mid/side
    // mode it bends mid and side before they are decoded.
    saturate (left, n);
    saturate (right, n);

    // Decodes back to left and right with the same transform, which is its own inverse.
    if (mode == Mode::midSide)
        midSide (left, right, n);

    if (mono)
    {
        for (int i = 0; i < n; ++i)
        {
            // Averaging instead of summing keeps a signal that is equal on both sides at its own
            // level.
            const auto sum = (left[i] + right[i]) * 0.5f;
            left[i] = sum;
            right[i] = sum;
        }
    }

    if (delta)
    {
        const auto* dryLeft = dryBuffer.getReadPointer (0);
        const auto* dryRight = dryBuffer.getReadPointer (1);

        for (int i = 0; i < n; ++i)
        {
            left[i] -= dryLeft[i];
            right[i] -= dryRight[i];
        }
    }

    // Output metering sees the final signal, after mono and delta. The midSide source below meters
    // mid into A and side into B, computed from that same final signal.
    if (meterSource == MeterSource::output)
    {
        updateMeters (left, right, n);
    }
    else if (meterSource == MeterSource::midSide)
    {
        for (int i = 0; i < n; ++i)
        {
            // This only measures the encoded pair; left and right in the buffer stay as they are.
            advanceMeter (meterAccA, meterCoeff, (left[i] + right[i]) * inverseRootTwo);
            advanceMeter (meterAccB, meterCoeff, (left[i] - right[i]) * inverseRootTwo);
        }

        publishMeterLevels();
    }
}

//==============================================================================
void TarnwickProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    const auto state = apvts.copyState();

    // When createXml gives nothing, destData is left as it was.
    if (const auto xml = state.createXml())
        copyXmlToBinary (*xml, destData);
}

void TarnwickProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // The host's bytes and size are handed to restoreState as given.
    restoreState (apvts, data, sizeInBytes);
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    // The framework calls this factory to create each plug-in instance; ownership passes to the
    // caller.
    return new TarnwickProcessor();
}
