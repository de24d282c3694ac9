#include "EngineHarness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace
{
// Two threads change parameters the way the processor's listener does while the audio
// thread runs; meant to run under ThreadSanitizer as well. The last change made before
// the writers stop must still reach the engine.
TEST (ConcurrentParameters, ChangesFromTwoThreadsWhileAudioRunsAreNeverLost)
{
    EngineHarness harness;
    auto& engine = harness.engine;
    std::atomic<bool> stop { false };

    auto writer = [&engine, &stop] (std::uint32_t seed)
    {
        std::mt19937 generator (seed);
        std::uniform_real_distribution<float> unit (0.0f, 1.0f);
        while (!stop.load())
        {
            engine.engineParams[ReverbEngine::roomSizeSlot] = 0.33f + 0.67f * unit (generator);
            engine.engineParams[ReverbEngine::decaySlot] = 0.212f + 0.588f * unit (generator);
            engine.recomputePending = 1;
            engine.engineParams[ReverbEngine::densitySlot] = 0.02f + 0.78f * unit (generator);
            engine.blockInputs.mix = unit (generator);
            engine.blockInputs.preDelayNormalised = unit (generator);
            std::this_thread::yield();
        }
    };
    std::thread first (writer, 1u);
    std::thread second (writer, 2u);

    std::uint32_t seed = 0;
    for (int callback = 0; callback < 300; ++callback)
    {
        auto left = makeNoise (256, seed++);
        auto right = makeNoise (256, seed++);
        harness.run (left, &right);
        for (std::size_t i = 0; i < left.size(); ++i)
            ASSERT_TRUE (std::isfinite (left[i]) && std::isfinite (right[i])) << callback << ":" << i;
    }
    stop = true;
    first.join();
    second.join();

    harness.setSize (1.0f);
    for (int callback = 0; callback < 200 && harness.engine.recomputePending.load() != 0; ++callback)
    {
        std::vector<float> left (256, 0.0f);
        std::vector<float> right (256, 0.0f);
        harness.run (left, &right);
    }
    EXPECT_EQ (harness.engine.recomputePending.load(), 0);
    EXPECT_EQ (harness.engine.getCrossfadeLength(), 1536);
}

// A host's reset may come from another thread than the audio one (a VST3 host's
// setProcessing, a new prepare) while parameters change: the clearing it asks for waits
// for the audio thread, and no change is lost to it.
TEST (ConcurrentParameters, ResetsFromAnotherThreadLoseNoChange)
{
    EngineHarness harness;
    std::atomic<bool> stop { false };
    std::thread resetter (
        [&harness, &stop]
        {
            while (!stop.load())
            {
                harness.host.requestClear();
                std::this_thread::yield();
            }
        });
    std::thread writer (
        [&harness, &stop]
        {
            std::mt19937 generator (3);
            std::uniform_real_distribution<float> unit (0.0f, 1.0f);
            while (!stop.load())
            {
                harness.setSize (0.33f + 0.5f * unit (generator));
                std::this_thread::yield();
            }
        });

    std::uint32_t seed = 0;
    for (int callback = 0; callback < 200; ++callback)
    {
        auto left = makeNoise (256, seed++);
        auto right = makeNoise (256, seed++);
        harness.run (left, &right);
    }
    stop = true;
    resetter.join();
    writer.join();

    // The last change wins however the resets fell; after one more reset the next callback
    // applies it at once and starts from silence.
    harness.setSize (1.0f);
    harness.host.requestClear();
    std::vector<float> left (256, 0.0f);
    std::vector<float> right (256, 0.0f);
    harness.run (left, &right);
    EXPECT_EQ (harness.engine.recomputePending.load(), 0);
    EXPECT_EQ (harness.engine.getCrossfadeLength(), 1536);
    EXPECT_EQ (left, std::vector<float> (256, 0.0f));
    EXPECT_EQ (right, std::vector<float> (256, 0.0f));
}
} // namespace
