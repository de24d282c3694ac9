// How evenly the callback spends its time: ten minutes of audio with the room, decay,
// pre-delay, density and mix moving every 100 ms, each callback timed on its own. The
// parameters change between callbacks, as a host's automation or a knob would.
#include "InstanceBenchSupport.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>

using namespace instancebench;

namespace
{
constexpr double audioSeconds = 600.0;
constexpr double changeIntervalSeconds = 0.1;

void moveParameters (PluginProcessor& processor, std::mt19937& generator)
{
    std::uniform_real_distribution<float> unit (0.0f, 1.0f);
    for (const char* id : { "size", "decay", "pre-delay", "density", "mix" })
        processor.parameters.getParameter (id)->setValueNotifyingHost (unit (generator));
}

void printSpread (const char* clock, const std::vector<double>& microseconds)
{
    std::vector<double> sorted = microseconds;
    std::sort (sorted.begin(), sorted.end());
    const double middle = sorted[sorted.size() / 2];
    const double nearTop = sorted[sorted.size() * 999 / 1000];
    const double slowest = sorted.back();
    std::printf ("  jitter, %-13s median %7.2f us  99.9 %% %7.2f us  slowest %8.2f us  slowest/median %6.2f\n",
                 clock, middle, nearTop, slowest, slowest / middle);
}
} // namespace

void measureJitter()
{
    auto processor = makeProcessor();
    NoiseBlock noise;
    juce::MidiBuffer midi;
    std::mt19937 generator (5);

    const auto callbacks = static_cast<std::size_t> (audioSeconds * sampleRate / blockSize);
    const auto framesPerChange = static_cast<std::int64_t> (changeIntervalSeconds * sampleRate);
    std::vector<double> wall (callbacks);
    std::vector<double> cpu (callbacks);
    std::int64_t frames = 0;
    std::int64_t nextChange = framesPerChange;

    for (std::size_t i = 0; i < callbacks; ++i)
    {
        if (frames >= nextChange)
        {
            moveParameters (*processor, generator);
            nextChange += framesPerChange;
        }
        auto& block = noise.next();

        const double cpuStart = threadCpuSeconds();
        const auto wallStart = std::chrono::steady_clock::now();
        processor->processBlock (block, midi);
        const auto wallEnd = std::chrono::steady_clock::now();
        cpu[i] = (threadCpuSeconds() - cpuStart) * 1.0e6;
        wall[i] = std::chrono::duration<double, std::micro> (wallEnd - wallStart).count();

        frames += blockSize;
    }

    printSpread ("wall clock", wall);
    printSpread ("thread CPU", cpu);
}
