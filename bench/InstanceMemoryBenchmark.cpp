// What one instance costs before it processes anything: the memory it holds and the time
// a host spends creating and deleting it, as when a session with many instances loads.
#include "InstanceBenchSupport.h"

#include <chrono>
#include <cstdio>

using namespace instancebench;

void measureInstanceMemory()
{
    constexpr int instances = 8;
    // One instance first, so that what the framework sets up once is not counted.
    auto first = makeProcessor();
    NoiseBlock noise;
    processSeconds (*first, noise, 1.0);

    const auto before = residentBytes();
    std::vector<std::unique_ptr<PluginProcessor>> kept;
    for (int i = 0; i < instances; ++i)
    {
        kept.push_back (makeProcessor());
        processSeconds (*kept.back(), noise, 2.0);
    }
    const auto perInstance = double (residentBytes() - before) / instances;
    std::printf ("  memory held per instance (after 2 s of audio)   %10.2f MB\n", perInstance / (1024.0 * 1024.0));
}

void measureConstruction()
{
    constexpr int instances = 32;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < instances; ++i)
        makeProcessor().reset();
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    std::printf ("  construct and destroy 32 instances in a row     %10.2f ms\n", elapsed.count());
}
