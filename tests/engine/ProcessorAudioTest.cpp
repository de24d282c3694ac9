/*
 * Drives the whole plugin processor through ProcessorHarness as a host would. Its audio is checked
 * bit for bit against the engine driven directly through EngineHarness with the values the
 * parameters map to. Further tests cover the meter's scaling and smoothing, bypass, mono and empty
 * buffers, and subnormal flushing in the callback. The last one checks which parameter changes
 * start a recomputation that holds off later changes.
 */
#include "EngineHarness.h"
#include "ProcessorHarness.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
std::vector<float> silence (std::size_t frames) { return std::vector<float> (frames, 0.0f); }

TEST (ProcessorAudio, FreshProcessorReverberatesFromItsFirstBlock)
{
    ProcessorHarness harness;
    std::vector<float> left = silence (16);
    std::vector<float> right = silence (16);
    // A single impulse on the left channel only.
    left[0] = 1.0f;
    harness.process (left, right);
    // At mix 1 the dry impulse is gone and the pre-delayed sum of both inputs sounds.
    EXPECT_EQ (left[0], -0.125f * 0.9710078239440918f);
    // The -0.125 term is built from the sum of both pre-delayed inputs and added to each output
    // alike, so right equals left although only left had the impulse.
    EXPECT_EQ (right[0], -0.125f * 0.9710078239440918f);
}

TEST (ProcessorAudio, MatchesTheEngineDrivenDirectlyWithTheParameterValues)
{
    ProcessorHarness harness (48000.0);
    harness.setReal ("input", 1.2f);
    harness.setReal ("output", 0.9f);
    harness.setReal ("mix", 0.6f);
    harness.setReal ("pre-delay", 12.0f);
    harness.setReal ("size", 0.9f);

    EngineHarness direct (48000.0);
    direct.engine.engineParams[ReverbEngine::roomSizeSlot] = 0.9f;
    direct.engine.blockInputs.mix = 0.6f;
    // The pre-delay is read back as the parameter's normalised value, exactly what the processor
    // hands the engine.
    direct.engine.blockInputs.preDelayNormalised = harness.processor.parameters.getParameter ("pre-delay")->getValue();
    // The direct engine gets the normalised gain times 1.5. The processor's gain mapping must give
    // the same float for the outputs to match bit for bit.
    const float inputGain = harness.processor.parameters.getParameter ("input")->getValue() * 1.5f;
    const float outputGain = harness.processor.parameters.getParameter ("output")->getValue() * 1.5f;

    // 700 frames is 43.75 engine blocks, so every callback ends on a partial block and leans on
    // the scratch.
    for (std::uint32_t callback = 0; callback < 8; ++callback)
    {
        auto left = makeNoise (700, 2 * callback);
        auto right = makeNoise (700, 2 * callback + 1);
        auto directLeft = left;
        auto directRight = right;
        harness.process (left, right);
        direct.run (directLeft, &directRight, inputGain, outputGain);
        ASSERT_EQ (left, directLeft) << callback;
        ASSERT_EQ (right, directRight) << callback;
    }
}

// Long after the input has fallen silent the tail decays through the subnormal range, where
// every operation is slow. The callback flushes such values to zero, whatever floating-point
// mode the host's audio thread runs in, and gives that thread its mode back afterwards.
TEST (ProcessorAudio, TailAfterNoiseNeverTurnsSubnormal)
{
    // The test thread must start without flushing, or the check below could pass no matter what
    // the callback does.
    ASSERT_FALSE (juce::FloatVectorOperations::areDenormalsDisabled());

    ProcessorHarness harness (48000.0, 4800);
    for (std::uint32_t block = 0; block < 10; ++block)
    {
        auto left = makeNoise (4800, 2 * block);
        auto right = makeNoise (4800, 2 * block + 1);
        harness.process (left, right);
    }

    int subnormalSamples = 0;
    // 600 silent blocks of 4800 frames at 48 kHz is one minute of tail.
    for (int block = 0; block < 10 * 60; ++block)
    {
        auto left = silence (4800);
        auto right = silence (4800);
        harness.process (left, right);

        for (const auto* channel : { &left, &right })
            for (const float sample : *channel)
                subnormalSamples += std::fpclassify (sample) == FP_SUBNORMAL ? 1 : 0;
    }

    EXPECT_EQ (subnormalSamples, 0);
    // After all those callbacks the thread's own mode must be back, with flushing off.
    EXPECT_FALSE (juce::FloatVectorOperations::areDenormalsDisabled());
}

