/*
 * Drives the reverb engine through an EngineHarness that runs left and right buffers through it in
 * place, and inspects the results through the engine's accessors for delay memory, current
 * coefficient set and crossfade state. The tests cover pre-delay, the two mix extremes, bypass,
 * exact silence, which input feeds which of the sixteen lines and with which output sign, and the
 * crossfade that follows a room recomputation. A recomputation is requested by setting
 * recomputePending. It is taken only when no crossfade is running and the sample rate is usable.
 * In these tests the crossfade counter falls by one for each 16-frame run.
 */
#include "EngineHarness.h"

#include "processor/DelayLineBank.h"
#include "processor/RoomModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// The room's output scale, which RoomModelTest shows is the same for every decay; expected wet
// samples are -0.125 times it.
constexpr float outputScale = 0.9710078239440918f;

// First frame at which either output channel is not zero, or -1.
int firstSoundingFrame (const std::vector<float>& left, const std::vector<float>& right)
{
    // Walks the length of left, so right must be at least as long.
    for (std::size_t i = 0; i < left.size(); ++i)
        if (left[i] != 0.0f || right[i] != 0.0f)
            return int (i);
    return -1;
}

// One pre-delay case: the rate, the requested milliseconds, and the frame at which sound is
// expected first.
struct PreDelayCase
{
    double sampleRate;
    float milliseconds;
    int frames;
};

TEST (ReverbEngine, PreDelayIsAWholeNumberOfBlocks)
{
    // Expected frames are the delay rounded down to a multiple of 16. For example, 100 ms at 44100
    // Hz is 4410 samples, but the case expects 4400 (275 blocks). At 48000 Hz, 100 ms is exactly
    // 300 blocks, and 320 ms at 768000 Hz is 245760, exactly 15360 blocks.
    const PreDelayCase cases[] = {
        { 44100.0, 0.0f, 0 },
        { 44100.0, 100.0f, 4400 },
        { 44100.0, 320.0f, 14112 },
        { 48000.0, 0.0f, 0 },
        { 48000.0, 100.0f, 4800 },
        { 48000.0, 320.0f, 15360 },
        // The highest rate the engine accepts: the longest pre-delay still fits its ring.
        { 768000.0, 320.0f, 245760 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.sampleRate << " Hz, " << c.milliseconds << " ms");
        EngineHarness harness (c.sampleRate);
        // The normalised pre-delay is milliseconds over 320, so 320 ms is 1.0.
        harness.engine.blockInputs.preDelayNormalised = c.milliseconds / 320.0f;
        // The 32 extra frames leave room for the first sounding frame to fall inside the buffer.
        std::vector<float> left (size_t (c.frames) + 32, 0.0f);
        std::vector<float> right (left.size(), 0.0f);
        left[0] = 1.0f;
        harness.run (left, &right);

        // This is an ASSERT, so a wrong arrival frame stops the case before the sample checks
        // index with it.
        ASSERT_EQ (firstSoundingFrame (left, right), c.frames);
        // Only the direct sum of the pre-delayed input sounds at first.
        EXPECT_EQ (left[size_t (c.frames)], -0.125f * outputScale);
        EXPECT_EQ (right[size_t (c.frames)], -0.125f * outputScale);
    }
}

// The first run fills the lines with noise, so any wet leak would change the second run's output.
// With mix at 0, the second run must return its input unchanged.
TEST (ReverbEngine, MixZeroPassesTheInputThroughBitForBit)
{
    EngineHarness harness;
    auto left = makeNoise (4096, 1);
    auto right = makeNoise (4096, 2);
    harness.run (left, &right);

    harness.engine.blockInputs.mix = 0.0f;
    auto inLeft = makeNoise (4096, 3);
    auto inRight = makeNoise (4096, 4);
    auto outLeft = inLeft;
    auto outRight = inRight;
    harness.run (outLeft, &outRight);
    EXPECT_EQ (outLeft, inLeft);
    EXPECT_EQ (outRight, inRight);
}

// At the default zero pre-delay, the right impulse already sounds at frame 0, with the same value
// on both channels.
TEST (ReverbEngine, MixOneGivesTheWetSignalOnly)
{
    EngineHarness harness;
    std::vector<float> left (16, 0.0f);
    std::vector<float> right (16, 0.0f);
    right[0] = 1.0f;
    harness.run (left, &right);
    EXPECT_EQ (left[0], -0.125f * outputScale);
    EXPECT_EQ (right[0], -0.125f * outputScale);
}

