// The framework's plug-in message thread on Linux, which serves the plug-in while no view is attached
// to a host run loop: it sleeps until there is work, still runs the plug-in's timers, and goes with the
// last instance.
#include "HostFixture.h"
#include "HostObject.h"
#include "RunLoop.h"
#include "ThreadActivity.h"

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace
{
using namespace std::chrono_literals;

struct IdleCase
{
    const char* name;
    int instanceCount;
    bool offerRunLoop;
};

const IdleCase idleCases[] {
    { "OneInstance", 1, false },
    { "OneInstanceWithRunLoopOffered", 1, true },
    { "SixteenInstances", 16, false },
    { "SixteenInstancesWithRunLoopOffered", 16, true },
};

class IdleMessageThreadTest : public ::testing::TestWithParam<IdleCase>
{
};

TEST_P (IdleMessageThreadTest, SleepsBetweenTimerTicksAndEndsWithTheLastInstance)
{
    // JUCE names the thread "JUCE Plugin Message Thread", longer than the kernel takes: it keeps the
    // process's name, the one such thread that the plug-in starts.
    const auto threadsBeforeLoading = vst3host::threadIds();
    const auto runLoop = GetParam().offerRunLoop ? Steinberg::owned (new vst3host::HostObject<vst3host::RunLoop>()) : nullptr;
    vst3host::PluginModule module (bundleUnderTest(), "Tarnwick VST3 Host", runLoop);
    ASSERT_TRUE (module.isLoaded()) << module.errorMessage();

    std::vector<std::unique_ptr<vst3host::PluginInstance>> instances;

    for (int i = 0; i < GetParam().instanceCount; ++i)
    {
        instances.push_back (std::make_unique<vst3host::PluginInstance> (module));
        ASSERT_TRUE (instances.back()->isValid()) << instances.back()->errorMessage();
    }

    const auto thread = vst3host::findUnnamedThreadStartedSince (threadsBeforeLoading);
    ASSERT_TRUE (thread.has_value());

    // A host that offers a run loop runs it; the other sleeps.
    const auto idle = [&runLoop] (std::chrono::milliseconds duration) {
        if (runLoop != nullptr)
            runLoop->eventLoop().runFor (duration);
        else
            std::this_thread::sleep_for (duration);
    };

    idle (1s);
    const auto before = vst3host::wakeups (*thread);
    idle (2s);
    const auto after = vst3host::wakeups (*thread);
    ASSERT_TRUE (before.has_value() && after.has_value());

    // A thread that polls wakes about 1,800 times in 2 s. The parameter trees' timers, at 10 Hz slowing
    // to 2 Hz each, wake it at least once and, even ticking apart, at most 320 times.
    const auto wakeups = *after - *before;
    EXPECT_GT (wakeups, 0);
    EXPECT_LT (wakeups, 500);

    instances.clear();
    EXPECT_TRUE (vst3host::waitForThreadToEnd (*thread, 5s));
}

INSTANTIATE_TEST_SUITE_P (Idle, IdleMessageThreadTest, ::testing::ValuesIn (idleCases), [] (const auto& info) { return std::string (info.param.name); });
} // namespace