// While bypassed the meter keeps its last levels: the callback returns before it measures.
TEST (ProcessorAudio, BypassLeavesTheMeterStill)
{
    ProcessorHarness harness;
    auto& meter = harness.meter();
    auto left = makeNoise (4096, 1);
    auto right = makeNoise (4096, 2);
    harness.process (left, right);
    const auto inputLevel = meter.inputLevel.load();
    const auto outputLevel = meter.outputLevel.load();
    // A nonzero level first, so an unchanged level later means something.
    ASSERT_GT (inputLevel, 0.0f);

    harness.processor.parameters.getParameter ("bypass")->setValueNotifyingHost (1.0f);
    for (std::uint32_t callback = 0; callback < 4; ++callback)
    {
        left = makeNoise (4096, 10 + callback);
        right = makeNoise (4096, 20 + callback);
        harness.process (left, right);
    }
    // Bypassed noise blocks must not move the displayed levels.
    EXPECT_EQ (meter.inputLevel.load(), inputLevel);
    EXPECT_EQ (meter.outputLevel.load(), outputLevel);
}

// A one-channel buffer must match the engine run with no right channel, which returns the engine's
// right output.
TEST (ProcessorAudio, MonoBufferTakesTheEnginesRightOutput)
{
    ProcessorHarness mono;
    EngineHarness direct;
    for (std::uint32_t callback = 0; callback < 5; ++callback)
    {
        auto channel = makeNoise (1000, callback);
        auto directChannel = channel;
        std::vector<float> none;
        mono.process (channel, none);
        direct.run (directChannel, nullptr);
        ASSERT_EQ (channel, directChannel) << callback;
    }
}

TEST (ProcessorAudio, ConstantInputOfOneShowsAFirstInputLevelOf40_96)
{
    ProcessorHarness harness;
    auto& meter = harness.meter();
    std::vector<float> left (2048, 1.0f);
    std::vector<float> right (2048, 1.0f);
    harness.process (left, right);
    // The raw reading is 81.92; the display shows half the sum of the new reading and the previous
    // level, which starts at 0, giving 40.96.
    EXPECT_FLOAT_EQ (meter.inputLevel.load(), 40.96f);
    EXPECT_EQ (meter.previousInputLevel.load(), meter.inputLevel.load());
    EXPECT_GT (meter.outputLevel.load(), 0.0f);
    EXPECT_EQ (meter.previousOutputLevel.load(), meter.outputLevel.load());

    left.assign (2048, 1.0f);
    right.assign (2048, 1.0f);
    harness.process (left, right);
    // The second reading is again 81.92, averaged with the 40.96 already shown: 61.44.
    EXPECT_FLOAT_EQ (meter.inputLevel.load(), (81.92f + 40.96f) * 0.5f);
}

TEST (ProcessorAudio, EmptyBufferPassesUntouched)
{
    ProcessorHarness harness;
    // Zero channels of 64 samples; processBlock must return without touching the buffer.
    juce::AudioBuffer<float> buffer (0, 64);
    juce::MidiBuffer midi;
    harness.processor.processBlock (buffer, midi);
    EXPECT_EQ (buffer.getNumChannels(), 0);
}

// A pre-delay change recomputes (with a crossfade between equal taps) and so holds off a
// size change for a whole crossfade; a density change does not.
TEST (ProcessorAudio, PreDelayChangeRecomputesDensityChangeDoesNot)
{
    // The pre-delay is moved there and back, so it ends where the untouched harness has it. Only
    // its recomputation and crossfade remain, and they delay a size change; a density change
    // starts none.
    const struct
    {
        const char* id;
        float there;
        float back;
        bool holdsOffTheSizeChange;
    } cases[] = { { "pre-delay", 10.0f, 0.0f, true }, { "density", 0.6f, 0.5f, false } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        ProcessorHarness changed;
        ProcessorHarness untouched;
        for (auto* harness : { &changed, &untouched })
        {
            // 768 × 16 frames is 768 engine blocks, one of the reference's crossfade lengths, to
            // let a startup crossfade finish in both harnesses.
            auto left = makeNoise (768 * 16, 5);
            auto right = makeNoise (768 * 16, 6);
            harness->process (left, right);
        }

        changed.setReal (c.id, c.there);
        changed.setReal (c.id, c.back);
        for (auto* harness : { &changed, &untouched })
        {
            // One short callback lets the changed harness begin its recomputation before the size
            // moves. In the untouched one the size change applies at the next callback.
            auto left = silence (16);
            auto right = silence (16);
            harness->process (left, right);
            harness->setReal ("size", 1.0f);
        }

        auto left = makeNoise (4096, 7);
        auto right = makeNoise (4096, 8);
        auto untouchedLeft = left;
        auto untouchedRight = right;
        changed.process (left, right);
        untouched.process (untouchedLeft, untouchedRight);
        // The outputs differ exactly when the running crossfade kept the size change waiting.
        EXPECT_EQ (left != untouchedLeft, c.holdsOffTheSizeChange);
    }
}
} // namespace
