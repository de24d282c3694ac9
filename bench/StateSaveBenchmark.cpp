// Saving after a preset has been loaded: the host's state block (getStateInformation) and a
// preset file written through the preset bar's request, each after loading the largest preset
// the product accepts (a valid state padded with attributes on its root up to the load limit)
// against the same after loading a plain preset. A restore keeps only what the product writes
// itself, so the padded load should leave nothing behind that later saves carry.
#include "MedianRun.h"
#include "PaddedPreset.h"
#include "processor/PluginProcessor.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{
const std::string plainPreset = "<state><PARAM id=\"mix\" value=\"0.25\"/><PARAM id=\"size\" value=\"0.5\"/></state>";

juce::File presetFolder()
{
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("Presets");
}

/** A processor that has loaded the largest accepted preset (argument 1) or a plain one (0). */
std::unique_ptr<PluginProcessor> processorAfterLoading (benchmark::State& state)
{
    const bool largest = state.range (0) != 0;
    state.SetLabel (largest ? "after the largest preset" : "after a plain preset");

    const auto file = presetFolder().getChildFile ("Loaded.fxb");
    file.getParentDirectory().createDirectory();
    file.replaceWithText (largest ? largestAcceptedPreset() : plainPreset);

    auto processor = std::make_unique<PluginProcessor>();
    processor->getGlobalData().requestPresetLoad (file.getFullPathName().toStdString());
    processor->timerCallback();
    return processor;
}

void StateSave (benchmark::State& state)
{
    const auto processor = processorAfterLoading (state);
    juce::MemoryBlock block;

    for (auto _ : state)
    {
        processor->getStateInformation (block);
        benchmark::DoNotOptimize (block.getData());
    }
}

// A new file each time: saving over an existing one would ask first.
void PresetSave (benchmark::State& state)
{
    const auto processor = processorAfterLoading (state);
    const auto target = presetFolder().getChildFile ("Saved.fxb");

    for (auto _ : state)
    {
        processor->getGlobalData().requestPresetSave (target.getFullPathName().toStdString());
        processor->timerCallback();

        state.PauseTiming();
        target.deleteFile();
        state.ResumeTiming();
    }
}

BENCHMARK (StateSave)->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond)->Repetitions (5)->DisplayAggregatesOnly (true);
BENCHMARK (PresetSave)->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond)->Repetitions (5)->DisplayAggregatesOnly (true);
} // namespace

int main (int argc, char** argv)
{
    auto medianCpuTime = runForMedianCpuTimes (argc, argv);

    std::printf ("\nMedian CPU time of one save, after the largest accepted preset against after a plain one:\n");
    for (const std::string name : { "StateSave", "PresetSave" })
    {
        const double plain = medianCpuTime[name + "/0"];
        const double largest = medianCpuTime[name + "/1"];
        if (plain > 0.0 && largest > 0.0)
            std::printf ("  %-10s plain %9.2f us   largest %9.2f us   ratio %.2f\n", name.c_str(), plain, largest,
                         largest / plain);
    }
    return 0;
}
