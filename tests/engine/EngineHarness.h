/*
 * Builds an engine and its host-block runner for the engine tests, and supplies seeded noise for
 * them. run sets the harness rate on the engine and then hands the buffers to the host runner;
 * setSize writes the room-size slot and raises the recompute flag for the engine to pick up. Both
 * helpers touch the engine the same way the tests' own writer threads do.
 */
#pragma once

#include "processor/HostBlockProcessor.h"
#include "processor/ReverbEngine.h"

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

// An engine with its host-block runner, driven the way the audio callback drives it.
struct EngineHarness
{
    explicit EngineHarness (double rate = 44100.0,
                            DelayLineBank::VectorForm form = DelayLineBank::widestAvailableForm())
        : sampleRate (rate),
          engine (ReverbEngine::StartValues {}, form)
    {
    }

    // A null right pointer is passed on as null, so the host processes the left channel alone; the
    // reading returned is whatever the host reports for this block.
    std::optional<HostBlockProcessor::MeterReading> run (std::vector<float>& left, std::vector<float>* right,
                                                         float inputGain = 1.0f, float outputGain = 1.0f)
    {
        engine.setSampleRate (sampleRate);
        return host.process (left.data(), right != nullptr ? right->data() : nullptr, int (left.size()), inputGain,
                             outputGain);
    }

    void setSize (float size)
    {
        // The value is written before the flag is raised, the same order the concurrent writers
        // use.
        engine.engineParams[ReverbEngine::roomSizeSlot] = size;
        engine.recomputePending = 1;
    }

    double sampleRate;
    ReverbEngine engine;
    HostBlockProcessor host { engine };
};

// Uniform noise in -1..1 with no zeros, so that signed zeros cannot blur a comparison.
inline std::vector<float> makeNoise (std::size_t frames, std::uint32_t seed)
{
    std::mt19937 generator (seed);
    std::uniform_real_distribution<float> distribution (-1.0f, 1.0f);
    std::vector<float> samples (frames);
    for (auto& s : samples)
    {
        // A zero is drawn again rather than kept, so every sample is nonzero; with one seed the
        // sequence is fixed, so equal arguments give equal vectors within a run.
        do
            s = distribution (generator);
        while (s == 0.0f);
    }
    return samples;
}