// The size change at callback 10 and the density change at callback 20 each cause a recomputation
// and a crossfade. Even so, with zero input every output sample must stay exactly 0.
TEST (ReverbEngine, SilenceStaysExactlySilent)
{
    EngineHarness harness;
    harness.engine.blockInputs.preDelayNormalised = 0.5f;
    // 1000 frames is not a whole number of 16-frame blocks (62 blocks and 8 frames).
    for (int callback = 0; callback < 40; ++callback)
    {
        if (callback == 10)
            harness.setSize (1.0f);
        if (callback == 20)
            harness.engine.engineParams[ReverbEngine::densitySlot] = 0.8f;
        std::vector<float> left (1000, 0.0f);
        std::vector<float> right (1000, 0.0f);
        harness.run (left, &right);
        for (std::size_t i = 0; i < left.size(); ++i)
        {
            ASSERT_EQ (left[i], 0.0f) << callback << ":" << i;
            ASSERT_EQ (right[i], 0.0f) << callback << ":" << i;
        }
    }
}

// After the first crossfade, an impulse on one input reaches a line's first tap after
// its length A; at that frame only that line sounds, with the sign its output rows give
// it (its first response is the negative, density-weighted first tap).
TEST (ReverbEngine, EvenLinesTakeTheRightInputOddLinesTheLeftWithTheirOutputSigns)
{
    // These are the same arguments RoomModelTest's roomFor uses at default size and decay.
    const auto room = RoomModel::computeRoomValues (0.833f, 0.5f, 0.33f, 0.0f);
    const auto taps = RoomModel::computeTapTimes (room.roomVolume, 44100.0);

    for (const bool impulseOnRight : { true, false })
    {
        EngineHarness harness;
        // 768 runs of 16 frames bring the first crossfade, 768 blocks long at this size, to its
        // end before the impulse is sent.
        std::vector<float> silentLeft (768 * 16, 0.0f);
        std::vector<float> silentRight (768 * 16, 0.0f);
        harness.run (silentLeft, &silentRight);
        ASSERT_EQ (harness.engine.getCrossfadeCounter(), 0);

        std::vector<float> left (1300, 0.0f);
        std::vector<float> right (1300, 0.0f);
        (impulseOnRight ? right : left)[0] = 1.0f;
        harness.run (left, &right);

        for (int k = 0; k < RoomModel::lineCount; ++k)
        {
            SCOPED_TRACE (testing::Message()
                          << "line " << k << (impulseOnRight ? ", right impulse" : ", left impulse"));
            const auto frame = size_t (taps.lengthA[size_t (k)]);
            // A line is fed when it is even and the impulse is on the right, or when it is odd and
            // the impulse is on the left.
            const bool fed = (k % 2 == 0) == impulseOnRight;
            if (!fed)
            {
                EXPECT_EQ (left[frame], 0.0f);
                EXPECT_EQ (right[frame], 0.0f);
                continue;
            }
            // The first response is negative, so a negative sample maps to +1, and the mapped
            // value must equal the line's output sign for that channel.
            EXPECT_EQ (left[frame] < 0.0f ? 1.0f : -1.0f, DelayLineBank::outputSignA[size_t (k)]);
            EXPECT_EQ (right[frame] < 0.0f ? 1.0f : -1.0f, DelayLineBank::outputSignB[size_t (k)]);
            EXPECT_EQ (std::fabs (left[frame]), std::fabs (right[frame]));
        }
    }
}

// After one 16-frame run with a right impulse, slot 0 of each even line's ring holds that line's
// input gain, and the guard slot at lineRingLength mirrors it. Odd lines stay at 0, and every
// write position has advanced by 16.
TEST (ReverbEngine, ImpulseEntersTheRingsOfTheLinesItFeeds)
{
    EngineHarness harness;
    std::vector<float> left (16, 0.0f);
    std::vector<float> right (16, 0.0f);
    right[0] = 1.0f;
    harness.run (left, &right);

    const auto& memory = harness.engine.getDelayMemory();
    const auto& set = harness.engine.getCurrentSet();
    for (int k = 0; k < RoomModel::lineCount; ++k)
    {
        const float expected = k % 2 == 0 ? set[size_t (k)].inputGain : 0.0f;
        EXPECT_EQ (memory.ring (k)[0], expected) << "line " << k;
        EXPECT_EQ (memory.ring (k)[DelayMemory::lineRingLength], expected) << "guard of line " << k;
        EXPECT_EQ (memory.writePosition (k), 16);
    }
}

// recomputePending starts at 1, so the first block recomputes and starts a crossfade of 768 blocks
// at default size. The counter reads 767 after that block and 0 after 767 more.
TEST (ReverbEngine, FirstBlockStartsACrossfadeThatCountsDownOncePerBlock)
{
    EngineHarness harness;
    std::vector<float> left (16, 0.0f);
    std::vector<float> right (16, 0.0f);
    harness.run (left, &right);
    EXPECT_EQ (harness.engine.getCrossfadeLength(), 768);
    EXPECT_EQ (harness.engine.getCrossfadeCounter(), 767);

    for (int block = 1; block < 768; ++block)
        harness.run (left, &right);
    EXPECT_EQ (harness.engine.getCrossfadeCounter(), 0);
}

