// tarnwick-idle-cpu: what a loaded plug-in costs a host that does nothing with it, measured in our own host.
//
// Idle figures: for 1 and for 16 instances (component and controller, no editor, no audio), the host
// loads the module, creates the instances, waits for them to settle and then reports the process's CPU
// as a share of one core, the framework's plug-in message thread's part of it, and how often that thread
// woke up, per second of wall time; and whether the thread ended once the last instance had gone. Each
// case runs once with a host context that offers no IRunLoop, the host's main thread asleep, and once
// with one that offers it, the host's main thread running that loop.
//
// Cycles (--cycles): instances created, restored from a saved state, saved and destroyed in turn; then
// instances whose editor is opened in a frame that offers IRunLoop and closed again before the instance
// goes. Reports how long each destroy took (median, 99th percentile, longest) and whether every save
// matched the state restored.
//
// usage: tarnwick-idle-cpu <bundle> [seconds per figure, default 30] [seconds to settle, default 10]
//        tarnwick-idle-cpu --cycles <bundle> [instance cycles, default 1000] [editor cycles, default 200]

#include "HostObject.h"
#include "PluginInstance.h"
#include "PluginModule.h"
#include "PluginView.h"
#include "RunLoop.h"
#include "ThreadActivity.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <time.h>

namespace
{
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

double processCpuSeconds()
{
    timespec now {};
    clock_gettime (CLOCK_PROCESS_CPUTIME_ID, &now);
    return (double) now.tv_sec + (double) now.tv_nsec * 1.0e-9;
}

// A host whose context offers a run loop or not, and which waits the way such a host would: running
// that loop, or asleep.
class IdleHost
{
public:
    IdleHost (const std::string& bundle, bool offerRunLoop)
        : runLoop (offerRunLoop ? Steinberg::owned (new vst3host::HostObject<vst3host::RunLoop>()) : nullptr),
          module (bundle, "Tarnwick idle host", runLoop)
    {
    }

    vst3host::PluginModule& pluginModule() { return module; }

