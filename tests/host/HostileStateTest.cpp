#include "ExpectedParameters.h"
#include "HostFixture.h"
#include "HostileStates.h"
#include "MemoryStream.h"
#include "ScopedLocale.h"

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
} // namespace

// Each reported stream crashed the host, froze it, or restored differently in another locale. Now each
// either changes nothing, not a parameter, not the framework's bypass, not the saved bytes, or restores;
// the same in every locale, and into a save that restores to itself.
TEST_F (HostileStateTest, ReportedStreamsRestoreTheSameInEveryLocaleOnASmallStack)
{
    automate ({ { vst3IdOf ("mode"), 1.0 }, { vst3IdOf ("a_in"), 0.75 }, { vst3IdOf ("b_b3_gain"), 0.25 }, { frameworkBypassId, 1.0 } });
    const auto before = plugin().saveState();

    for (const auto& state : hostileStates())
    {
        std::optional<std::vector<std::uint8_t>> firstSave;

        for (const auto* locale : locales)
        {
            const ScopedLocale scoped (locale);
            ASSERT_TRUE (scoped.isSet()) << locale;
            SCOPED_TRACE (std::string (locale) + ": " + state.name);

            setStateOnASmallStack (plugin().component(), before);
            setStateOnASmallStack (plugin().component(), state.stream);
            const auto saved = plugin().saveState();
            EXPECT_EQ (saved != before, state.restores);

            if (firstSave.has_value())
                EXPECT_EQ (saved, *firstSave);
            else
                firstSave = saved;

            vst3host::PluginInstance loadedLater (pluginModule());
            ASSERT_TRUE (loadedLater.isValid());
            setStateOnASmallStack (loadedLater.component(), saved);
            EXPECT_EQ (loadedLater.saveState(), saved);
        }
    }

    // The instance still takes a good state, on the same small stack.
    vst3host::PluginInstance fresh (pluginModule());
    ASSERT_TRUE (fresh.isValid());
    const auto defaults = fresh.saveState();
    setStateOnASmallStack (plugin().component(), defaults);
    EXPECT_EQ (plugin().saveState(), defaults);
}
