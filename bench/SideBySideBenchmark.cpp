// Many instances in one process, as in a session: 16 processors take their blocks in
// turn, and the CPU time each one needs is compared with that of one processor alone.
// The two are measured in alternating rounds, so that a change in what the rest of the
// machine does falls on both alike.
#include "InstanceBenchSupport.h"

#include <cstdio>

using namespace instancebench;

namespace
{
constexpr double warmUpSeconds = 3.0;
constexpr double secondsPerRound = 10.0;
constexpr int rounds = 9;

using Processors = std::vector<std::unique_ptr<PluginProcessor>>;

// CPU seconds per second of audio and per instance, over one round.
double costPerInstance (Processors& processors, NoiseBlock& noise)
{
    juce::MidiBuffer midi;
    const auto blocks = static_cast<int> (secondsPerRound * sampleRate / blockSize);
    const double start = threadCpuSeconds();
    for (int b = 0; b < blocks; ++b)
    {
        auto& block = noise.next();
        for (auto& processor : processors)
        {
            juce::AudioBuffer<float> inPlace (block.getArrayOfWritePointers(), 2, blockSize);
            processor->processBlock (inPlace, midi);
        }
    }
    return (threadCpuSeconds() - start) / secondsPerRound / double (processors.size());
}

Processors warmProcessors (int count, NoiseBlock& noise)
{
    Processors processors;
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
    auto sixteen = warmProcessors (16, noise);

    std::vector<double> aloneCosts;
    std::vector<double> sixteenCosts;
    for (int round = 0; round < rounds; ++round)
    {
        aloneCosts.push_back (costPerInstance (alone, noise));
        sixteenCosts.push_back (costPerInstance (sixteen, noise));
    }
    const double aloneCost = median (aloneCosts);
    const double sixteenCost = median (sixteenCosts);

    std::printf ("  one instance alone                              %10.3f ms CPU per second of audio\n",
                 aloneCost * 1.0e3);
    std::printf ("  each of 16 instances side by side               %10.3f ms CPU per second of audio  (x %.2f)\n",
                 sixteenCost * 1.0e3, sixteenCost / aloneCost);
}
