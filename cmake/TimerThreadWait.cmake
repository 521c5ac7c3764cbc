# JUCE 7.0.5's timer thread wakes at least every 100 ms, whether a timer is due or not: ten wakeups a
# second in every host process that loads the plug-in, the most of what an idle instance still costs once
# the plug-in message thread sleeps. The copy sleeps until the first timer is due. A timer added or reset
# wakes it, as before, and is counted from the moment it was added or reset: the thread subtracts the time
# since it last brought the countdowns up to date from every timer, which, over a wait that is no longer
# capped, would otherwise make a new timer fire early by as much as the wait.
#
# The 100 ms cap also kept Time::getApproximateMillisecondCounter within 100 ms of the clock while nothing
# else read it. What reads the approximate counter only decides when to tidy up (the string pool, the
# image cache) or serves an open editor's widgets, whose 30 Hz timer keeps the thread waking anyway.
include(${CMAKE_CURRENT_LIST_DIR}/FrameworkCopy.cmake)

function(tarnwick_let_the_timer_thread_sleep_until_a_timer_is_due)
    set(copy_root "${CMAKE_CURRENT_BINARY_DIR}/timer-thread-wait")
    set(module juce_events)
    set(file timers/juce_Timer.cpp)

    tarnwick_copy_framework_file(${module}/${file} "${copy_root}"
        "wakes its timer thread every 100 ms whether a timer is due or not"
        [=[        auto lastTime = Time::getMillisecondCounter();
        ReferenceCountedObjectPtr<CallTimersMessage> messageToSend (new CallTimersMessage());

        while (! threadShouldExit())
        {
            auto now = Time::getMillisecondCounter();
            auto elapsed = (int) (now >= lastTime ? (now - lastTime)
                                                  : (std::numeric_limits<uint32>::max() - (lastTime - now)));
            lastTime = now;

            auto timeUntilFirstTimer = getTimeUntilFirstTimer (elapsed);]=]
        [=[        ReferenceCountedObjectPtr<CallTimersMessage> messageToSend (new CallTimersMessage());

        while (! threadShouldExit())
        {
            auto timeUntilFirstTimer = getTimeUntilFirstTimer();]=]
        [=[            // don't wait for too long because running this loop also helps keep the
            // Time::getApproximateMillisecondTimer value stay up-to-date
            wait (jlimit (1, 100, timeUntilFirstTimer));]=]
        [=[            // Until the first timer is due: adding or resetting one wakes the thread.
            wait (jmax (1, timeUntilFirstTimer));]=]
        [=[        timers.push_back ({ t, t->timerPeriodMs });]=]
        [=[        timers.push_back ({ t, t->timerPeriodMs + millisecondsSinceLastCount() });]=]
        [=[        auto newCountdown = t->timerPeriodMs;]=]
        [=[        auto newCountdown = t->timerPeriodMs + millisecondsSinceLastCount();]=]
        [=[    int getTimeUntilFirstTimer (int numMillisecsElapsed)
    {
        const LockType::ScopedLockType sl (lock);
]=]
        [=[    // The time since the countdowns were last brought up to date, which the next count takes off
    // every timer; under the lock.
    int millisecondsSinceLastCount() const noexcept
    {
        return (int) (Time::getMillisecondCounter() - lastCountTime);
    }

    int getTimeUntilFirstTimer()
    {
        const LockType::ScopedLockType sl (lock);

        auto numMillisecsElapsed = millisecondsSinceLastCount();
        lastCountTime += (uint32) numMillisecsElapsed;
]=]
        [=[    WaitableEvent callbackArrived;
]=]
        [=[    WaitableEvent callbackArrived;
    uint32 lastCountTime = Time::getMillisecondCounter();
]=])

    tarnwick_compile_module_with_copied_file(${module} ${file} "${copy_root}")
endfunction()
