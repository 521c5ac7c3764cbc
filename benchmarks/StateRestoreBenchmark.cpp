#include "HostileStates.h"
#include "MemoryStream.h"
#include "PluginInstance.h"
#include "PluginModule.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <memory>

// What a host waits for when it loads a project (IComponent::setState) and when it saves one afterwards
// (IComponent::getState), through the built bundle: the plug-in's own state, one with foreign content,
// and the shapes whose cost grows with their size, at and beyond the sizes the restore accepts.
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
    const char* name;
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

void saveAfterRestoring (benchmark::State& state, const Case& c)
{
    if (! prepare (state, c, c.make()))
        return;

    for (auto _ : state)
        benchmark::DoNotOptimize (plugin().instance.saveState());

    restore (ownState());
}

const std::vector<Case>& cases()
{
    static const std::vector<Case> all {
        { "own", [] { return ownState(); }, false },
        { "foreign64k", [] { return stateWithForeignContent (ownState(), 64 * 1024); }, true },

        // The largest of each shape that a restore accepts, with room for the parameters a save adds.
        { "accepted/attributes128x63", [] { return stateWithDistinctElements (63, 128); }, true },
        { "accepted/elements4036x2", [] { return stateWithDistinctElements (4036, 2); }, true },
        { "accepted/references16384", [] { return stateWithReferences (16384); }, true },
        { "accepted/value1MB", [] { return stateWithLongValue ((1 << 20) - 8192); }, true },
        { "accepted/textNodes131000", [] { return stateWithTextNodes (131000); }, true },
        { "accepted/nesting256", [] { return stateWithNesting (256); }, true },
        { "accepted/unterminatedClosingTag1KB", [] { return stateWithUnterminatedClosingTag (256, 1020); }, true },

        // The reported sizes, which used to take seconds, minutes or the host's stack.
        { "reported/attributes100000", [] { return stateWithAttributes (100000); }, false },
        { "reported/references400000", [] { return stateWithReferences (400000); }, false },
        { "reported/elements100000", [] { return stateWithDistinctElements (100000); }, false },
        { "reported/unterminatedClosingTag16MB", [] { return stateWithUnterminatedClosingTag (256, 16 << 20); }, false },
        { "reported/nestedPrivateTree1500", [] { return stateWithNestedPrivateTree (1500); }, false },
        { "reported/privateTreeOf2e31Properties", [] { return hostileStates()[2].stream; }, false },
    };
    return all;
}

const bool registered = [] {
    for (const auto& c : cases())
    {
        benchmark::RegisterBenchmark ((std::string ("setState/") + c.name).c_str(), restoreState, c)->Unit (benchmark::kMillisecond);
        benchmark::RegisterBenchmark ((std::string ("getStateAfter/") + c.name).c_str(), saveAfterRestoring, c)->Unit (benchmark::kMillisecond);
    }

    return true;
}();
} // namespace
