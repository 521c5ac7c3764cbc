#include "ScopedLocale.h"

#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivstmessage.h>
#include <public.sdk/source/common/memorystream.h>
#include <public.sdk/source/vst/hosting/hostclasses.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

// Loads a project's state the way a host does, through the VST3 wrapper's IComponent::setState, with
// whatever bytes the fuzzer makes up, then checks what a host relies on: every parameter the controller
// shows stays a finite normalised value, the same bytes restore to the same state whatever the C
// library's locale, and the plug-in's own save of the result restores to itself.
//
// The wrapper and the plug-in are linked into this program rather than loaded, so that both are built
// with the sanitizers and covered; the program talks to them through the factory alone.
using namespace Steinberg;

extern "C" IPluginFactory* PLUGIN_API GetPluginFactory();
extern "C" bool ModuleEntry (void*);

namespace
{
using Bytes = std::vector<std::uint8_t>;

void require (bool condition, const char* what)
{
    if (! condition)
    {
        std::fprintf (stderr, "%s\n", what);
        std::abort();
    }
}

template <typename Interface>
IPtr<Interface> create (IPluginFactory& factory, const TUID classId)
{
    void* object = nullptr;
    require (factory.createInstance (classId, Interface::iid, &object) == kResultOk && object != nullptr, "the factory made nothing");
    return owned (static_cast<Interface*> (object));
}

class Host
{
public:
    Host()
    {
        require (ModuleEntry (nullptr), "the module refused to start");
        auto& factory = *GetPluginFactory();

        for (int32 i = 0; i < factory.countClasses(); ++i)
        {
            PClassInfo info {};
            if (factory.getClassInfo (i, &info) == kResultOk && std::strcmp (info.category, kVstAudioEffectClass) == 0)
                component = create<Vst::IComponent> (factory, info.cid);
        }

        require (component != nullptr && component->initialize (application) == kResultOk, "no component");

        TUID controllerClass {};
        require (component->getControllerClassId (controllerClass) == kResultOk, "no controller class");
        controller = create<Vst::IEditController> (factory, controllerClass);
        require (controller->initialize (application) == kResultOk, "no controller");

        // Connected, the controller shows the component's parameter values, as in a host.
        FUnknownPtr<Vst::IConnectionPoint> componentPoint (component), controllerPoint (controller);
        require (componentPoint->connect (controllerPoint) == kResultOk && controllerPoint->connect (componentPoint) == kResultOk, "no connection");

        fresh = save();
    }

    // As a host loads a project, the component takes the state, then the controller, and what the plug-in
    // saves then is returned. Every load starts from a fresh instance's state, so that a finding
    // reproduces on its own and a refused state shows as the fresh one.
    Bytes savedAfterLoading (const Bytes& bytes)
    {
        restore (fresh);
        restore (bytes);

        auto stream = owned (new MemoryStream (const_cast<std::uint8_t*> (bytes.data()), (TSize) bytes.size()));
        controller->setComponentState (stream);

        for (int32 i = 0; i < controller->getParameterCount(); ++i)
        {
            Vst::ParameterInfo info {};
            require (controller->getParameterInfo (i, info) == kResultOk, "a parameter went missing");
            const auto value = controller->getParamNormalized (info.id);
            require (std::isfinite (value) && value >= 0.0 && value <= 1.0, "a parameter left its range");
        }

        return save();
    }

    Bytes fresh;

private:
    void restore (const Bytes& bytes)
    {
        auto stream = owned (new MemoryStream (const_cast<std::uint8_t*> (bytes.data()), (TSize) bytes.size()));
        component->setState (stream);
    }

    Bytes save()
    {
        auto stream = owned (new MemoryStream);
        require (component->getState (stream) == kResultOk, "a save was refused");
        const auto* data = reinterpret_cast<const std::uint8_t*> (stream->getData());
        return Bytes (data, data + stream->getSize());
    }

    IPtr<Vst::HostApplication> application = owned (new Vst::HostApplication);
    IPtr<Vst::IComponent> component;
    IPtr<Vst::IEditController> controller;
};
} // namespace

// The entry points that the fuzzer and the sanitizer runtimes look up.
extern "C" const char* __asan_default_options();
extern "C" const char* __ubsan_default_options();
extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size);

// A string's buffer has a few bytes of slack behind its terminating zero, which AddressSanitizer does
// not guard. Filled with spaces instead of its usual 0xbe, the slack lets a parser that stepped over the
// zero read on until it leaves the buffer, where the overrun is reported.
extern "C" const char* __asan_default_options()
{
    return "malloc_fill_byte=32";
}

// Every report stops the run, but for the framework's own overflow that the suppression list names.
extern "C" const char* __ubsan_default_options()
{
    return "halt_on_error=1:print_stacktrace=1:suppressions=" TARNWICK_UBSAN_SUPPRESSIONS;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static Host host;
    const Bytes input (data, data + size);

    const auto saved = host.savedAfterLoading (input);
    const auto restored = saved != host.fresh;

    require (! restored || host.savedAfterLoading (saved) == saved, "a save did not restore to itself");

    const ScopedLocale utf8 ("C.UTF-8");
    require (utf8.isSet(), "no C.UTF-8 locale");
    require (host.savedAfterLoading (input) == saved, "the locale changed what a restore read");
    require (! restored || host.savedAfterLoading (saved) == saved, "a save did not restore to itself under a UTF-8 locale");

    return 0;
}
