/*
 * Checks RoomModel's functions directly. These compute room values from size and decay, tap times
 * from room volume and sample rate, per-line coefficients, and the crossfade length chosen from
 * room volume and the previous length. roomFor fixes the second and fourth arguments of
 * computeRoomValues at 0.5 and 0. lineAt adds the default size and decay and default-constructed
 * FixedBands, so each case varies only what it names. Tap lengths, crossfade lengths and clamped
 * values are compared exactly; volumes, decay times and coefficients are compared within
 * tolerances.
 */
#include "processor/RoomModel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace RoomModel;

constexpr float defaultSize = 0.833f;
constexpr float defaultDecay = 0.33f;

RoomValues roomFor (float size, float decay) { return computeRoomValues (size, 0.5f, decay, 0.0f); }

LineCoefficients lineAt (int line, double sampleRate)
{
    const auto room = roomFor (defaultSize, defaultDecay);
    return computeLineCoefficients (line, computeTapTimes (room.roomVolume, sampleRate), sampleRate, room,
                                    FixedBands {});
}

// A tap's window starts trunc(tapLength - 1) + 1 samples behind the write position.
int samplesBack (float tapLength) { return std::abs (static_cast<int> (tapLength - 1.0f)) + 1; }

// crossfadeFromFresh is the length chosen when the previous length is the initial 512.
struct RoomCase
{
    float size;
    float roomVolume;
    float volumeTolerance;
    int crossfadeFromFresh;
};

TEST (RoomModel, RoomVolumeAndCrossfadeLengthFollowSize)
{
    // Size 0.33 gives a volume of about 95.5, which keeps 512. The default size gives about
    // 99540.6, which selects 768. Size 1 gives exactly 1000000, which selects 1536.
    const RoomCase cases[] = {
        { 0.33f, 95.5f, 0.05f, 512 },
        { defaultSize, 99540.6f, 0.1f, 768 },
        { 1.0f, 1000000.0f, 0.0f, 1536 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.size);
        const auto room = roomFor (c.size, defaultDecay);
        EXPECT_NEAR (room.roomVolume, c.roomVolume, c.volumeTolerance);
        EXPECT_EQ (chooseCrossfadeLength (room.roomVolume, 512), c.crossfadeFromFresh);
    }
}

