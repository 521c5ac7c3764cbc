/*
 * Collects one CPU time per block size and benchmark after the console has printed each batch,
 * then prints a table that sets each processBlock row against the filter floor.
 */
#include "RatioReporter.h"

#include <cstdio>
#include <string>

namespace
{
const std::string floorName = "filterFloor";
const std::string processPrefix = "processBlock/";

const char* goalFor (int blockSize)
{
    switch (blockSize)
    {
        case 32: return "1.5";
        case 512: return "1.15";
        default: return "-";
    }
}
} // namespace

void RatioReporter::ReportRuns (const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns (runs);

    for (const auto& run : runs)
    {
        // Without repetitions only the plain run exists; with them the per-repetition runs are
        // passed over and the median aggregate stands in.
        const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";

        if (! run.error_occurred && (single || median))
            times[{ std::stoi (run.run_name.args), run.run_name.function_name }] = run.GetAdjustedCPUTime();
    }
}

void RatioReporter::Finalize()
{
    std::printf ("\n%-28s %12s %12s %8s %6s\n", "benchmark", "CPU ns", "floor ns", "ratio", "goal");

    for (const auto& [key, time] : times)
    {
        const auto& [blockSize, name] = key;
        const auto floor = times.find ({ blockSize, floorName });

        // Skips the floor itself and any block size with no floor time; the map is ordered, so
        // rows come out by ascending block size.
        if (name.rfind (processPrefix, 0) != 0 || floor == times.end())
            continue;

        // For example, 1500 ns against a 1000 ns floor prints 1.500x.
        std::printf ("%-28s %12.1f %12.1f %7.3fx %6s\n", (name + "/" + std::to_string (blockSize)).c_str(), time, floor->second, time / floor->second, goalFor (blockSize));
    }

    ConsoleReporter::Finalize();
}
