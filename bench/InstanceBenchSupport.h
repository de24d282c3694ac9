#pragma once

#include "processor/PluginProcessor.h"

#include <cstddef>
#include <memory>
#include <vector>

// What the instance benchmarks share: processors set up the way a host sets them up, a
// noise source, and the clocks and memory figures they read.
namespace instancebench
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

std::unique_ptr<PluginProcessor> makeProcessor();

// Stereo noise, one host block, refilled from a fixed stream on every call.
class NoiseBlock
{
public:
    NoiseBlock();
    juce::AudioBuffer<float>& next();

private:
    juce::AudioBuffer<float> source;
    juce::AudioBuffer<float> block;
    int offset = 0;
};

void processSeconds (PluginProcessor& processor, NoiseBlock& noise, double seconds);

// CPU time used by the calling thread, in seconds.
double threadCpuSeconds();

// Memory the process has mapped in and holds (resident), in bytes.
std::size_t residentBytes();

double median (std::vector<double> values);
} // namespace instancebench

// Each measure prints its own rows of the table.
void measureInstanceMemory();
void measureConstruction();
void measureJitter();
void measureSideBySide();
