/*
 * Drives the engine through EngineHarness one host callback at a time. Each test compares the
 * result against the engine called block by block, against ReferenceReverb, or against a second
 * harness. Together they fix how a partial last engine block is filled and how long callbacks
 * match one long reference block. They also cover mono routing, the meter's arithmetic and update
 * cadence, recovery from non-finite input, zero gains, and what a callback of no frames still
 * does.
 */
#include "EngineHarness.h"
#include "ReferenceReverb.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// A host block of 20 frames runs two engine blocks: the second is completed with frames
// 20 to 31 of the input scratch, which still hold what the previous callback left there.
TEST (HostBlockProcessor, PartialLastBlockIsCompletedFromWhatTheScratchStillHolds)
{
    EngineHarness harness;
    auto firstLeft = makeNoise (32, 1);
    auto firstRight = makeNoise (32, 2);
    auto secondLeft = makeNoise (20, 3);
    auto secondRight = makeNoise (20, 4);
    const auto firstInLeft = firstLeft;
    const auto firstInRight = firstRight;
    const auto secondInLeft = secondLeft;
    const auto secondInRight = secondRight;
    // The first callback fills 32 frames (64 floats) of input scratch; the second writes only
    // frames 0 to 19, so frames 20 to 31 keep the first callback's input.
    harness.run (firstLeft, &firstRight);
    harness.run (secondLeft, &secondRight);

    ReverbEngine direct;
    direct.setSampleRate (44100.0);
    direct.recomputeIfDue();
    // Room for 32 interleaved stereo frames, which is two engine blocks of 32 floats each.
    float in[64];
    float out[64];
    for (int i = 0; i < 32; ++i)
    {
        in[2 * i] = firstInLeft[size_t (i)];
        in[2 * i + 1] = firstInRight[size_t (i)];
    }
    direct.processBlock16 (in, out);
    direct.processBlock16 (in + 32, out + 32);
    // Overwriting only the first 20 frames leaves frames 20 to 31 of `in` holding the first noise,
    // the same state the harness scratch is expected to be in.
    for (int i = 0; i < 20; ++i)
    {
        in[2 * i] = secondInLeft[size_t (i)];
        in[2 * i + 1] = secondInRight[size_t (i)];
    }
    // Twenty frames still take two engine blocks: the second mixes new frames 16 to 19 with 12
    // stale ones, and its state carries into later calls.
    direct.processBlock16 (in, out);
    direct.processBlock16 (in + 32, out + 32);

    // Only the 20 frames handed back to the host are compared; the outputs for the stale frames
    // are discarded.
    for (int i = 0; i < 20; ++i)
    {
        EXPECT_EQ (secondLeft[size_t (i)], out[2 * i]) << i;
        EXPECT_EQ (secondRight[size_t (i)], out[2 * i + 1]) << i;
    }
}

TEST (HostBlockProcessor, BlocksLongerThanTheScratchEqualOneLongBlock)
{
    // In the reference each of these needs 2n+32 scratch floats, above its 51200 minimum (25600
    // frames need 51232). 51217 frames is not a multiple of 16, so its last engine block is
    // partial.
    for (const int frames : { 25600, 60000, 51217 })
    {
        SCOPED_TRACE (frames);
        EngineHarness harness;
        ReferenceReverb reference;
        reference.sampleRate = harness.sampleRate;

        auto left = makeNoise (size_t (frames), 7);
        auto right = makeNoise (size_t (frames), 8);
        auto referenceLeft = left;
        auto referenceRight = right;
        const auto meter = harness.run (left, &right, 0.9f, 1.2f);
        const auto referenceMeter =
            reference.processHostBlock (referenceLeft.data(), referenceRight.data(), frames, 0.9f, 1.2f);

        // Vector equality compares every float exactly, so this demands bit-identical output, not
        // closeness.
        EXPECT_EQ (left, referenceLeft);
        EXPECT_EQ (right, referenceRight);
        // A single callback of at least 25600 frames passes the 2000-frame threshold, so a reading
        // must come back.
        ASSERT_TRUE (meter.has_value());
        EXPECT_EQ (meter->input, referenceMeter->first);
        EXPECT_EQ (meter->output, referenceMeter->second);
    }
}

TEST (HostBlockProcessor, MonoFeedsBothEngineInputsAndTakesTheRightOutput)
{
    EngineHarness mono;
    EngineHarness stereo;
    // With no right channel the mono input feeds both engine inputs and the right engine output is
    // returned, so a stereo harness fed two copies must give the same right channel. At 1000
    // frames per callback the meter fires on callbacks 2 and 5.
    for (int callback = 0; callback < 6; ++callback)
    {
        auto monoChannel = makeNoise (1000, std::uint32_t (callback));
        auto stereoLeft = monoChannel;
        auto stereoRight = monoChannel;
        const auto monoMeter = mono.run (monoChannel, nullptr, 1.2f, 0.7f);
        const auto stereoMeter = stereo.run (stereoLeft, &stereoRight, 1.2f, 0.7f);
        EXPECT_EQ (monoChannel, stereoRight);
        ASSERT_EQ (monoMeter.has_value(), stereoMeter.has_value());
        // The level sums cover both engine inputs and both outputs, which are the same in the two
        // harnesses, so the readings must match too.
        if (monoMeter)
        {
            EXPECT_EQ (monoMeter->input, stereoMeter->input);
            EXPECT_EQ (monoMeter->output, stereoMeter->output);
        }
    }
}

