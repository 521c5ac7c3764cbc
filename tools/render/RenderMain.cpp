// tarnwick-render: runs a fixed test signal through a VST3 bundle in a few fixed scenes of parameter settings and
// writes the outputs as raw 32-bit floats, stereo interleaved, one scene after the other.

#include "PluginInstance.h"
#include "PluginModule.h"
#include "ProcessingSession.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
using namespace Steinberg;

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int samplesPerScene = 48000;

struct Setting
{
    const char* id;
    double normalised;
};

struct Scene
{
    const char* name;
    std::vector<Setting> settings;
};

// Every band active with non-trivial settings, so that all coefficient formulas and both channels take part.
const Scene scenes[] {
    { "Dual, every band active",
      { { "mode", 0.5 }, { "a_in", 0.6 }, { "a_out", 0.45 }, { "b_in", 0.35 }, { "b_out", 0.7 }, { "a_b1_freq", 0.3 }, { "a_b1_slope", 2.0 / 3.0 }, { "a_b2_gain", 0.8 }, { "a_b2_q", 0.4 }, { "a_b3_freq", 0.45 }, { "a_b3_gain", 0.2 }, { "a_b3_q", 0.7 }, { "a_b4_gain", 0.75 }, { "a_b5_gain", 0.3 }, { "a_b5_q", 0.6 }, { "a_b6_freq", 0.4 }, { "a_b6_slope", 1.0 }, { "b_b1_freq", 0.6 }, { "b_b1_slope", 1.0 }, { "b_b2_type", 1.0 }, { "b_b2_gain", 0.15 }, { "b_b3_gain", 0.9 }, { "b_b3_q", 0.2 }, { "b_b4_freq", 0.6 }, { "b_b4_gain", 0.1 }, { "b_b5_type", 1.0 }, { "b_b5_gain", 0.85 }, { "b_b6_freq", 0.1 }, { "b_b6_slope", 0.0 } } },
    { "MS with delta",
      { { "mode", 1.0 }, { "delta", 1.0 }, { "a_in", 0.7 }, { "b_in", 0.3 }, { "a_b2_gain", 0.9 }, { "a_b4_gain", 0.25 }, { "b_b1_slope", 1.0 / 3.0 }, { "b_b3_gain", 0.85 }, { "b_b5_gain", 0.05 } } },
    { "Link with mono",
      { { "mode", 0.0 }, { "mono", 1.0 }, { "a_in", 0.65 }, { "a_b3_gain", 0.95 }, { "a_b3_q", 0.9 }, { "a_b5_type", 1.0 }, { "a_b5_gain", 0.05 }, { "a_b6_slope", 2.0 / 3.0 } } },
};

// The framework's VST3 ID of a parameter: h = 31 h + c modulo 2^32 over the string ID, bit 31 cleared.
Vst::ParamID vst3IdOf (const std::string& id)
{
    std::uint32_t hash = 0;

    for (const auto c : id)
        hash = 31 * hash + (std::uint32_t) (unsigned char) c;

    return hash & 0x7fffffffu;
}

// White noise from a 32-bit xorshift generator with a full-scale click every 4800 samples: integer arithmetic
// only, so that every platform feeds the plug-in the very same samples.
class TestSignal
{
public:
    explicit TestSignal (std::uint32_t seed) : state (seed) {}

    float next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const auto noise = (float) (std::int32_t) state * 0x1p-32f; // -0.5 to 0.5

        return (index++ % 4800 == 0) ? 1.0f : noise;
    }

private:
    std::uint32_t state;
    long index = 0;
};

bool renderScene (vst3host::PluginModule& module, const Scene& scene, std::vector<float>& interleaved)
{
    vst3host::PluginInstance instance (module);

    if (! instance.isValid())
    {
        std::fprintf (stderr, "cannot instantiate the plug-in: %s\n", instance.errorMessage().c_str());
        return false;
    }

    vst3host::ProcessingSession session (instance, sampleRate, blockSize);

    if (! session.isReady() || session.inputChannelCount (0) != 2 || session.outputChannelCount (0) != 2)
    {
        std::fprintf (stderr, "the plug-in did not start stereo processing\n");
        return false;
    }

    for (const auto& setting : scene.settings)
        session.inputChanges().add (vst3IdOf (setting.id), setting.normalised);

    TestSignal left (0x12345678u), right (0x9abcdef1u);

    for (int start = 0; start < samplesPerScene; start += blockSize)
    {
        const auto count = std::min (blockSize, samplesPerScene - start);

        for (int i = 0; i < count; ++i)
        {
            session.input (0, 0)[i] = left.next();
            session.input (0, 1)[i] = right.next();
        }

        if (! session.process (count))
        {
            std::fprintf (stderr, "processing failed at sample %d\n", start);
            return false;
        }

        for (int i = 0; i < count; ++i)
        {
            interleaved.push_back (session.output (0, 0)[i]);
            interleaved.push_back (session.output (0, 1)[i]);
        }
    }

    return true;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf (stderr, "usage: %s <path to a .vst3 bundle> <output file>\n", argv[0]);
        return 2;
    }

    vst3host::PluginModule module (argv[1]);

    if (! module.isLoaded())
    {
        std::fprintf (stderr, "cannot load the bundle: %s\n", module.errorMessage().c_str());
        return 1;
    }

    std::vector<float> interleaved;

    for (const auto& scene : scenes)
    {
        if (! renderScene (module, scene, interleaved))
            return 1;

        std::printf ("%s: %d stereo samples\n", scene.name, samplesPerScene);
    }

    auto* file = std::fopen (argv[2], "wb");
    const auto written = file != nullptr && std::fwrite (interleaved.data(), sizeof (float), interleaved.size(), file) == interleaved.size();
    const auto closed = file != nullptr && std::fclose (file) == 0;

    if (! (written && closed))
    {
        std::fprintf (stderr, "cannot write %s\n", argv[2]);
        return 1;
    }

    return 0;
}
