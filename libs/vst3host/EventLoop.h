#pragma once

#include <pluginterfaces/gui/iplugview.h>

#include <chrono>
#include <vector>

namespace vst3host
{
// The host's run loop on Linux: calls the plug-in's event handlers when their file descriptors become
// readable and its timers when they are due. Nothing runs unless the host calls runFor.
class EventLoop
{
public:
    void addEventHandler (Steinberg::Linux::IEventHandler* handler, Steinberg::Linux::FileDescriptor fd);
    void removeEventHandler (Steinberg::Linux::IEventHandler* handler);
    void addTimer (Steinberg::Linux::ITimerHandler* handler, Steinberg::Linux::TimerInterval milliseconds);
    void removeTimer (Steinberg::Linux::ITimerHandler* handler);

    std::size_t eventHandlerCount() const { return eventHandlers.size(); }

    // Waits for and dispatches events until the time has passed.
    void runFor (std::chrono::milliseconds duration);

private:
    using Clock = std::chrono::steady_clock;

    struct EventRegistration
    {
        Steinberg::Linux::IEventHandler* handler;
        Steinberg::Linux::FileDescriptor fd;
    };

    struct TimerRegistration
    {
        Steinberg::Linux::ITimerHandler* handler;
        std::chrono::milliseconds interval;
        Clock::time_point due;
    };

    void dispatchOnce (Clock::time_point deadline);
    bool isRegistered (const EventRegistration& registration) const;
    void fireDueTimers();

    // Handlers are the plug-in's; it unregisters them before it lets them go.
    std::vector<EventRegistration> eventHandlers;
    std::vector<TimerRegistration> timers;
};
} // namespace vst3host
