# On Linux, JUCE 7.0.5 serves a plug-in's messages, timers and file descriptors on a thread of its own
# whenever no view is attached to a host run loop (MessageThread in juce_LinuxMessageThread.h). That thread
# polls without waiting and sleeps 1 ms when nothing is pending: about 900 wakeups a second in every host
# process that loads the plug-in, and a MessageManagerLock taken from a host thread waits for the next one.
# The copy waits in poll instead, on the registered descriptors (the message queue's socket among them,
# which every posted message and timer callback writes to) and on an eventfd of its own that stop() writes,
# so that stopping, for a host run loop, the last instance or the module's exit, stays immediate. The
# framework's own blocking wait (dispatchNextMessageOnSystemQueue (false)) would not do: it polls for up to
# 2 s at a time holding the run loop's lock, which a host thread attaching a view's run loop needs, and
# only a message or a descriptor's event ends it, while no message can be posted once the thread's owner
# has stopped the dispatch loop.
#
# The VST3 wrapper includes the header relatively, and the plug-in compiles the wrapper from a copy
# (Vst3WrapperStateSplit.cmake, which also declares the event loop's internal interface ahead of it): the
# header's copy goes beside the wrapper's, where that include finds it first.
include(${CMAKE_CURRENT_LIST_DIR}/FrameworkCopy.cmake)

function(tarnwick_let_the_plugin_message_thread_wait_for_work)
    set(wrapper juce_audio_plugin_client/VST3/juce_VST3_Wrapper.cpp)
    get_target_property(sources juce_audio_plugin_client_VST3 INTERFACE_SOURCES)
    list(FILTER sources INCLUDE REGEX "/${wrapper}$")
    string(REGEX REPLACE "/${wrapper}$" "" copy_root "${sources}")
    if(NOT EXISTS "${copy_root}/${wrapper}" OR copy_root STREQUAL JUCE_MODULES_DIR)
        message(FATAL_ERROR "The plug-in no longer compiles the VST3 wrapper from a copy of its own: "
                            "put the message thread's copy where the wrapper finds it.")
    endif()

    file(READ "${copy_root}/${wrapper}" wrapper_text)
    string(FIND "${wrapper_text}" "#include \"../utility/juce_LinuxMessageThread.h\"" position)
    if(position EQUAL -1)
        message(FATAL_ERROR "The VST3 wrapper no longer includes ../utility/juce_LinuxMessageThread.h: "
                            "update the message thread's copy.")
    endif()

    tarnwick_copy_framework_file(juce_audio_plugin_client/utility/juce_LinuxMessageThread.h "${copy_root}"
        "lets the plug-in's message thread poll and sleep 1 ms when nothing is pending"
        [=[#if JUCE_LINUX || JUCE_BSD

namespace juce
{
]=]
        [=[#if JUCE_LINUX || JUCE_BSD

#include <poll.h>
#include <sys/eventfd.h>

namespace juce
{
]=]
        [=[        MessageManager::getInstance()->stopDispatchLoop();
        stop();
    }
]=]
        [=[        MessageManager::getInstance()->stopDispatchLoop();
        stop();
        close (wakeUpFd);
    }
]=]
        [=[        signalThreadShouldExit();
        stopThread (-1);
]=]
        [=[        signalThreadShouldExit();
        eventfd_write (wakeUpFd, 1);
        stopThread (-1);
]=]
        [=[            if (! dispatchNextMessageOnSystemQueue (true))
                Thread::sleep (1);
        }
    }

private:
    WaitableEvent threadInitialised;
]=]
        [=[            if (! dispatchNextMessageOnSystemQueue (true))
                waitForWork();
        }
    }

private:
    // Sleeps until a registered descriptor is readable or stop() writes to wakeUpFd. The descriptors are
    // read again at every wait: the plug-in registers its own (the message queue's socket, the X display)
    // before this thread starts or on it.
    void waitForWork()
    {
        descriptors.clear();
        descriptors.push_back ({ wakeUpFd, POLLIN, 0 });

        for (auto fd : LinuxEventLoopInternal::getRegisteredFds())
            descriptors.push_back ({ fd, POLLIN, 0 });

        [[maybe_unused]] auto ready = poll (descriptors.data(), (nfds_t) descriptors.size(), -1);

        eventfd_t stopRequests;
        [[maybe_unused]] auto drained = eventfd_read (wakeUpFd, &stopRequests);
    }

    WaitableEvent threadInitialised;
    const int wakeUpFd = eventfd (0, EFD_CLOEXEC | EFD_NONBLOCK);
    std::vector<pollfd> descriptors;
]=])
endfunction()