    void wait (std::chrono::milliseconds duration)
    {
        if (runLoop != nullptr)
            runLoop->eventLoop().runFor (duration);
        else
            std::this_thread::sleep_for (duration);
    }

private:
    Steinberg::IPtr<vst3host::HostObject<vst3host::RunLoop>> runLoop;
    vst3host::PluginModule module;
};

struct IdleFigures
{
    double cpuPercent = 0.0;
    double messageThreadCpuPercent = 0.0;
    double wakeupsPerSecond = 0.0;
    bool threadEndedWithLastInstance = false;
};

std::optional<IdleFigures> measureIdle (const std::string& bundle, int instanceCount, bool offerRunLoop, std::chrono::milliseconds measured, std::chrono::milliseconds settling)
{
    // JUCE's name for its plug-in message thread is longer than the kernel takes, so the thread keeps the
    // host's name: it is the one such thread that the plug-in starts.
    const auto hostThreads = vst3host::threadIds();
    IdleHost host (bundle, offerRunLoop);

    if (! host.pluginModule().isLoaded())
    {
        std::fprintf (stderr, "cannot load %s: %s\n", bundle.c_str(), host.pluginModule().errorMessage().c_str());
        return std::nullopt;
    }

    std::vector<std::unique_ptr<vst3host::PluginInstance>> instances;

    for (int i = 0; i < instanceCount; ++i)
    {
        instances.push_back (std::make_unique<vst3host::PluginInstance> (host.pluginModule()));

        if (! instances.back()->isValid())
        {
            std::fprintf (stderr, "cannot create an instance: %s\n", instances.back()->errorMessage().c_str());
            return std::nullopt;
        }
    }

    host.wait (settling);

    const auto thread = vst3host::findUnnamedThreadStartedSince (hostThreads);
    const auto wakeupsBefore = thread.has_value() ? vst3host::wakeups (*thread) : std::nullopt;
    const auto threadCpuBefore = thread.has_value() ? vst3host::cpuSeconds (*thread) : std::nullopt;

    if (! wakeupsBefore.has_value() || ! threadCpuBefore.has_value())
    {
        std::fprintf (stderr, "cannot tell the plug-in's message thread among the host's threads\n");
        return std::nullopt;
    }

    const auto cpuBefore = processCpuSeconds();
    const auto wallBefore = Clock::now();
    host.wait (measured);
    const auto wall = std::chrono::duration<double> (Clock::now() - wallBefore).count();
    const auto cpu = processCpuSeconds() - cpuBefore;
    const auto wakeupsAfter = vst3host::wakeups (*thread);
    const auto threadCpuAfter = vst3host::cpuSeconds (*thread);

    if (! wakeupsAfter.has_value() || ! threadCpuAfter.has_value())
    {
        std::fprintf (stderr, "the message thread ended while the instances were idle\n");
        return std::nullopt;
    }

    instances.clear();

    IdleFigures figures;
    figures.cpuPercent = 100.0 * cpu / wall;
    figures.messageThreadCpuPercent = 100.0 * (*threadCpuAfter - *threadCpuBefore) / wall;
    figures.wakeupsPerSecond = (double) (*wakeupsAfter - *wakeupsBefore) / wall;
    figures.threadEndedWithLastInstance = vst3host::waitForThreadToEnd (*thread, 5s);
    return figures;
}

int printIdleFigures (const std::string& bundle, std::chrono::milliseconds measured, std::chrono::milliseconds settling)
{
    std::printf ("Idle host, no editor, no audio: process CPU as a share of one core, the plug-in message thread's part\n"
                 "of it and that thread's wakeups per second, over %.1f s after %.1f s to settle.\n\n",
                 (double) measured.count() / 1000.0,
                 (double) settling.count() / 1000.0);
    std::printf ("%9s  %8s  %8s  %14s  %10s  %s\n", "instances", "IRunLoop", "CPU", "message thread", "wakeups/s", "thread ended with the last instance");

    for (const auto instanceCount : { 1, 16 })
    {
        for (const auto offerRunLoop : { false, true })
        {
            const auto figures = measureIdle (bundle, instanceCount, offerRunLoop, measured, settling);

            if (! figures.has_value())
                return 1;

            std::printf ("%9d  %8s  %6.3f %%  %12.3f %%  %10.1f  %s\n", instanceCount, offerRunLoop ? "offered" : "none", figures->cpuPercent, figures->messageThreadCpuPercent, figures->wakeupsPerSecond, figures->threadEndedWithLastInstance ? "yes" : "NO");
            std::fflush (stdout);
        }
    }

    return 0;
}

struct CycleResults
{
    std::vector<double> destroyMilliseconds;
    int savesMatchingRestore = 0;
};

// Each cycle gets a new instance, does its work with it and then times the instance's destruction.
template <typename Work>
std::optional<CycleResults> runCycles (vst3host::PluginModule& module, int cycles, Work&& work)
{
    CycleResults results;

    for (int cycle = 0; cycle < cycles; ++cycle)
    {
        auto instance = std::make_unique<vst3host::PluginInstance> (module);

        if (! instance->isValid() || ! work (*instance, results))
        {
            std::fprintf (stderr, "cycle %d failed %s\n", cycle, instance->errorMessage().c_str());
            return std::nullopt;
        }

        const auto before = Clock::now();
        instance.reset();
        results.destroyMilliseconds.push_back (Milliseconds (Clock::now() - before).count());
    }

    return results;
}

void printDestroyTimes (const char* what, int cycles, std::vector<double> milliseconds)
{
    std::sort (milliseconds.begin(), milliseconds.end());
    const auto at = [&] (double fraction) { return milliseconds[(size_t) std::ceil (fraction * (double) milliseconds.size()) - 1]; };
    std::printf ("%-40s %5d  %9.3f  %9.3f  %9.3f\n", what, cycles, at (0.5), at (0.99), milliseconds.back());
}

int printCycles (const std::string& bundle, int instanceCycles, int editorCycles)
{
    IdleHost host (bundle, false);
    auto& module = host.pluginModule();

    if (! module.isLoaded())
    {
        std::fprintf (stderr, "cannot load %s: %s\n", bundle.c_str(), module.errorMessage().c_str());
        return 1;
    }

    const auto saved = vst3host::PluginInstance (module).saveState();

    const auto restored = runCycles (module, instanceCycles, [&saved] (vst3host::PluginInstance& instance, CycleResults& results) {
        if (! instance.restoreState (saved))
            return false;

        results.savesMatchingRestore += instance.saveState() == saved ? 1 : 0;
        return true;
    });

    if (! restored.has_value())
        return 1;

    const auto edited = runCycles (module, editorCycles, [] (vst3host::PluginInstance& instance, CycleResults&) {
        vst3host::PluginView view (instance);

        if (! view.isValid() || ! view.open())
            return false;

        view.runFor (20ms);
        view.close();
        return true;
    });

    if (! edited.has_value())
        return 1;

    std::printf ("Instance destroy times, ms (editor cycles: opened in a frame that offers IRunLoop, closed, then destroyed).\n\n");
    std::printf ("%-40s %5s  %9s  %9s  %9s\n", "cycle", "count", "median", "p99", "longest");
    printDestroyTimes ("create, restore, save, destroy", instanceCycles, restored->destroyMilliseconds);
    printDestroyTimes ("create, open and close editor, destroy", editorCycles, edited->destroyMilliseconds);
    std::printf ("\nSaves identical to the state restored: %d of %d\n", restored->savesMatchingRestore, instanceCycles);
    return restored->savesMatchingRestore == instanceCycles ? 0 : 1;
}

double argumentOr (int argc, char** argv, int index, double fallback)
{
    return argc > index ? std::atof (argv[index]) : fallback;
}
} // namespace

int main (int argc, char** argv)
{
    const auto cycles = argc > 1 && std::string (argv[1]) == "--cycles";
    const auto bundleIndex = cycles ? 2 : 1;

    if (argc <= bundleIndex)
    {
        std::fprintf (stderr, "usage: %s <bundle> [seconds per figure] [seconds to settle]\n"
                              "       %s --cycles <bundle> [instance cycles] [editor cycles]\n",
                      argv[0],
                      argv[0]);
        return 2;
    }

    const std::string bundle = argv[bundleIndex];

    if (cycles)
        return printCycles (bundle, (int) argumentOr (argc, argv, 3, 1000), (int) argumentOr (argc, argv, 4, 200));

    const std::chrono::milliseconds measured { (long) (1000.0 * argumentOr (argc, argv, 2, 30.0)) };
    const std::chrono::milliseconds settling { (long) (1000.0 * argumentOr (argc, argv, 3, 10.0)) };
    return printIdleFigures (bundle, measured, settling);
}
