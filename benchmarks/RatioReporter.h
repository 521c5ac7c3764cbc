#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>

// The console report, followed by each processBlock time divided by the filter floor measured
// in the same run for the same block size. With repetitions, medians are compared.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns (const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    // CPU time per iteration, by block size and benchmark family.
    std::map<std::pair<int, std::string>, double> times;
};
