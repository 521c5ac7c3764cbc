#pragma once

#include <chrono>
#include <optional>
#include <vector>

namespace vst3host
{
// The ids of this process's threads.
std::vector<int> threadIds();

// The one thread started since the given threads were listed that has no name of its own: it keeps the
// process's name, as a thread does whose name the kernel refused (more than 15 characters). Empty when
// there is not exactly one.
std::optional<int> findUnnamedThreadStartedSince (const std::vector<int>& earlierThreads);

// How often the thread has gone to sleep: its voluntary context switches. Empty once it has ended.
std::optional<long> wakeups (int threadId);

// Whether the thread has ended within the time given. The kernel lets go of a thread a moment after
// whoever waited for it to finish has stopped waiting.
bool waitForThreadToEnd (int threadId, std::chrono::milliseconds timeout);

// The processor time the thread has used, in seconds; empty once it has ended.
std::optional<double> cpuSeconds (int threadId);
} // namespace vst3host
