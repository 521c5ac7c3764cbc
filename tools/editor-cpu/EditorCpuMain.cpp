// tarnwick-editor-cpu: how much of one core a plug-in's editor adds to a host, measured in our own host.
//
// For each window width the host runs its loop twice: audio in 10 ms blocks on an audio thread while the
// message thread waits on an empty host window, then the same with the plug-in's view open in that window.
// The editor's share is the difference in the process's CPU time over the same stretch of wall time, once
// with silence (the needles at rest) and once with noise at about -10 dBFS (the needles moving).
//
// usage: tarnwick-editor-cpu <bundle> [seconds per figure, default 5] [seconds for the needles to settle, default 12]
//                            [rounds, default 1: with more, each figure is the median of its rounds]

#include "EventLoop.h"
#include "PluginInstance.h"
#include "PluginModule.h"
#include "PluginView.h"
#include "ProcessingSession.h"
#include "X11HostWindow.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <time.h>

namespace
{
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 480; // 10 ms
constexpr int widths[] = { 1000, 1500, 2000 };

double processCpuSeconds()
{
    timespec now {};
    clock_gettime (CLOCK_PROCESS_CPUTIME_ID, &now);
    return (double) now.tv_sec + (double) now.tv_nsec * 1.0e-9;
}

// One second of white noise with an RMS level of -10 dBFS: uniform in [-a, a] has an RMS of a / sqrt (3).
std::vector<float> makeNoise()
{
    const auto amplitude = (float) (std::pow (10.0, -10.0 / 20.0) * std::sqrt (3.0));
    std::vector<float> noise ((size_t) sampleRate);
    std::uint32_t state = 0x12345678u;

    for (auto& sample : noise)
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        sample = amplitude * ((float) state / 2147483648.0f - 1.0f);
    }

    return noise;
}

// A host's audio thread: one block every 10 ms, silent or noisy as asked, until stopped.
class AudioThread
{
public:
    explicit AudioThread (vst3host::ProcessingSession& sessionToRun)
        : session (sessionToRun),
          noise (makeNoise()),
          thread ([this] { run(); })
    {
    }

    ~AudioThread()
    {
        running = false;
        thread.join();
    }

    void setNoisy (bool shouldBeNoisy) { noisy = shouldBeNoisy; }

private:
    void run()
    {
        auto due = Clock::now();
        size_t position = 0;

        while (running)
        {
            for (int channel = 0; channel < session.inputChannelCount (0); ++channel)
            {
                auto* input = session.input (0, channel);

                for (int i = 0; i < blockSize; ++i)
                    input[i] = noisy ? noise[(position + (size_t) i + (size_t) channel * 7919) % noise.size()] : 0.0f;
            }

            position = (position + blockSize) % noise.size();
            session.process (blockSize);

            due += 10ms;
            std::this_thread::sleep_until (due);
        }
    }

    vst3host::ProcessingSession& session;
    const std::vector<float> noise;
    std::atomic<bool> noisy { false };
    std::atomic<bool> running { true };
    std::thread thread;
};

// Percent of one core that the process used while runLoop ran for the given time.
template <typename RunLoop>
double cpuShare (RunLoop&& runLoop, std::chrono::milliseconds duration)
{
    const auto cpuBefore = processCpuSeconds();
    const auto wallBefore = Clock::now();
    runLoop (duration);
    const auto wall = std::chrono::duration<double> (Clock::now() - wallBefore).count();
    return 100.0 * (processCpuSeconds() - cpuBefore) / wall;
}

// Percent of one core used by the host alone and with the view open, in silence and in noise.
struct Figures
{
    double hostSilence = 0.0;
    double hostNoise = 0.0;
    double viewSilence = 0.0;
    double viewNoise = 0.0;
};

double median (std::vector<double> values)
{
    std::sort (values.begin(), values.end());
    const auto middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : 0.5 * (values[middle - 1] + values[middle]);
}

std::optional<Figures> measureAt (vst3host::PluginModule& module, int width, std::chrono::milliseconds measured, std::chrono::milliseconds settling)
{
    const auto height = (int) std::lround (width * 0.45);
    vst3host::PluginInstance instance (module);
    vst3host::ProcessingSession session (instance, sampleRate, blockSize);

    if (! instance.isValid() || ! session.isReady())
    {
        std::fprintf (stderr, "cannot start the plug-in: %s\n", instance.errorMessage().c_str());
        return std::nullopt;
    }

    AudioThread audio (session);
    Figures figures;

    {
        // The host alone: its window and its run loop, with nothing registered to wake it.
        vst3host::X11HostWindow window (width, height);
        vst3host::EventLoop loop;
        auto idle = [&loop] (std::chrono::milliseconds duration) { loop.runFor (duration); };
        loop.runFor (1s);
        figures.hostSilence = cpuShare (idle, measured);
        audio.setNoisy (true);
        figures.hostNoise = cpuShare (idle, measured);
        audio.setNoisy (false);
    }

    vst3host::PluginView view (instance);

    if (! view.isValid() || ! view.open() || ! view.resize (width, height))
    {
        std::fprintf (stderr, "cannot open the view at %d x %d\n", width, height);
        return std::nullopt;
    }

    auto runView = [&view] (std::chrono::milliseconds duration) { view.runFor (duration); };

    // A new editor's needles start upright and fall for a few seconds before they rest.
    view.runFor (settling);
    figures.viewSilence = cpuShare (runView, measured);
    audio.setNoisy (true);
    view.runFor (1s);
    figures.viewNoise = cpuShare (runView, measured);
    audio.setNoisy (false);
    view.close();
    return figures;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf (stderr, "usage: %s <bundle> [seconds per figure] [seconds for the needles to settle] [rounds]\n", argv[0]);
        return 2;
    }

    const std::chrono::milliseconds measured { (long) (1000.0 * (argc > 2 ? std::atof (argv[2]) : 5.0)) };
    const std::chrono::milliseconds settling { (long) (1000.0 * (argc > 3 ? std::atof (argv[3]) : 12.0)) };
    const auto rounds = std::max (1, argc > 4 ? std::atoi (argv[4]) : 1);

    vst3host::PluginModule module (argv[1]);

    if (! module.isLoaded())
    {
        std::fprintf (stderr, "cannot load %s: %s\n", argv[1], module.errorMessage().c_str());
        return 1;
    }

    std::printf ("Editor's share of one core: host process CPU with the view open minus the same loop with an\n"
                 "empty window, audio at 48 kHz in 10 ms blocks, %.1f s per figure, median of %d round(s).\n\n",
                 (double) measured.count() / 1000.0,
                 rounds);
    std::printf ("%6s  %28s  %28s\n", "width", "silence (host, +view, editor)", "noise (host, +view, editor)");

    for (const auto width : widths)
    {
        std::vector<double> hostSilence, hostNoise, viewSilence, viewNoise;

        for (int round = 0; round < rounds; ++round)
        {
            const auto figures = measureAt (module, width, measured, settling);

            if (! figures.has_value())
                return 1;

            hostSilence.push_back (figures->hostSilence);
            hostNoise.push_back (figures->hostNoise);
            viewSilence.push_back (figures->viewSilence);
            viewNoise.push_back (figures->viewNoise);
        }

        std::printf ("%6d  %7.2f %% %7.2f %% %7.2f %%  %7.2f %% %7.2f %% %7.2f %%\n", width, median (hostSilence), median (viewSilence), median (viewSilence) - median (hostSilence), median (hostNoise), median (viewNoise), median (viewNoise) - median (hostNoise));
        std::fflush (stdout);
    }

    return 0;
}
