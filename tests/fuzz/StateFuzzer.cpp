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
#include <optional>
#include <vector>

// Loads a project's state the way a host does, through the VST3 wrapper's IComponent::setState, with
// whatever bytes the fuzzer makes up, into a new instance in each of three C library locales, then checks
// what a host relies on: every parameter the controller shows stays a finite normalised value, the same
// bytes restore to the same state whatever the locale, and the plug-in's own save of the result restores
// to itself.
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

// The host's context for every instance; the SDK's host application counts no references.
Vst::HostApplication& hostApplication()
{
    static Vst::HostApplication application;
    return application;
}

// One plug-in instance as a host makes it for a track: the component and its controller, connected.
class Instance
{
public:
    Instance()
    {
        auto& factory = *GetPluginFactory();

        for (int32 i = 0; i < factory.countClasses(); ++i)
        {
            PClassInfo info {};
            if (factory.getClassInfo (i, &info) == kResultOk && std::strcmp (info.category, kVstAudioEffectClass) == 0)
                component = create<Vst::IComponent> (factory, info.cid);
        }

        require (component != nullptr && component->initialize (&hostApplication()) == kResultOk, "no component");

        TUID controllerClass {};
        require (component->getControllerClassId (controllerClass) == kResultOk, "no controller class");
        controller = create<Vst::IEditController> (factory, controllerClass);
        require (controller->initialize (&hostApplication()) == kResultOk, "no controller");

        // Connected, the controller shows the component's parameter values, as in a host.
        componentPoint = FUnknownPtr<Vst::IConnectionPoint> (component);
        controllerPoint = FUnknownPtr<Vst::IConnectionPoint> (controller);
        require (componentPoint->connect (controllerPoint) == kResultOk && controllerPoint->connect (componentPoint) == kResultOk, "no connection");
    }

    ~Instance()
    {
        componentPoint->disconnect (controllerPoint);
        controllerPoint->disconnect (componentPoint);
        controller->terminate();
        component->terminate();
    }

    // As a host loads a project: the component takes the state, then the controller.
    void load (const Bytes& bytes)
    {
        component->setState (owned (new MemoryStream (const_cast<std::uint8_t*> (bytes.data()), (TSize) bytes.size())));
        controller->setComponentState (owned (new MemoryStream (const_cast<std::uint8_t*> (bytes.data()), (TSize) bytes.size())));

        for (int32 i = 0; i < controller->getParameterCount(); ++i)
        {
            Vst::ParameterInfo info {};
            require (controller->getParameterInfo (i, info) == kResultOk, "a parameter went missing");
            const auto value = controller->getParamNormalized (info.id);
            require (std::isfinite (value) && value >= 0.0 && value <= 1.0, "a parameter left its range");
        }
    }

    Bytes save()
    {
        auto stream = owned (new MemoryStream);
        require (component->getState (stream) == kResultOk, "a save was refused");
        const auto* data = reinterpret_cast<const std::uint8_t*> (stream->getData());
        return Bytes (data, data + stream->getSize());
    }

private:
    IPtr<Vst::IComponent> component;
    IPtr<Vst::IEditController> controller;
    FUnknownPtr<Vst::IConnectionPoint> componentPoint, controllerPoint;
};

// An instance that stays for the whole run, as on another track of the host: the framework starts its
// message thread with the first instance and stops it with the last, which would cost every input far
// more than its restore. It is never restored, so it saves what a new instance saves.
Instance& anotherTrack()
{
    static const auto started = ModuleEntry (nullptr);
    require (started, "the module refused to start");
    static Instance instance;
    return instance;
}

// What a new instance saves after loading the bytes: nothing that came before can colour it, and a
// state that one locale refuses and another takes shows as two different saves.
Bytes savedByANewInstanceLoading (const Bytes& bytes)
{
    Instance instance;
    instance.load (bytes);
    return instance.save();
}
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

// Every report stops the run, the framework's as well as ours.
extern "C" const char* __ubsan_default_options()
{
    return "halt_on_error=1:print_stacktrace=1";
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static const auto fresh = anotherTrack().save();

    // The C library's own, UTF-8, and Turkish, which has no capital of "i" but a dotted one.
    const char* const locales[] { "C", "C.UTF-8", "tr_TR.UTF-8" };

    const Bytes input (data, data + size);
    std::optional<Bytes> first;

    for (const auto* locale : locales)
    {
        const ScopedLocale scoped (locale);
        require (scoped.isSet(), "a locale is missing: tools/install-dependencies.sh fuzz makes it");

        const auto saved = savedByANewInstanceLoading (input);
        require (! first.has_value() || saved == *first, "the locale changed what a restore read");
        require (saved == fresh || savedByANewInstanceLoading (saved) == saved, "a save did not restore to itself");
        first = saved;
    }

    return 0;
}
