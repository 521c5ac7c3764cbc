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

void restoreState (benchmark::State& state, const std::function<std::vector<std::uint8_t>()>& make)
{
    if (! plugin().instance.isValid())
        return state.SkipWithError (plugin().instance.errorMessage().c_str());

    const auto stream = make();

    for (auto _ : state)
        benchmark::DoNotOptimize (restore (stream));

    state.SetBytesProcessed ((std::int64_t) (state.iterations() * stream.size()));
}

void saveAfterRestoring (benchmark::State& state, const std::function<std::vector<std::uint8_t>()>& make)
{
    if (! plugin().instance.isValid())
        return state.SkipWithError (plugin().instance.errorMessage().c_str());

    restore (make());

    for (auto _ : state)
        benchmark::DoNotOptimize (plugin().instance.saveState());

    restore (ownState());
}

struct Case
{
    const char* name;
    std::function<std::vector<std::uint8_t>()> make;
};

const std::vector<Case>& cases()
{
    static const std::vector<Case> all {
        { "own", [] { return ownState(); } },
        { "foreign64k", [] { return stateWithForeignContent (ownState(), 64 * 1024); } },

        // The largest of each shape that a restore accepts.
        { "accepted/attributes128x64", [] { return stateWithDistinctElements (64, 128); } },
        { "accepted/elements4095x2", [] { return stateWithDistinctElements (4095, 2); } },
        { "accepted/references16384", [] { return stateWithReferences (16384); } },
        { "accepted/value1MB", [] { return stateWithLongValue ((1 << 20) - 200); } },
        { "accepted/textNodes131000", [] { return stateWithTextNodes (131000); } },
        { "accepted/nesting256", [] { return stateWithNesting (256); } },
        { "accepted/unterminatedClosingTag1KB", [] { return stateWithUnterminatedClosingTag (256, 1020); } },

        // The reported sizes, which used to take seconds, minutes or the host's stack.
        { "reported/attributes100000", [] { return stateWithAttributes (100000); } },
        { "reported/references400000", [] { return stateWithReferences (400000); } },
        { "reported/elements100000", [] { return stateWithDistinctElements (100000); } },
        { "reported/unterminatedClosingTag16MB", [] { return stateWithUnterminatedClosingTag (256, 16 << 20); } },
        { "reported/nestedPrivateTree1500", [] { return stateWithNestedPrivateTree (1500); } },
        { "reported/privateTreeOf2e31Properties", [] { return hostileStates()[2].stream; } },
    };
    return all;
}

const bool registered = [] {
    for (const auto& c : cases())
    {
        benchmark::RegisterBenchmark ((std::string ("setState/") + c.name).c_str(), restoreState, c.make)->Unit (benchmark::kMillisecond);
        benchmark::RegisterBenchmark ((std::string ("getStateAfter/") + c.name).c_str(), saveAfterRestoring, c.make)->Unit (benchmark::kMillisecond);
    }

    return true;
}();
} // namespace
