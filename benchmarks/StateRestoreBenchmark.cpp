#include "HostileStates.h"
#include "MemoryStream.h"
#include "PluginInstance.h"
#include "PluginModule.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <pthread.h>
#include <string>

// What a host waits for when it loads a project (IComponent::setState, on its main thread and on a
// thread with a small stack), when it saves one afterwards (IComponent::getState) and when it loads that
// save again into a new instance, through the built bundle: the plug-in's own state, one with foreign
// content, the shapes whose cost grows with their size at the largest the restore accepts, and the
// reported states, with the well-formed ones a restore once refused.
namespace
{
using namespace Steinberg;

std::string bundleUnderTest()
{
    // The plug-in opens its per-user settings file: keep it away from the real home.
    static char home[] = "/tmp/tarnwick-benchmarks-XXXXXX";
    if (mkdtemp (home) != nullptr)
        setenv ("HOME", home, 1);

    const auto* overridden = std::getenv ("TARNWICK_VST3_BUNDLE");
    return overridden != nullptr ? overridden : TARNWICK_VST3_BUNDLE_PATH;
}

struct Plugin
{
    Plugin() : module (bundleUnderTest()),
               instance (module) {}

    vst3host::PluginModule module;
    vst3host::PluginInstance instance;
};

Plugin& plugin()
{
    static Plugin loaded;
    return loaded;
}

tresult restore (const std::vector<std::uint8_t>& stream)
{
    const auto host = owned (new vst3host::MemoryStream (stream));
    return plugin().instance.component().setState (host);
}

std::vector<std::uint8_t> ownState()
{
    static const auto fresh = plugin().instance.saveState();
    return fresh;
}

struct Case
{
    std::string name;
    std::function<std::vector<std::uint8_t>()> make;
    // Whether restoring it over the plug-in's own state changes what a save gives: true for what the restore
    // takes, false for what it refuses. Each benchmark checks this before it times anything.
    bool changesTheSave;
};

// False, with the benchmark skipped, when the plug-in is missing or the case is not what it claims.
bool prepare (benchmark::State& state, const Case& c, const std::vector<std::uint8_t>& stream)
{
    if (! plugin().instance.isValid())
    {
        state.SkipWithError (plugin().instance.errorMessage().c_str());
        return false;
    }

    restore (ownState());
    restore (stream);

    if ((plugin().instance.saveState() != ownState()) != c.changesTheSave)
    {
        state.SkipWithError (c.changesTheSave ? "the restore refused this state" : "this state changed the save");
        return false;
    }

    return true;
}

void restoreState (benchmark::State& state, const Case& c)
{
    const auto stream = c.make();

    if (! prepare (state, c, stream))
        return;

    for (auto _ : state)
        benchmark::DoNotOptimize (restore (stream));

    state.SetBytesProcessed ((std::int64_t) (state.iterations() * stream.size()));
}

// Hosts load projects on threads of their own, and not every one has a large stack or the main heap.
// Each iteration starts and joins such a thread, some tens of microseconds of the time.
void restoreStateOnASmallStack (benchmark::State& state, const Case& c)
{
    const auto stream = c.make();

    if (! prepare (state, c, stream))
        return;

    pthread_attr_t attributes;
    pthread_attr_init (&attributes);
    pthread_attr_setstacksize (&attributes, 256 * 1024);

    for (auto _ : state)
    {
        pthread_t thread;
        pthread_create (
            &thread, &attributes, [] (void* bytes) -> void* {
                restore (*static_cast<const std::vector<std::uint8_t>*> (bytes));
                return nullptr;
            },
            const_cast<std::vector<std::uint8_t>*> (&stream));
        pthread_join (thread, nullptr);
    }

    pthread_attr_destroy (&attributes);
}

void saveAfterRestoring (benchmark::State& state, const Case& c)
{
    if (! prepare (state, c, c.make()))
        return;

    for (auto _ : state)
        benchmark::DoNotOptimize (plugin().instance.saveState());

    restore (ownState());
}

void restoreTheSaveIntoANewInstance (benchmark::State& state, const Case& c)
{
    if (! prepare (state, c, c.make()))
        return;

    const auto saved = plugin().instance.saveState();
    restore (ownState());

    for (auto _ : state)
    {
        state.PauseTiming();
        auto later = std::make_unique<vst3host::PluginInstance> (plugin().module);
        const auto stream = owned (new vst3host::MemoryStream (saved));
        state.ResumeTiming();

        benchmark::DoNotOptimize (later->component().setState (stream));

        state.PauseTiming();
        later.reset();
        state.ResumeTiming();
    }
}

// Restores one after another, each with names that none before it had, as project after project with
// foreign content might bring: the framework keeps every name it meets in a global pool.
void restoreNamesOfTheirOwnEveryTime (benchmark::State& state)
{
    if (! plugin().instance.isValid())
    {
        state.SkipWithError (plugin().instance.errorMessage().c_str());
        return;
    }

    int round = 0;

    for (auto _ : state)
    {
        state.PauseTiming();
        const auto stream = stateWithElements (4036, 2, 1020, "r" + std::to_string (round++) + "n");
        state.ResumeTiming();

        benchmark::DoNotOptimize (restore (stream));
    }

    restore (ownState());
}

const std::vector<Case>& cases()
{
    static const auto all = [] {
        std::vector<Case> list {
            { "own", [] { return ownState(); }, false },
            { "foreign64k", [] { return stateWithForeignContent (ownState(), 64 * 1024); }, true },

            // The largest of each shape that a restore accepts, with room for the parameters a save adds.
            { "accepted/attributes128x63", [] { return stateWithElements (63, 128, 1020); }, true },
            { "accepted/elements4036x2", [] { return stateWithElements (4036, 2, 1020); }, true },
            // 256 KiB of names that share all but their last digits, and 1,020 of them different.
            { "accepted/names256KiB", [] { return stateWithElements (685, 2, 1020, std::string (124, 'n')); }, true },
            { "accepted/referencesInOneValue208000", [] { return stateWithReferencesInOneValue (208000, 0); }, true },
            { "accepted/textBeyondAscii130000", [] { return stateWithTextBeyondAscii (130000); }, true },
            { "accepted/value1MB", [] { return stateWithLongValue ((1 << 20) - 8192); }, true },
            { "accepted/value1MBIn16MB", [] { return paddedBehindTheText (stateWithLongValue ((1 << 20) - 8192), 16 << 20); }, true },
            { "accepted/textNodes131000", [] { return stateWithTextNodes (131000); }, true },
            { "accepted/instructions209000", [] { return stateWithInstructions (209000); }, true },
            { "accepted/nesting256", [] { return stateWithNesting (256); }, true },
            { "accepted/unterminatedClosingTag1KB", [] { return stateWithUnterminatedClosingTag (256, 1020); }, true },

            // Sizes reported before, which used to take seconds or minutes.
            { "reported/references400000", [] { return stateWithReferences (400000, 400000); }, false },
            { "reported/elements100000", [] { return stateWithElements (100000, 0, 100000); }, false },
            { "reported/unterminatedClosingTag16MB", [] { return stateWithUnterminatedClosingTag (256, 16 << 20); }, false },
        };

        // Every state of the host tests' tables, named in one word.
        const auto add = [&list] (const std::string& group, const std::vector<HostileState>& states) {
            for (const auto& state : states)
            {
                auto name = group + state.name;
                name.erase (std::remove (name.begin(), name.end(), ','), name.end());
                std::replace (name.begin(), name.end(), ' ', '-');
                list.push_back ({ name, [stream = state.stream] { return stream; }, state.restores });
            }
        };

        add ("reported/", hostileStates());
        add ("wellFormed/", wellFormedStates());

        return list;
    }();
    return all;
}

const bool registered = [] {
    for (const auto& c : cases())
    {
        benchmark::RegisterBenchmark ((std::string ("setState/") + c.name).c_str(), restoreState, c)->Unit (benchmark::kMillisecond);
        benchmark::RegisterBenchmark ((std::string ("setStateOnASmallStack/") + c.name).c_str(), restoreStateOnASmallStack, c)->Unit (benchmark::kMillisecond);
        benchmark::RegisterBenchmark ((std::string ("getStateAfter/") + c.name).c_str(), saveAfterRestoring, c)->Unit (benchmark::kMillisecond);
        benchmark::RegisterBenchmark ((std::string ("setStateOfTheSaveInANewInstance/") + c.name).c_str(), restoreTheSaveIntoANewInstance, c)->Unit (benchmark::kMillisecond);
    }

    benchmark::RegisterBenchmark ("setState/accepted/elements4036x2WithNamesOfTheirOwnEveryTime", restoreNamesOfTheirOwnEveryTime)
        ->Unit (benchmark::kMillisecond)
        ->Iterations (400);

    return true;
}();
} // namespace
