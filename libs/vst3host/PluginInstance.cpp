/*
 * Builds a plug-in instance in a fixed order: create and initialise the component, take its audio
 * processor, find or create the controller, connect the two, install the component handler, then
 * copy the component's state into the controller. A failing step sets error and stops, so
 * isValid() is false and later parts stay null. The flags record which initialise calls succeeded,
 * so the destructor terminates only those. The other methods read buses, parameters, units,
 * program lists and state through these parts, converting the SDK's fixed UTF-16 strings to UTF-8.
 */
#include "PluginInstance.h"

#include "MemoryStream.h"
#include "Utf16.h"

namespace vst3host
{
using namespace Steinberg;

// The handler is made in the initialiser list, so it exists even when construction stops early.
PluginInstance::PluginInstance (PluginModule& module) : handler (owned (new RecordingComponentHandler))
{
    if (! module.isLoaded())
    {
        error = "module not loaded: " + module.errorMessage();
        return;
    }

    const auto componentClass = module.findClass (kVstAudioEffectClass);

    if (! componentClass)
    {
        error = "the module has no audio effect class";
        return;
    }

    componentPart = module.createInstance<Vst::IComponent> (componentClass->classId);

    if (componentPart == nullptr)
    {
        error = "the factory could not create the component";
        return;
    }

    if (componentPart->initialize (&module.hostContext()) != kResultOk)
    {
        error = "the component refused to initialise";
        return;
    }

    // Set as soon as initialize succeeds, so the destructor terminates the component even if a
    // later step fails.
    componentInitialised = true;
    processorPart = FUnknownPtr<Vst::IAudioProcessor> (componentPart);

    if (processorPart == nullptr)
    {
        error = "the component has no IAudioProcessor";
        return;
    }

    // Both helpers set error themselves before answering false.
    if (! createController (module) || ! connectParts())
        return;

    unitInfo = FUnknownPtr<Vst::IUnitInfo> (controllerPart);
    // The handler is installed only once the parts are connected; the destructor removes it before
    // terminating anything.
    controllerPart->setComponentHandler (handler);

    synchroniseController();
}

PluginInstance::~PluginInstance()
{
    // Teardown runs in reverse of construction: disconnect both directions, remove the handler,
    // terminate the controller, then the component. A single-component plug-in skips the
    // controller's terminate, because controllerPart is then the component itself and would be
    // terminated twice.
    if (componentConnection != nullptr && controllerConnection != nullptr)
    {
        componentConnection->disconnect (controllerConnection);
        controllerConnection->disconnect (componentConnection);
    }

    if (controllerPart != nullptr)
        controllerPart->setComponentHandler (nullptr);

    if (controllerInitialised && ! controllerIsComponent)
        controllerPart->terminate();

    if (componentInitialised)
        componentPart->terminate();
}

bool PluginInstance::createController (PluginModule& module)
{
    // A single-component plug-in is its own controller; otherwise the component names the controller class.
    controllerPart = FUnknownPtr<Vst::IEditController> (componentPart);

    // The component answered the IEditController query, so both pointers name one object that is
    // already initialised.
    if (controllerPart != nullptr)
    {
        controllerIsComponent = true;
        controllerInitialised = true;
        return true;
    }

    TUID controllerClassId {};

    if (componentPart->getControllerClassId (controllerClassId) != kResultOk)
    {
        error = "the component names no controller class";
        return false;
    }

    controllerPart = module.createInstance<Vst::IEditController> (FUID::fromTUID (controllerClassId));

    if (controllerPart == nullptr)
    {
        error = "the factory could not create the controller";
        return false;
    }

    if (controllerPart->initialize (&module.hostContext()) != kResultOk)
    {
        error = "the controller refused to initialise";
        return false;
    }

    controllerInitialised = true;
    return true;
}

bool PluginInstance::connectParts()
{
    if (controllerIsComponent)
        return true;

    componentConnection = FUnknownPtr<Vst::IConnectionPoint> (componentPart);
    controllerConnection = FUnknownPtr<Vst::IConnectionPoint> (controllerPart);

    // Parts that cannot be connected still work; they just cannot talk to each other.
    if (componentConnection == nullptr || controllerConnection == nullptr)
        return true;

    // The connection is made both ways, component to controller and controller to component; a
    // refusal on either side fails the whole instance.
    if (componentConnection->connect (controllerConnection) != kResultOk
        || controllerConnection->connect (componentConnection) != kResultOk)
    {
        error = "the component and the controller refused to connect";
        return false;
    }

    return true;
}

void PluginInstance::synchroniseController()
{
    // A single-component plug-in already holds its own state, so nothing needs to be passed.
    if (controllerIsComponent)
        return;

    // A component without state leaves the controller at its defaults.
    const auto stream = owned (new MemoryStream);

    if (componentPart->getState (stream) == kResultOk)
        passStateToController (*stream);
}

void PluginInstance::passStateToController (MemoryStream& stream)
{
    // Controllers built on the SDK's EditController answer kNotImplemented even when they took the state,
    // so hosts, and we, ignore the answer.
    stream.seek (0, IBStream::kIBSeekSet, nullptr);
    controllerPart->setComponentState (&stream);
}

//==============================================================================
std::vector<BusInfo> PluginInstance::buses (Vst::MediaType type, Vst::BusDirection direction) const
{
    std::vector<BusInfo> result;
    // Buses the component cannot describe are left out, so a position in the result may differ
    // from the plug-in's bus index.
    const auto count = componentPart->getBusCount (type, direction);

    for (int32 index = 0; index < count; ++index)
    {
        Vst::BusInfo info {};

        if (componentPart->getBusInfo (type, direction, index, info) == kResultOk)
            result.push_back ({ toUtf8 (info.name, 128), info.channelCount, info.busType, info.flags });
    }

    return result;
}

std::optional<Vst::SpeakerArrangement> PluginInstance::busArrangement (Vst::BusDirection direction, int index) const
{
    Vst::SpeakerArrangement arrangement = 0;

    if (processorPart->getBusArrangement (direction, index, arrangement) != kResultOk)
        return std::nullopt;

    return arrangement;
}

// The vectors are taken by value because the SDK call takes non-const pointers to the arrays.
bool PluginInstance::setBusArrangements (std::vector<Vst::SpeakerArrangement> inputs, std::vector<Vst::SpeakerArrangement> outputs)
{
    // Only kResultTrue counts as acceptance; any other answer, such as kResultFalse, gives false.
    return processorPart->setBusArrangements (inputs.data(), (int32) inputs.size(), outputs.data(), (int32) outputs.size())
           == kResultTrue;
}

//==============================================================================
std::vector<ParameterInfo> PluginInstance::parameters() const
{
    std::vector<ParameterInfo> result;
    const auto count = controllerPart->getParameterCount();

    for (int32 index = 0; index < count; ++index)
    {
        Vst::ParameterInfo info {};

        // Parameters the controller cannot describe are left out, so positions in the result may
        // differ from the controller's indices.
        if (controllerPart->getParameterInfo (index, info) == kResultOk)
            result.push_back ({ info.id, toUtf8 (info.title, 128), toUtf8 (info.shortTitle, 128), toUtf8 (info.units, 128), info.stepCount, info.defaultNormalizedValue, info.unitId, info.flags });
    }

    return result;
}

std::optional<std::string> PluginInstance::valueText (Vst::ParamID id, Vst::ParamValue normalized) const
{
    Vst::String128 text {};

    // A value the controller cannot render gives nullopt rather than an empty string.
    if (controllerPart->getParamStringByValue (id, normalized, text) != kResultOk)
        return std::nullopt;

    return toUtf8 (text, 128);
}

std::optional<Vst::ParamValue> PluginInstance::normalizedFromText (Vst::ParamID id, const std::string& text) const
{
    Vst::String128 utf16 {};
    toString128 (text, utf16);
    Vst::ParamValue normalized = 0.0;

    // A text the controller cannot parse gives nullopt rather than zero.
    if (controllerPart->getParamValueByString (id, utf16, normalized) != kResultOk)
        return std::nullopt;

    return normalized;
}

//==============================================================================
std::vector<UnitInfo> PluginInstance::units() const
{
    std::vector<UnitInfo> result;

    // Without IUnitInfo the result is simply empty, not an error.
    if (unitInfo == nullptr)
        return result;

    for (int32 index = 0; index < unitInfo->getUnitCount(); ++index)
    {
        Vst::UnitInfo info {};

        if (unitInfo->getUnitInfo (index, info) == kResultOk)
            result.push_back ({ info.id, info.parentUnitId, toUtf8 (info.name, 128), info.programListId });
    }

    return result;
}

std::vector<ProgramListInfo> PluginInstance::programLists() const
{
    std::vector<ProgramListInfo> result;

    if (unitInfo == nullptr)
        return result;

    for (int32 index = 0; index < unitInfo->getProgramListCount(); ++index)
    {
        Vst::ProgramListInfo info {};

        if (unitInfo->getProgramListInfo (index, info) != kResultOk)
            continue;

        ProgramListInfo list { info.id, toUtf8 (info.name, 128), {} };

        // Names are asked for by position 0 to programCount - 1 and the result of getProgramName
        // is not checked, so every program still gets an entry and positions match program
        // indices; a failed call leaves that entry from the zero-filled array.
        for (int32 program = 0; program < info.programCount; ++program)
        {
            Vst::String128 name {};
            unitInfo->getProgramName (info.id, program, name);
            list.programNames.push_back (toUtf8 (name, 128));
        }

        result.push_back (std::move (list));
    }

    return result;
}

//==============================================================================
std::vector<std::uint8_t> PluginInstance::saveState() const
{
    const auto stream = owned (new MemoryStream);

    // A refused getState gives an empty vector.
    if (componentPart->getState (stream) != kResultOk)
        return {};

    return stream->bytes();
}

bool PluginInstance::restoreState (const std::vector<std::uint8_t>& bytes)
{
    // The same stream then goes to the controller; passStateToController seeks back to the start
    // first, since setState has moved the read position.
    const auto stream = owned (new MemoryStream (bytes));

    if (componentPart->setState (stream) != kResultOk)
        return false;

    if (! controllerIsComponent)
        passStateToController (*stream);

    return true;
}
} // namespace vst3host
