#include "ExpectedParameters.h"
#include "HostFixture.h"
#include "HostileStates.h"
#include "MemoryStream.h"
#include "ScopedLocale.h"
#include "StateStream.h"

#include <charconv>
#include <optional>
#include <pthread.h>

namespace
{
using namespace Steinberg;

class HostileStateTest : public HostTest
{
};

// Hosts load projects on threads of their own, and not every one has a large stack.
constexpr std::size_t smallStack = 256 * 1024;

void setStateOnASmallStack (Vst::IComponent& component, const std::vector<std::uint8_t>& bytes)
{
    struct Call
    {
        Vst::IComponent& component;
        const std::vector<std::uint8_t>& bytes;
    } call { component, bytes };

    pthread_attr_t attributes;
    pthread_attr_init (&attributes);
    pthread_attr_setstacksize (&attributes, smallStack);

    pthread_t thread;
    const auto created = pthread_create (
        &thread, &attributes, [] (void* argument) -> void* {
            auto& c = *static_cast<Call*> (argument);
            const auto stream = owned (new vst3host::MemoryStream (c.bytes));
            c.component.setState (stream);
            return nullptr;
        },
        &call);

    pthread_attr_destroy (&attributes);
    ASSERT_EQ (created, 0);
    pthread_join (thread, nullptr);
}

// The locales a host may have set: the parser reads names differently in a UTF-8 one, and a Turkish one
// folds the case of "i" differently. tools/install-dependencies.sh makes the last. The Windows C library
// knows neither.
#if defined(_WIN32)
const char* const locales[] { "C" };
#else
const char* const locales[] { "C", "C.UTF-8", "tr_TR.UTF-8" };
#endif

// The plain value that a save gives a parameter, or nothing when it names the parameter otherwise.
std::optional<double> savedValue (const std::vector<std::uint8_t>& saved, const std::string& id)
{
    const auto parts = splitStateStream (saved);
    const auto element = "<PARAM id=\"" + id + "\" value=\"";
    const auto at = parts.has_value() ? parts->xml.find (element) : std::string::npos;

    if (at == std::string::npos)
        return std::nullopt;

    double value = 0.0;
    const auto& xml = parts->xml;
    std::from_chars (xml.data() + at + element.size(), xml.data() + xml.size(), value);
    return value;
}

// Restores each state in every locale on a small stack, over the given state: either it changes nothing,
// not a parameter, not the framework's bypass, not the saved bytes, or it restores, setting the values it
// names; the same in every locale, and into a save that restores to itself in a new instance.
void expectTheSameInEveryLocale (vst3host::PluginModule& module, vst3host::PluginInstance& plugin, const std::vector<std::uint8_t>& before, const std::vector<HostileState>& states)
{
    for (const auto& state : states)
    {
        std::optional<std::vector<std::uint8_t>> firstSave;

        for (const auto* locale : locales)
        {
            const ScopedLocale scoped (locale);
            ASSERT_TRUE (scoped.isSet()) << locale;
            SCOPED_TRACE (std::string (locale) + ": " + state.name);

            setStateOnASmallStack (plugin.component(), before);
            setStateOnASmallStack (plugin.component(), state.stream);
            const auto saved = plugin.saveState();
            EXPECT_EQ (saved != before, state.restores);

            for (const auto& [id, value] : state.values)
                EXPECT_EQ (savedValue (saved, id), value) << id;

            if (firstSave.has_value())
                EXPECT_EQ (saved, *firstSave);
            else
                firstSave = saved;

            vst3host::PluginInstance loadedLater (module);
            ASSERT_TRUE (loadedLater.isValid());
            setStateOnASmallStack (loadedLater.component(), saved);
            EXPECT_EQ (loadedLater.saveState(), saved);
        }
    }
}
} // namespace

// Each reported stream crashed the host, froze it, stalled it, restored differently in another locale or
// restored the wrong value.
TEST_F (HostileStateTest, ReportedStreamsRestoreTheSameInEveryLocaleOnASmallStack)
{
    automate ({ { vst3IdOf ("mode"), 0.0 }, { vst3IdOf ("a_in"), 0.75 }, { vst3IdOf ("b_b3_gain"), 0.25 }, { frameworkBypassId, 1.0 } });
    expectTheSameInEveryLocale (pluginModule(), plugin(), plugin().saveState(), hostileStates());

    // The instance still takes a good state, on the same small stack.
    vst3host::PluginInstance fresh (pluginModule());
    ASSERT_TRUE (fresh.isValid());
    const auto defaults = fresh.saveState();
    setStateOnASmallStack (plugin().component(), defaults);
    EXPECT_EQ (plugin().saveState(), defaults);
}

TEST_F (HostileStateTest, WellFormedStreamsRestoreInEveryLocaleOnASmallStack)
{
    expectTheSameInEveryLocale (pluginModule(), plugin(), plugin().saveState(), wellFormedStates());
}
