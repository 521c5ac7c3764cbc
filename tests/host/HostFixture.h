#pragma once

#include "PluginInstance.h"
#include "PluginModule.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// The bundle under test: the one this build made, unless TARNWICK_VST3_BUNDLE names another.
std::string bundleUnderTest();

// Loads the bundle and creates a fresh plug-in instance for every test, as a host does for a new track.
class HostTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    vst3host::PluginModule& pluginModule() { return *module; }
    vst3host::PluginInstance& plugin() { return *instance; }

    // Sends parameter changes to the processor the way host automation does: in one processed block.
    void automate (const std::vector<std::pair<Steinberg::Vst::ParamID, double>>& changes);

    // Every parameter's normalised value as the controller reports it, in host order.
    std::vector<double> controllerValues();

private:
    std::unique_ptr<vst3host::PluginModule> module;
    std::unique_ptr<vst3host::PluginInstance> instance;
};
