#pragma once
// The machine is shared and other work disturbs some runs: a benchmark is
// repeated and measured by its fastest repetition, the one least disturbed,
// reported as the aggregate "min"; "median" and "max" come with it, for the
// figures judged on the median of repetitions shuffled together.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

inline benchmark::internal::Benchmark* keepFastestOf(benchmark::internal::Benchmark* benchmark,
                                                     int repetitions) {
    return benchmark->Repetitions(repetitions)
        ->ComputeStatistics("min",
                            [](const std::vector<double>& times) {
                                return *std::min_element(times.begin(), times.end());
                            })
        ->ComputeStatistics("max",
                            [](const std::vector<double>& times) {
                                return *std::max_element(times.begin(), times.end());
                            })
        ->ReportAggregatesOnly(true);
}

// Prints the runs as usual and keeps the fastest repetition of each (or the
// one run of a benchmark not repeated), by function name and arguments.
class FastestRunReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            bool fastest = run.run_type == Run::RT_Aggregate && run.aggregate_name == "min";
            bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (fastest || single) {
                fastest_[{run.run_name.function_name, run.run_name.args}] =
                    run.GetAdjustedRealTime();
            }
        }
    }
    // In the benchmark's time unit; 0 when it did not run.
    double fastest(const std::string& function, const std::string& args = "") const {
        auto it = fastest_.find({function, args});
        return it == fastest_.end() ? 0 : it->second;
    }

  private:
    std::map<std::pair<std::string, std::string>, double> fastest_;
};
