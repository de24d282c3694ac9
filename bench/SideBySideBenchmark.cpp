// Many instances in one process, as in a session: 16 processors take their blocks in
// turn, and the CPU time each one needs is compared with that of one processor alone.
#include "InstanceBenchSupport.h"

#include <cstdio>

using namespace instancebench;

namespace
{
constexpr double warmUpSeconds = 3.0;
constexpr double measuredSeconds = 20.0;
constexpr int rounds = 5;

// CPU seconds per second of audio and per instance, median over several rounds.
double costPerInstance (std::vector<std::unique_ptr<PluginProcessor>>& processors, NoiseBlock& noise)
{
    juce::MidiBuffer midi;
    const auto blocks = static_cast<int> (measuredSeconds * sampleRate / blockSize);
    std::vector<double> perRound;
    for (int round = 0; round < rounds; ++round)
    {
        const double start = threadCpuSeconds();
        for (int b = 0; b < blocks; ++b)
        {
            auto& block = noise.next();
            for (auto& processor : processors)
            {
                juce::AudioBuffer<float> copy (block.getArrayOfWritePointers(), 2, blockSize);
                processor->processBlock (copy, midi);
            }
        }
        perRound.push_back ((threadCpuSeconds() - start) / measuredSeconds / double (processors.size()));
    }
    return median (perRound);
}

std::vector<std::unique_ptr<PluginProcessor>> warmProcessors (int count, NoiseBlock& noise)
{
    std::vector<std::unique_ptr<PluginProcessor>> processors;
    for (int i = 0; i < count; ++i)
    {
        processors.push_back (makeProcessor());
        processSeconds (*processors.back(), noise, warmUpSeconds);
    }
    return processors;
}
} // namespace

void measureSideBySide()
{
    NoiseBlock noise;
    auto alone = warmProcessors (1, noise);
    const double aloneCost = costPerInstance (alone, noise);
    alone.clear();

    auto sixteen = warmProcessors (16, noise);
    const double sixteenCost = costPerInstance (sixteen, noise);

    std::printf ("  one instance alone                              %10.3f ms CPU per second of audio\n",
                 aloneCost * 1.0e3);
    std::printf ("  each of 16 instances side by side               %10.3f ms CPU per second of audio  (x %.2f)\n",
                 sixteenCost * 1.0e3, sixteenCost / aloneCost);
}
