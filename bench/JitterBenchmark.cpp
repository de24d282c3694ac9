// How evenly the callback spends its time: ten minutes of audio with the room, decay,
// pre-delay, density and mix moving every 100 ms, each callback timed on its own. The
// parameters change between callbacks, as a host's automation or a knob would.
//
// On a shared machine a single run mostly measures the other processes: an interrupt or
// a neighbour's cache traffic can make any callback slow. The same ten minutes, with the
// same changes at the same callbacks, are therefore replayed on fresh processors, and
// each callback keeps its fastest time: what remains is the work the callback itself did.
// The table shows all three: one run, the fastest of the replays, and the same without
// the first second of the new instance.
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
constexpr int replays = 5;

void moveParameters (PluginProcessor& processor, std::mt19937& generator)
{
    std::uniform_real_distribution<float> unit (0.0f, 1.0f);
    for (const char* id : { "size", "decay", "pre-delay", "density", "mix" })
        processor.parameters.getParameter (id)->setValueNotifyingHost (unit (generator));
}

// Wall-clock microseconds of every callback of one run.
std::vector<double> timeEveryCallback()
{
    auto processor = makeProcessor();
    NoiseBlock noise;
    juce::MidiBuffer midi;
    std::mt19937 generator (5);

    const auto callbacks = static_cast<std::size_t> (audioSeconds * sampleRate / blockSize);
    const auto framesPerChange = static_cast<std::int64_t> (changeIntervalSeconds * sampleRate);
    std::vector<double> microseconds (callbacks);
    std::int64_t frames = 0;
    std::int64_t nextChange = framesPerChange;

    for (auto& time : microseconds)
    {
        if (frames >= nextChange)
        {
            moveParameters (*processor, generator);
            nextChange += framesPerChange;
        }
        auto& block = noise.next();

        const auto start = std::chrono::steady_clock::now();
        processor->processBlock (block, midi);
        time = std::chrono::duration<double, std::micro> (std::chrono::steady_clock::now() - start).count();

        frames += blockSize;
    }
    return microseconds;
}

void printSpread (const char* what, std::vector<double> microseconds)
{
    std::sort (microseconds.begin(), microseconds.end());
    const double middle = microseconds[microseconds.size() / 2];
    const double nearTop = microseconds[microseconds.size() * 999 / 1000];
    const double slowest = microseconds.back();
    std::printf ("  jitter, %-22s median %6.2f us  99.9 %% %7.2f us  slowest %8.2f us  slowest/median %6.2f\n", what,
                 middle, nearTop, slowest, slowest / middle);
}
} // namespace

void measureJitter()
{
    std::vector<double> fastest = timeEveryCallback();
    printSpread ("one run", fastest);

    for (int replay = 1; replay < replays; ++replay)
    {
        const auto times = timeEveryCallback();
        for (std::size_t i = 0; i < fastest.size(); ++i)
            fastest[i] = std::min (fastest[i], times[i]);
    }
    printSpread ("fastest of 5 replays", fastest);

    // The first callbacks of a new instance find its memory and code outside the caches.
    const auto firstSecond = static_cast<std::ptrdiff_t> (sampleRate / blockSize);
    printSpread ("the same after 1 s", std::vector<double> (fastest.begin() + firstSecond, fastest.end()));
}
