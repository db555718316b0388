#pragma once
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Prints as the console does and keeps each benchmark's median real time per iteration in
// nanoseconds (the machine is shared; the median of the repetitions steadies the ratios) and its
// counters' medians, for the ratios a bench prints at the end.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") {
                continue;
            }
            const double toNs = run.time_unit == benchmark::kMicrosecond   ? 1e3
                                : run.time_unit == benchmark::kMillisecond ? 1e6
                                                                           : 1.0;
            const std::string& name = run.run_name.function_name;
            ns[name] = run.GetAdjustedRealTime() * toNs;
            for (const auto& [counter, value] : run.counters) {
                counters[name + "/" + counter] = value.value;
            }
        }
    }
    /// Median nanoseconds per iteration by benchmark name; 0 for one that did not run.
    std::map<std::string, double> ns;
    /// Counter medians by "benchmark/counter".
    std::map<std::string, double> counters;
};
