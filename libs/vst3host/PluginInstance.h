#pragma once

#include "MemoryStream.h"
#include "PluginModule.h"
#include "RecordingComponentHandler.h"

#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivstmessage.h>
#include <pluginterfaces/vst/ivstunits.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vst3host
{
struct BusInfo
{
    std::string name;
    Steinberg::int32 channelCount = 0;
    Steinberg::Vst::BusType busType = Steinberg::Vst::kMain;
    Steinberg::uint32 flags = 0;
};

struct ParameterInfo
{
    Steinberg::Vst::ParamID id = 0;
    std::string title;
    std::string shortTitle;
    std::string units;
    Steinberg::int32 stepCount = 0;
    Steinberg::Vst::ParamValue defaultNormalizedValue = 0.0;
    Steinberg::Vst::UnitID unitId = 0;
    Steinberg::int32 flags = 0;
};

struct UnitInfo
{
    Steinberg::Vst::UnitID id = 0;
    Steinberg::Vst::UnitID parentUnitId = 0;
    std::string name;
    Steinberg::Vst::ProgramListID programListId = 0;
};

struct ProgramListInfo
{
    Steinberg::Vst::ProgramListID id = 0;
    std::string name;
    std::vector<std::string> programNames;
};

// One instance of a plug-in as a host holds it: the component (with its audio processor) and its edit
// controller, initialised with the module's host context, connected to each other, the controller reporting to
// a recording component handler and brought up to the component's state. Keep the module alive longer.
class PluginInstance
{
public:
    // Instantiates the module's first "Audio Module Class"; check isValid() afterwards.
    explicit PluginInstance (PluginModule& module);
    ~PluginInstance();

    PluginInstance (const PluginInstance&) = delete;
    PluginInstance& operator= (const PluginInstance&) = delete;

    bool isValid() const { return error.empty(); }
    const std::string& errorMessage() const { return error; }

    Steinberg::Vst::IComponent& component() const { return *componentPart; }
    Steinberg::Vst::IAudioProcessor& audioProcessor() const { return *processorPart; }
    Steinberg::Vst::IEditController& controller() const { return *controllerPart; }
    RecordingComponentHandler& componentHandler() const { return *handler; }

    std::vector<BusInfo> buses (Steinberg::Vst::MediaType type, Steinberg::Vst::BusDirection direction) const;
    std::optional<Steinberg::Vst::SpeakerArrangement> busArrangement (Steinberg::Vst::BusDirection direction, int index) const;
    bool setBusArrangements (std::vector<Steinberg::Vst::SpeakerArrangement> inputs,
                             std::vector<Steinberg::Vst::SpeakerArrangement> outputs);

    // Parameters as the controller presents them, in its order.
    std::vector<ParameterInfo> parameters() const;
    std::optional<std::string> valueText (Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue normalized) const;
    std::optional<Steinberg::Vst::ParamValue> normalizedFromText (Steinberg::Vst::ParamID id, const std::string& text) const;

    // Units and program lists; empty when the controller has no IUnitInfo.
    std::vector<UnitInfo> units() const;
    std::vector<ProgramListInfo> programLists() const;

    // The component's state stream, as a host stores it in a project.
    std::vector<std::uint8_t> saveState() const;

    // Restores a stored stream into the component and then into the controller, as hosts do on loading;
    // false when the component refuses it.
    bool restoreState (const std::vector<std::uint8_t>& bytes);

private:
    bool createController (PluginModule& module);
    bool connectParts();
    void synchroniseController();
    void passStateToController (MemoryStream& stream);

    Steinberg::IPtr<Steinberg::Vst::IComponent> componentPart;
    Steinberg::IPtr<Steinberg::Vst::IAudioProcessor> processorPart;
    Steinberg::IPtr<Steinberg::Vst::IEditController> controllerPart;
    Steinberg::IPtr<Steinberg::Vst::IUnitInfo> unitInfo;
    Steinberg::IPtr<Steinberg::Vst::IConnectionPoint> componentConnection;
    Steinberg::IPtr<Steinberg::Vst::IConnectionPoint> controllerConnection;
    Steinberg::IPtr<RecordingComponentHandler> handler;
    bool componentInitialised = false;
    bool controllerInitialised = false;
    bool controllerIsComponent = false;
    std::string error;
};
} // namespace vst3host