// The two size changes arrive during the first crossfade. The request waits for all 767 remaining
// blocks. The block after the counter reaches 0 then recomputes from the latest size, 1.0, which
// gives a 1536-block crossfade.
TEST (ReverbEngine, ChangeDuringACrossfadeWaitsForItsEndAndUsesTheLatestSlots)
{
    EngineHarness harness;
    std::vector<float> block (16, 0.0f);
    std::vector<float> other (16, 0.0f);
    harness.run (block, &other);

    harness.setSize (0.5f);
    harness.setSize (1.0f);
    for (int i = 1; i < 768; ++i)
    {
        harness.run (block, &other);
        ASSERT_EQ (harness.engine.recomputePending.load(), 1) << "block " << i;
    }
    ASSERT_EQ (harness.engine.getCrossfadeCounter(), 0);

    harness.run (block, &other);
    EXPECT_EQ (harness.engine.recomputePending.load(), 0);
    EXPECT_EQ (harness.engine.getCrossfadeLength(), 1536);
    EXPECT_EQ (harness.engine.getCrossfadeCounter(), 1535);
}

// Size 0.33 gives a room volume of about 95.5, at or below 1000, so the previous length, 512, is
// kept.
TEST (ReverbEngine, SmallRoomKeepsTheCrossfadeLengthItHad)
{
    EngineHarness harness;
    harness.engine.engineParams[ReverbEngine::roomSizeSlot] = 0.33f;
    std::vector<float> left (16, 0.0f);
    std::vector<float> right (16, 0.0f);
    harness.run (left, &right);
    EXPECT_EQ (harness.engine.getCrossfadeLength(), 512);
}

// Each rate here is rejected: zero, NaN, infinity, negative, huge, or just above 768000. The
// output must stay finite and the request must stay pending. Once the rate becomes 48000, the next
// run recomputes and starts a 768-block crossfade.
TEST (ReverbEngine, WithoutAUsableSampleRateOutputStaysFiniteAndTheRecomputationWaits)
{
    const double rates[] = {
        0.0,
        std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::infinity(),
        -48000.0,
        1.0e300,
        // Just above the highest rate the engine accepts.
        768001.0,
    };
    for (const double rate : rates)
    {
        SCOPED_TRACE (rate);
        EngineHarness harness (rate);
        // The longest pre-delay is used so that the delay read is also exercised under a rejected
        // rate.
        harness.engine.blockInputs.preDelayNormalised = 1.0f;
        for (int callback = 0; callback < 4; ++callback)
        {
            auto left = makeNoise (512, 10 + std::uint32_t (callback));
            auto right = makeNoise (512, 20 + std::uint32_t (callback));
            harness.run (left, &right);
            for (std::size_t i = 0; i < left.size(); ++i)
                ASSERT_TRUE (std::isfinite (left[i]) && std::isfinite (right[i])) << i;
        }
        EXPECT_EQ (harness.engine.recomputePending.load(), 1);
        for (const auto& line : harness.engine.getCurrentSet())
            EXPECT_TRUE (std::isfinite (line.inputGain) && std::isfinite (line.feedbackGain)
                         && std::isfinite (line.lowCoefficient) && std::isfinite (line.highBandGain));

        // The harness's rate is changed between runs, and the next run picks it up.
        harness.sampleRate = 48000.0;
        std::vector<float> left (16, 0.0f);
        std::vector<float> right (16, 0.0f);
        harness.run (left, &right);
        EXPECT_EQ (harness.engine.recomputePending.load(), 0);
        EXPECT_EQ (harness.engine.getCrossfadeCounter(), 767);
    }
}

// Mix 0.25 leaves a dry gain of 0.75 (1 − 0.25). Once bypass is switched on, every output value
// must be 0.75 times its input.
TEST (ReverbEngine, BypassSwitchedOnDuringACallbackKeepsTheLastDryGain)
{
    ReverbEngine engine;
    engine.setSampleRate (44100.0);
    engine.recomputeIfDue();
    engine.blockInputs.mix = 0.25f;
    const auto input = makeNoise (32, 5);
    float output[32];
    engine.processBlock16 (input.data(), output);

    engine.blockInputs.bypassed = true;
    engine.processBlock16 (input.data(), output);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ (output[i], 0.75f * input[size_t (i)]) << i;
}
} // namespace
