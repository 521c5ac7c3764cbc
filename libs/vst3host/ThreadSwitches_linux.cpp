/*
 * Uses the same /proc/self/task readers as the thread-activity code. contextSwitches reads both
 * counts from a thread's status file token by token, and is empty when the file cannot be read or
 * lacks the voluntary line.
 */
#include "ThreadSwitches.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>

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
    const auto processName = threadName ((int) getpid());
    std::vector<int> found;

    for (const auto id : threadIds())
        if (std::find (earlierThreads.begin(), earlierThreads.end(), id) == earlierThreads.end() && threadName (id) == processName)
            found.push_back (id);

    return found.size() == 1 ? std::optional<int> (found.front()) : std::nullopt;
}

std::optional<ContextSwitches> contextSwitches (int threadId)
{
    std::ifstream status (taskPath (threadId, "status"));
    std::optional<ContextSwitches> switches;

    for (std::string key; status >> key;)
    {
        if (key == "voluntary_ctxt_switches:")
            status >> switches.emplace().voluntary;
        else if (key == "nonvoluntary_ctxt_switches:" && switches.has_value())
            status >> switches->involuntary;
    }

    return switches;
}
} // namespace vst3host
