/*
 * Keeps plain lists of descriptor and timer registrations. On each pass of runFor it sleeps in
 * poll until a descriptor is ready, the earliest timer is due or the deadline comes, then calls
 * the ready handlers and the due timers. Handlers may add or remove registrations while they run,
 * so each call is first checked against the live lists.
 */
#include "EventLoop.h"

#include <poll.h>

#include <algorithm>

namespace vst3host
{
void EventLoop::addEventHandler (Steinberg::Linux::IEventHandler* handler, Steinberg::Linux::FileDescriptor fd)
{
    eventHandlers.push_back ({ handler, fd });
}

void EventLoop::removeEventHandler (Steinberg::Linux::IEventHandler* handler)
{
    // Drops every registration of that handler, whatever its descriptor.
    eventHandlers.erase (std::remove_if (eventHandlers.begin(), eventHandlers.end(), [handler] (const EventRegistration& r) { return r.handler == handler; }),
                         eventHandlers.end());
}

void EventLoop::addTimer (Steinberg::Linux::ITimerHandler* handler, Steinberg::Linux::TimerInterval milliseconds)
{
    // A zero interval becomes 1 ms, so a timer cannot be due again the moment it fires.
    const std::chrono::milliseconds interval { std::max<Steinberg::Linux::TimerInterval> (milliseconds, 1) };
    timers.push_back ({ handler, interval, Clock::now() + interval });
}

void EventLoop::removeTimer (Steinberg::Linux::ITimerHandler* handler)
{
    timers.erase (std::remove_if (timers.begin(), timers.end(), [handler] (const TimerRegistration& t) { return t.handler == handler; }),
                  timers.end());
}

void EventLoop::runFor (std::chrono::milliseconds duration)
{
    const auto deadline = Clock::now() + duration;

    while (Clock::now() < deadline)
        dispatchOnce (deadline);
}

bool EventLoop::isRegistered (const EventRegistration& registration) const
{
    return std::any_of (eventHandlers.begin(), eventHandlers.end(), [&] (const EventRegistration& r) { return r.handler == registration.handler && r.fd == registration.fd; });
}

void EventLoop::dispatchOnce (Clock::time_point deadline)
{
    auto wakeUp = deadline;
    for (const auto& timer : timers)
        wakeUp = std::min (wakeUp, timer.due);

    // Truncates to whole milliseconds: 0.7 ms left gives 0 and poll returns at once; an overdue
    // timer gives a negative count, which is clamped to 0 below.
    const auto timeout = std::chrono::duration_cast<std::chrono::milliseconds> (wakeUp - Clock::now()).count();

    // Handlers may register or unregister others while they run: work on a copy and re-check each.
    const auto registrations = eventHandlers;
    std::vector<pollfd> descriptors;
    for (const auto& registration : registrations)
        descriptors.push_back ({ registration.fd, POLLIN, 0 });

    if (poll (descriptors.data(), descriptors.size(), (int) std::max<long long> (timeout, 0)) > 0)
    {
        // poll reports hang-up and error whatever was asked for, and these are passed to the
        // handler as well.
        for (std::size_t i = 0; i < descriptors.size(); ++i)
            if ((descriptors[i].revents & (POLLIN | POLLHUP | POLLERR)) != 0 && isRegistered (registrations[i]))
                registrations[i].handler->onFDIsSet (registrations[i].fd);
    }

    fireDueTimers();
}

void EventLoop::fireDueTimers()
{
    const auto now = Clock::now();
    std::vector<Steinberg::Linux::ITimerHandler*> due;

    for (auto& timer : timers)
    {
        if (timer.due <= now)
        {
            due.push_back (timer.handler);
            // Rescheduled from now rather than from the missed due time, so a late pass fires each
            // timer once, not once per missed interval.
            timer.due = now + timer.interval;
        }
    }

    for (auto* handler : due)
        if (std::any_of (timers.begin(), timers.end(), [handler] (const TimerRegistration& t) { return t.handler == handler; }))
            handler->onTimer();
}
} // namespace vst3host
