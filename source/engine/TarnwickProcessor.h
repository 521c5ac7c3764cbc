/*
 * Declares the processor that owns the parameter tree, the per-channel band filters and the meter
 * state. It keeps raw atomic handles to the parameters, looked up from the tree at construction,
 * so the audio thread reads values without string lookups. Member order carries weight: apvts is
 * declared before parameters, so the tree exists when the handles are looked up.
 */
#pragma once

#include "BandFilter.h"
#include "SettingsStore.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>

class TarnwickProcessor : public juce::AudioProcessor
{
public:
    TarnwickProcessor();
    ~TarnwickProcessor() override;

    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    // Declared before parameters so it is built first, since ParameterHandles looks its parameters
    // up in it at construction.
    juce::AudioProcessorValueTreeState apvts;
    // Smoothed RMS levels that publishMeterLevels stores from processBlock; atomic so another
    // thread can read them while blocks run.
    std::atomic<float> meterLevelA { 0.0f };
    std::atomic<float> meterLevelB { 0.0f };
    // Overwritten in the constructor with the width kept by settingsStore.
    int editorWidth = 1000;
    SettingsStore settingsStore;

private:
    // Raw-value handles of one channel's band parameters; null where the band has no such field.
    struct BandParameters
    {
        std::atomic<float>* freq = nullptr;
        std::atomic<float>* gain = nullptr;
        std::atomic<float>* q = nullptr;
        std::atomic<float>* type = nullptr;
        std::atomic<float>* slope = nullptr;
        std::atomic<float>* on = nullptr;
    };

    using ChannelBandParameters = std::array<BandParameters, numBands>;

    // Handles looked up once, so that the audio thread never searches by string ID.
    struct ParameterHandles
    {
        explicit ParameterHandles (juce::AudioProcessorValueTreeState& state);

        std::atomic<float>* bypass;
        std::atomic<float>* mono;
        std::atomic<float>* delta;
        std::atomic<float>* mode;
        std::atomic<float>* meterSource;
        std::atomic<float>* inputGainA;
        std::atomic<float>* inputGainB;
        std::atomic<float>* outputGainA;
        std::atomic<float>* outputGainB;
        ChannelBandParameters bandsA;
        ChannelBandParameters bandsB;
    };

    // Static: it works only from the given filter and handles, and touches no processor state.
    static void updateBand (BandFilter& filter, const BandParameters& band);
    void publishMeterLevels();

    // Smoothed squared levels, one per meter; their square roots become meterLevelA and
    // meterLevelB.
    float meterAccA = 0.0f;
    float meterAccB = 0.0f;
    // Set by prepareToPlay from the sample rate. While it is zero, advanceMeter leaves the
    // accumulators unchanged.
    float meterCoeff = 0.0f;
    // Index k takes the k-th handles of bandsA, and updateBand picks which fields to read by this
    // type. This order must therefore match the order in which the parameter IDs number the bands.
    BandFilter filtersA[numBands] { BandFilter (BandType::lowCut), BandFilter (BandType::lowBand), BandFilter (BandType::lowMid), BandFilter (BandType::highMid), BandFilter (BandType::highBand), BandFilter (BandType::highCut) };
    // Channel B's own filters, in the same type order. In Link mode they take channel A's settings
    // but keep their own filter state.
    BandFilter filtersB[numBands] { BandFilter (BandType::lowCut), BandFilter (BandType::lowBand), BandFilter (BandType::lowMid), BandFilter (BandType::highMid), BandFilter (BandType::highBand), BandFilter (BandType::highCut) };

    const ParameterHandles parameters { apvts };

    // Dry copy for the delta output, sized when preparing so that processing never allocates.
    juce::AudioBuffer<float> dryBuffer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TarnwickProcessor)
};
