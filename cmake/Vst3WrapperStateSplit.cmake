# JUCE 7.0.5's VST3 wrapper splits a stored state by the private size it finds near the end of the data
# and never checks it: a size that points before the data, or past it, reads outside the buffer and hands
# the processor more bytes than there are. It then reads the private tree with counts and a nesting taken
# from the data, which can loop for minutes or run off the stack. The wrapper is compiled from a copy whose
# setState goes through splitHostState (source/engine/HostStateStream.h) instead, which checks every
# length against the bytes present and lets the framework read only a private tree of its own form.
#
# The same copy includes the Linux event loop's internal interface ahead of the plug-in message thread
# rather than after it: the message thread's copy (PluginMessageThreadWait.cmake) waits on the descriptors
# that interface lists.
include(${CMAKE_CURRENT_LIST_DIR}/FrameworkCopy.cmake)

function(tarnwick_split_host_state_safely)
    set(copy_root "${CMAKE_CURRENT_BINARY_DIR}/vst3-wrapper-state-split")
    set(wrapper juce_audio_plugin_client/VST3/juce_VST3_Wrapper.cpp)

    tarnwick_copy_framework_file(${wrapper} "${copy_root}"
        "splits the stored state in JuceVST3Component::setStateInformation without checking the private size, and includes the Linux event loop's internal interface after the message thread"
        [=[#include "../utility/juce_WindowsHooks.h"
#include "../utility/juce_LinuxMessageThread.h"
]=]
        [=[#include "../utility/juce_WindowsHooks.h"
#if JUCE_LINUX || JUCE_BSD
 #include "juce_events/native/juce_linux_EventLoopInternal.h"
#endif
#include "../utility/juce_LinuxMessageThread.h"
]=]
        [=[#if JUCE_LINUX || JUCE_BSD
 #include "juce_events/native/juce_linux_EventLoopInternal.h"
 #include <unordered_map>
]=]
        [=[#if JUCE_LINUX || JUCE_BSD
 #include <unordered_map>
]=]
        [=[#include <juce_audio_processors/format_types/juce_VST3Common.h>
]=]
        [=[#include <juce_audio_processors/format_types/juce_VST3Common.h>
#include <engine/HostStateStream.h>
]=]
        [=[        auto size = (uint64) sizeAsInt;

        // Check if this data was written with a newer JUCE version
        // and if it has the JUCE private data magic code at the end
        auto jucePrivDataIdentifierSize = std::strlen (kJucePrivateDataIdentifier);

        if ((size_t) size >= jucePrivDataIdentifierSize + sizeof (int64))
        {
            auto buffer = static_cast<const char*> (data);

            String magic (CharPointer_UTF8 (buffer + size - jucePrivDataIdentifierSize),
                          CharPointer_UTF8 (buffer + size));

            if (magic == kJucePrivateDataIdentifier)
            {
                // found a JUCE private data section
                uint64 privateDataSize;

                std::memcpy (&privateDataSize,
                             buffer + ((size_t) size - jucePrivDataIdentifierSize - sizeof (uint64)),
                             sizeof (uint64));

                privateDataSize = ByteOrder::swapIfBigEndian (privateDataSize);
                size -= privateDataSize + jucePrivDataIdentifierSize + sizeof (uint64);

                if (privateDataSize > 0)
                    setJucePrivateStateInformation (buffer + size, static_cast<int> (privateDataSize));

                size -= sizeof (uint64);
            }
        }

        if (size > 0)
            pluginInstance->setStateInformation (data, static_cast<int> (size));
]=]
        [=[        const auto parts = splitHostState (data, static_cast<size_t> (jmax (0, sizeAsInt)));

        if (parts.privateTree != nullptr)
            setJucePrivateStateInformation (parts.privateTree, static_cast<int> (parts.privateTreeSize));

        if (parts.processorSize > 0)
            pluginInstance->setStateInformation (data, static_cast<int> (parts.processorSize));
]=])

    # Every plug-in wrapper of this format compiles the copy in place of the framework's file, which only
    # includes the wrapper; the copy's own relative includes (../utility/) find the originals.
    tarnwick_compile_framework_unit_from_copy(juce_audio_plugin_client_VST3
        juce_audio_plugin_client/juce_audio_plugin_client_VST3.cpp "${copy_root}/${wrapper}" juce_audio_plugin_client/VST3)
endfunction()
