#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

// Each case of a benchmark runs a few times and reports its fastest run, the one least
// disturbed by the rest of a busy machine; ratios are made from those.
inline double fastest(const std::vector<double>& times) {
    return *std::min_element(times.begin(), times.end());
}

// Prints the table and keeps the fastest run's time per iteration of every case: processor
// time, or wall time for cases measured in real time.
class FastestRunsReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.aggregate_name == "min") {
                perIteration[run.run_name.function_name] = run.run_name.time_type.empty()
                                                               ? run.GetAdjustedCPUTime()
                                                               : run.GetAdjustedRealTime();
            }
        }
    }
    std::map<std::string, double> perIteration;
};
