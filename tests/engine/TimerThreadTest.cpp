#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

namespace juce
{
// JUCE's own Linux plug-in wrappers pump the message queue through this; the test does the same.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
struct RecordingTimer : juce::Timer
{
    void timerCallback() override
    {
        if (firedAt == 0.0)
            firedAt = juce::Time::getMillisecondCounterHiRes();

        stopTimer();
    }

    double firedAt = 0.0;
};

void runMessagesFor (double milliseconds, const RecordingTimer* stopWhenFired = nullptr)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + milliseconds;

    while (juce::Time::getMillisecondCounterHiRes() < end && (stopWhenFired == nullptr || stopWhenFired->firedAt == 0.0))
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
}
} // namespace

// The framework's timer thread sleeps until the first timer is due. A timer started while it sleeps
// wakes it and waits its period, however long the thread had slept, less at most the part of 100 ms
// that the framework's thread, which woke every 100 ms, took off a new timer. Load can only make it
// late, so the test asserts no upper bound.
TEST (TimerThread, ATimerStartedWhileTheThreadSleepsWaitsItsPeriodLessNoMoreThanTheFrameworksStep)
{
    RecordingTimer distant, started;
    distant.startTimer (5000);
    runMessagesFor (700);

    const auto startedAt = juce::Time::getMillisecondCounterHiRes();
    started.startTimer (300);
    runMessagesFor (3000, &started);

    ASSERT_NE (started.firedAt, 0.0);
    // The counters tick in whole milliseconds.
    EXPECT_GT (started.firedAt - startedAt, 300.0 - 100.0 - 1.0);
    EXPECT_EQ (distant.firedAt, 0.0);
}
