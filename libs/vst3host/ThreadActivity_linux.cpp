/*
 * Reads each thread's state from /proc/self/task: the directory listing gives the ids, comm the
 * name, status the voluntary context switches and schedstat the processor time. A file that cannot
 * be read yields nothing, which is how an ended thread shows up as an empty result.
 */
#include "ThreadActivity.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <thread>

namespace vst3host
{
namespace
{
std::string taskPath (int threadId, const char* file)
{
    return "/proc/self/task/" + std::to_string (threadId) + "/" + file;
}

std::string threadName (int threadId)
{
    std::string name;
    std::getline (std::ifstream (taskPath (threadId, "comm")), name);
    return name;
}
} // namespace

std::vector<int> threadIds()
{
    std::vector<int> ids;

    if (auto* tasks = opendir ("/proc/self/task"))
    {
        while (auto* entry = readdir (tasks))
            if (entry->d_name[0] != '.')
                ids.push_back (std::stoi (entry->d_name));

        closedir (tasks);
    }

    return ids;
}

std::optional<int> findUnnamedThreadStartedSince (const std::vector<int>& earlierThreads)
{
    // The main thread's id equals the process id, so its comm holds the process's name.
    const auto processName = threadName ((int) getpid());
    std::vector<int> found;

    for (const auto id : threadIds())
        if (std::find (earlierThreads.begin(), earlierThreads.end(), id) == earlierThreads.end() && threadName (id) == processName)
            found.push_back (id);

    return found.size() == 1 ? std::optional<int> (found.front()) : std::nullopt;
}

std::optional<long> wakeups (int threadId)
{
    std::ifstream status (taskPath (threadId, "status"));

    for (std::string key; status >> key;)
        if (key == "voluntary_ctxt_switches:" && status >> key)
            return std::stol (key);

    return std::nullopt;
}

bool waitForThreadToEnd (int threadId, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;

    // A thread counts as alive while its status file still yields a value; it is polled every 10
    // ms, so a 100 ms timeout checks about ten times.
    while (wakeups (threadId).has_value())
    {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;

        std::this_thread::sleep_for (std::chrono::milliseconds (10));
    }

    return true;
}

std::optional<double> cpuSeconds (int threadId)
{
    // The first field of schedstat is the time on a processor, in nanoseconds.
    long long nanoseconds = 0;

    if (std::ifstream schedstat (taskPath (threadId, "schedstat")); schedstat >> nanoseconds)
        return (double) nanoseconds * 1.0e-9;

    return std::nullopt;
}
} // namespace vst3host
