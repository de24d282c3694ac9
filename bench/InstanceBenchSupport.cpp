/*
 * Gives the instance benchmarks their shared set-up: makeProcessor tells a new processor the rate
 * and block size before prepareToPlay, as a host does; NoiseBlock steps through a fixed, seeded
 * noise buffer one host block at a time, and processSeconds feeds those blocks to processBlock;
 * threadCpuSeconds and residentBytes read the calling thread's CPU clock and the process's
 * resident memory from Linux, and median picks the middle of a set of results.
 */
#include "InstanceBenchSupport.h"

#include <algorithm>
#include <ctime>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>

namespace instancebench
{
std::unique_ptr<PluginProcessor> makeProcessor()
{
    auto processor = std::make_unique<PluginProcessor>();
    processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor->prepareToPlay (sampleRate, blockSize);
    return processor;
}

NoiseBlock::NoiseBlock()
    : source (2, 64 * blockSize),
      block (2, blockSize)
{
    std::mt19937 generator (1);
    std::uniform_real_distribution<float> distribution (-1.0f, 1.0f);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < source.getNumSamples(); ++i)
            source.setSample (channel, i, distribution (generator));
}

juce::AudioBuffer<float>& NoiseBlock::next()
{
    for (int channel = 0; channel < 2; ++channel)
        block.copyFrom (channel, 0, source, channel, offset, blockSize);
    // The source holds 64 blocks, a whole multiple of blockSize, so the offset wraps back to 0
    // after 64 calls and a copy never runs past the end.
    offset = (offset + blockSize) % source.getNumSamples();
    return block;
}

void processSeconds (PluginProcessor& processor, NoiseBlock& noise, double seconds)
{
    juce::MidiBuffer midi;
    const auto blocks = static_cast<int> (seconds * sampleRate / blockSize);
    for (int b = 0; b < blocks; ++b)
        processor.processBlock (noise.next(), midi);
}

double threadCpuSeconds()
{
    timespec now {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
    return double (now.tv_sec) + double (now.tv_nsec) * 1.0e-9;
}

std::size_t residentBytes()
{
    std::ifstream statm ("/proc/self/statm");
    std::size_t totalPages = 0;
    std::size_t residentPages = 0;
    statm >> totalPages >> residentPages;
    return residentPages * std::size_t (sysconf (_SC_PAGESIZE));
}

double median (std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    // With an even count this is the upper of the two middle values; nth_element only partly
    // orders the copy, which is enough to place the middle element.
    const auto middle = values.begin() + std::ptrdiff_t (values.size() / 2);
    std::nth_element (values.begin(), middle, values.end());
    return *middle;
}
} // namespace instancebench
