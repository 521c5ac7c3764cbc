/*
 * Loads the bundle and makes one instance before each test, destroys them in reverse order after
 * it, and lets tests push parameter changes through one processed block or read back the
 * controller's values.
 */
#include "HostFixture.h"

#include "ProcessingSession.h"

#include <cstdlib>

std::string bundleUnderTest()
{
    if (const auto* overridden = std::getenv ("TARNWICK_VST3_BUNDLE"))
        return overridden;

    return TARNWICK_VST3_BUNDLE_PATH;
}

void HostTest::SetUp()
{
    module = std::make_unique<vst3host::PluginModule> (bundleUnderTest());
    // A failed assertion here ends SetUp, so the test body does not run against an unloaded
    // module.
    ASSERT_TRUE (module->isLoaded()) << module->errorMessage();

    instance = std::make_unique<vst3host::PluginInstance> (*module);
    ASSERT_TRUE (instance->isValid()) << instance->errorMessage();
}

void HostTest::TearDown()
{
    // Instances go before the module that made them.
    instance.reset();
    module.reset();
}

void HostTest::automate (const std::vector<std::pair<Steinberg::Vst::ParamID, double>>& changes)
{
    // One 64-sample block at 48 kHz, so every change lands in the same block.
    vst3host::ProcessingSession session (plugin(), 48000.0, 64);
    ASSERT_TRUE (session.isReady());

    for (const auto& [id, value] : changes)
        session.inputChanges().add (id, value);

    ASSERT_TRUE (session.process (64));
}

std::vector<double> HostTest::controllerValues()
{
    std::vector<double> values;

    for (const auto& parameter : plugin().parameters())
        values.push_back (plugin().controller().getParamNormalized (parameter.id));

    return values;
}