TEST (HostBlockProcessor, ConstantInputOfOneGivesAnInputReadingOf81_92PerBlockOf2048Frames)
{
    EngineHarness harness;
    for (int callback = 0; callback < 3; ++callback)
    {
        std::vector<float> left (2048, 1.0f);
        std::vector<float> right (2048, 1.0f);
        const auto meter = harness.run (left, &right);
        ASSERT_TRUE (meter.has_value());
        // Each callback sums 2048 frames × 2 channels × 1.0 = 4096, then scales by 0.02. Every
        // callback passes 2000 frames, so the sum restarts each time and every reading is the
        // same.
        EXPECT_EQ (meter->input, 4096.0f * 0.02f);
        EXPECT_FLOAT_EQ (meter->input, 81.92f);
    }
}

TEST (HostBlockProcessor, MeterUpdatesOnceMoreThan2000FramesHaveBeenCounted)
{
    // Frame counts accumulate and a reading comes only once the count exceeds 2000. At 1000
    // frames: 1000, 2000, 3000 fires and resets, then again. At 2000: 2000 waits and 4000 fires.
    // At 2001 every callback fires. At 0 the count never moves.
    const struct
    {
        int frames;
        std::vector<bool> updates;
    } cases[] = {
        { 1000, { false, false, true, false, false, true } },
        { 2000, { false, true, false, true } },
        { 2001, { true, true } },
        { 4096, { true, true } },
        { 0, { false, false } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.frames);
        EngineHarness harness;
        for (std::size_t callback = 0; callback < c.updates.size(); ++callback)
        {
            std::vector<float> left (size_t (c.frames), 0.5f);
            std::vector<float> right (size_t (c.frames), 0.5f);
            EXPECT_EQ (harness.run (left, &right).has_value(), c.updates[callback]) << callback;
        }
    }
}

TEST (HostBlockProcessor, NonFiniteInputDoesNotPoisonTheMeter)
{
    for (const float bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
    {
        SCOPED_TRACE (bad);
        EngineHarness harness;
        std::vector<float> left (2048, 0.5f);
        std::vector<float> right (2048, 0.5f);
        left[100] = bad;
        const auto poisoned = harness.run (left, &right);
        ASSERT_TRUE (poisoned.has_value());
        // Even the callback carrying the NaN or infinity must report finite levels.
        EXPECT_TRUE (std::isfinite (poisoned->input));
        EXPECT_TRUE (std::isfinite (poisoned->output));

        for (int callback = 0; callback < 30; ++callback)
        {
            std::vector<float> cleanLeft (2048, 0.5f);
            std::vector<float> cleanRight (2048, 0.5f);
            const auto clean = harness.run (cleanLeft, &cleanRight);
            ASSERT_TRUE (clean.has_value());
            // A clean reading must be exactly 2048 frames × 2 channels × 0.5 × 0.02 = 40.96, so
            // nothing non-finite may linger in the level sums.
            EXPECT_EQ (clean->input, 2048.0f * 0.02f);
            EXPECT_TRUE (std::isfinite (clean->output));
        }
    }
}

TEST (HostBlockProcessor, ZeroGainsSilenceTheEngineInputOrTheWholeOutput)
{
    EngineHarness silentIn;
    // At mix 0.5 both the dry and the wet path reach the output, so a zero result proves that each
    // path is silent.
    silentIn.engine.blockInputs.mix = 0.5f;
    auto left = makeNoise (4096, 1);
    auto right = makeNoise (4096, 2);
    const auto inMeter = silentIn.run (left, &right, 0.0f, 1.0f);
    ASSERT_TRUE (inMeter.has_value());
    EXPECT_EQ (inMeter->input, 0.0f);
    EXPECT_EQ (inMeter->output, 0.0f);

    EngineHarness silentOut;
    silentOut.engine.blockInputs.mix = 0.5f;
    left = makeNoise (4096, 3);
    right = makeNoise (4096, 4);
    const auto outMeter = silentOut.run (left, &right, 1.0f, 0.0f);
    // An output gain of zero must leave every sample exactly zero, while the input meter still
    // sees the noise.
    for (std::size_t i = 0; i < left.size(); ++i)
        ASSERT_TRUE (left[i] == 0.0f && right[i] == 0.0f) << i;
    EXPECT_GT (outMeter->input, 0.0f);
    EXPECT_EQ (outMeter->output, 0.0f);
}

TEST (HostBlockProcessor, EmptyBlockOnlyRunsADueRecomputation)
{
    EngineHarness harness;
    std::vector<float> left;
    std::vector<float> right;
    // No frames means the frame count stays at 0, so there is no reading.
    EXPECT_FALSE (harness.run (left, &right).has_value());
    // The recomputation step comes before the block loop, so it runs and clears the flag even for
    // zero frames. No engine block runs, so no crossfade starts and ring 0 is not written.
    EXPECT_EQ (harness.engine.recomputePending.load(), 0);
    EXPECT_EQ (harness.engine.getCrossfadeCounter(), 0);
    EXPECT_EQ (harness.engine.getDelayMemory().writePosition (0), 0);
}
} // namespace
