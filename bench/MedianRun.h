#pragma once

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <map>
#include <string>

#include "TemporaryHome.h"

/** Runs the benchmarks the command line asks for, in a temporary home with the framework set
    up, printing the runs as the console reporter does. Answers the median CPU time of each
    benchmark, in the benchmark's own unit, by name ("Name" or "Name/argument"), for a closing
    summary of ratios. */
inline std::map<std::string, double> runForMedianCpuTimes (int& argc, char** argv)
{
    class MedianRecorder : public benchmark::ConsoleReporter
    {
    public:
        void ReportRuns (const std::vector<Run>& runs) override
        {
            for (const auto& run : runs)
                if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                    medians[run.run_name.args.empty() ? run.run_name.function_name
                                                      : run.run_name.function_name + "/" + run.run_name.args] =
                        run.GetAdjustedCPUTime();
            ConsoleReporter::ReportRuns (runs);
        }

        std::map<std::string, double> medians;
    };

    benchmark::Initialize (&argc, argv);
    const TemporaryHome home;
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;

    MedianRecorder reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    benchmark::Shutdown();
    return reporter.medians;
}