TEST (RoomModel, CrossfadeLengthStepsAtTheVolumeThresholds)
{
    // The thresholds are strict. A volume above 750000 selects 1536, above 32000 selects 768,
    // above 4000 selects 384 and above 1000 selects 192. At or below 1000 the previous length is
    // kept, so 1000 with 1536 stays 1536 and 95.5 with 768 stays 768.
    const struct
    {
        float roomVolume;
        int previous;
        int expected;
    } cases[] = {
        { 750001.0f, 512, 1536 }, { 750000.0f, 512, 768 }, { 32001.0f, 192, 768 },
        { 32000.0f, 192, 384 },   { 4001.0f, 512, 384 },   { 4000.0f, 512, 192 },
        { 1001.0f, 1536, 192 },   { 1000.0f, 1536, 1536 }, { 95.5f, 768, 768 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (chooseCrossfadeLength (c.roomVolume, c.previous), c.expected) << c.roomVolume;
}

// The low-band decay time must match the decay time to within one part in a million.
TEST (RoomModel, DecayTimeFollowsDecay)
{
    const struct
    {
        float decay;
        float decayTime;
        float tolerance;
    } cases[] = { { 0.212f, 0.4325f, 0.0001f }, { defaultDecay, 0.9772f, 0.0001f }, { 0.8f, 25.12f, 0.01f } };
    for (const auto& c : cases)
    {
        const auto room = roomFor (defaultSize, c.decay);
        EXPECT_NEAR (room.decayTime, c.decayTime, c.tolerance) << c.decay;
        EXPECT_NEAR (room.lowDecayTime, room.decayTime, room.decayTime * 1e-6f) << c.decay;
    }
}

TEST (RoomModel, OutputScaleIsTheBitPatternExponentialOfZero)
{
    for (const float decay : { 0.212f, defaultDecay, 0.8f })
        EXPECT_EQ (roomFor (defaultSize, decay).outputScale, 0.9710078239440918f);
}

TEST (RoomModel, SizeAndDecayAreLimitedToTheUnitRange)
{
    EXPECT_EQ (roomFor (-0.5f, defaultDecay).roomVolume, 1.0f);
    EXPECT_EQ (roomFor (NAN, defaultDecay).roomVolume, 1.0f);
    EXPECT_EQ (roomFor (1.5f, defaultDecay).roomVolume, 1000000.0f);
    EXPECT_EQ (roomFor (defaultSize, 2.0f).decayTime, roomFor (defaultSize, 1.0f).decayTime);
    EXPECT_EQ (roomFor (defaultSize, -1.0f).decayTime, 0.1f);
}

struct TapCase
{
    double sampleRate;
    int line;
    float lengthA;
    float lengthB;
};

TEST (RoomModel, LineLengthsAtDefaultSize)
{
    const TapCase cases[] = {
        { 44100.0, 0, 643.0f, 2768.0f },
        { 44100.0, 15, 1195.0f, 5158.0f },
        { 48000.0, 0, 700.0f, 3013.0f },
    };
    const auto room = roomFor (defaultSize, defaultDecay);
    for (const auto& c : cases)
    {
        const auto taps = computeTapTimes (room.roomVolume, c.sampleRate);
        EXPECT_EQ (taps.lengthA[size_t (c.line)], c.lengthA) << c.sampleRate << " line " << c.line;
        EXPECT_EQ (taps.lengthB[size_t (c.line)], c.lengthB) << c.sampleRate << " line " << c.line;
    }
}

TEST (RoomModel, TapsReadOneSampleLessThanTheLineLength)
{
    const struct
    {
        double sampleRate;
        int line;
        int back1, back2, back3;
    } cases[] = {
        { 44100.0, 0, 642, 2124, 2767 },
        { 44100.0, 15, 1194, 3962, 5157 },
        { 48000.0, 0, 699, 2312, 3012 },
    };
    for (const auto& c : cases)
    {
        const auto line = lineAt (c.line, c.sampleRate);
        SCOPED_TRACE (testing::Message() << c.sampleRate << " line " << c.line);
        EXPECT_EQ (samplesBack (line.tapLength[0]), c.back1);
        EXPECT_EQ (samplesBack (line.tapLength[1]), c.back2);
        EXPECT_EQ (samplesBack (line.tapLength[2]), c.back3);
        EXPECT_NEAR (line.tapLength[0], float (c.back1 + 1) - 0.99f, 0.001f);
    }
}

TEST (RoomModel, FilterCoefficientsAtDefaultSize)
{
    for (int line = 0; line < lineCount; ++line)
    {
        const auto c = lineAt (line, 44100.0);
        EXPECT_NEAR (c.lowCoefficient, 0.98305f, 0.00001f);
        EXPECT_NEAR (c.highCoefficient, 0.50465f, 0.00001f);
        EXPECT_NEAR (c.lowBandGain, 1.0f, 1e-5f);
        EXPECT_GT (c.feedbackGain, 0.0f);
        EXPECT_LT (c.feedbackGain, 1.0f);
    }
    EXPECT_EQ (lineAt (15, 44100.0).highBandGain, 0.5f);
    EXPECT_NEAR (lineAt (0, 44100.0).highBandGain, 0.689f, 0.0005f);
}

// t3 is in milliseconds, so multiplying by 0.001 gives seconds per pass. Raising the feedback gain
// to the number of passes in the decay time must give 0.001, which is -60 dB.
TEST (RoomModel, FeedbackFallsBySixtyDecibelsOverTheDecayTime)
{
    const auto room = roomFor (defaultSize, defaultDecay);
    const auto taps = computeTapTimes (room.roomVolume, 44100.0);
    const auto line = computeLineCoefficients (3, taps, 44100.0, room, FixedBands {});
    const float passes = room.decayTime / (taps.t3[3] * 0.001f);
    EXPECT_NEAR (std::pow (line.feedbackGain, passes), 0.001f, 0.00001f);
}

TEST (RoomModel, TapLengthsAreLimitedTo51998Samples)
{
    const auto room = roomFor (1.0f, defaultDecay);
    const auto taps = computeTapTimes (room.roomVolume, 384000.0);
    ASSERT_GT (taps.lengthB[15], 51999.0f);
    EXPECT_EQ (computeLineCoefficients (15, taps, 384000.0, room, FixedBands {}).tapLength[2], maximumTapLength);
}
} // namespace
