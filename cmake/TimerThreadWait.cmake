# JUCE 7.0.5's timer thread wakes at least every 100 ms, whether a timer is due or not: ten wakeups a
# second in every host process that loads the plug-in, the most of what an idle instance still costs once
# the plug-in message thread sleeps. The copy sleeps until the first timer is due. A timer added or reset
# wakes it, as before. At each wake the thread takes the time since its last count off every timer; over
# a wait that is no longer capped, that would make a new timer fire early by as much as the wait. A timer
# added or reset is spared the whole 100 ms steps of that time, which the framework's thread would have
# taken off the others before, so that every timer keeps the phase it had, early by less than 100 ms.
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
        [=[        timers.push_back ({ t, t->timerPeriodMs + millisecondsCountedByEarlierWakes() });]=]
        [=[        auto newCountdown = t->timerPeriodMs;]=]
        [=[        auto newCountdown = t->timerPeriodMs + millisecondsCountedByEarlierWakes();]=]
        [=[    int getTimeUntilFirstTimer (int numMillisecsElapsed)
    {
        const LockType::ScopedLockType sl (lock);
]=]
        [=[    // What the next count will take off a timer added or reset now, but a thread that woke every
    // 100 ms would already have taken off the others: the whole 100 ms steps since the countdowns were
    // last brought up to date. Under the lock.
    int millisecondsCountedByEarlierWakes() const noexcept
    {
        auto sinceLastCount = (int) (Time::getMillisecondCounter() - lastCountTime);
        return sinceLastCount - sinceLastCount % 100;
    }

    int getTimeUntilFirstTimer()
    {
        const LockType::ScopedLockType sl (lock);

        auto now = Time::getMillisecondCounter();
        auto numMillisecsElapsed = (int) (now - lastCountTime);
        lastCountTime = now;
]=]
        [=[    WaitableEvent callbackArrived;
]=]
        [=[    WaitableEvent callbackArrived;
    uint32 lastCountTime = Time::getMillisecondCounter();
]=])

    tarnwick_compile_module_with_copied_file(${module} ${file} "${copy_root}")
endfunction()
