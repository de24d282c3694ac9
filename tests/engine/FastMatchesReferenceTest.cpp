/*
 * Checks that the engine gives exactly the same bits as a plain reference reverb over a stream of
 * noise with scheduled parameter changes and varying host block sizes, followed by a long silence.
 * compareOverAStream applies each Change to both sides before its callback and runs both on
 * identical buffers and gains. It then compares every sample and both meter readings bit by bit.
 * Each StreamCase picks the rate, mono or stereo, and whether subnormals are flushed.
 */
#include "EngineHarness.h"
#include "ReferenceReverb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <juce_audio_basics/juce_audio_basics.h>
#include <optional>

#include "CaseName.h"

namespace
{
// One change of the parameters, applied to both implementations before a callback.
struct Change
{
    // Index of the callback before which this change is applied; each callback scans the whole
    // table.
    int callback;
    int slot; // engine slot, or -1
    float value;
    // Raises the recompute flag on both sides; in the table it accompanies the room size and decay
    // changes, not density.
    bool recompute;
    float mix;      // < 0: unchanged
    float preDelay; // < 0: unchanged
};

// Compares representations rather than values, so -0 and +0 differ where == would call them equal.
bool sameBits (float a, float b) { return std::memcmp (&a, &b, sizeof a) == 0; }

struct StreamCase
{
    const char* name;
    double sampleRate;
    bool mono;
    bool flushSubnormals; // as the audio callback runs it
};

void PrintTo (const StreamCase& c, std::ostream* out) { *out << c.name; }

// Reads as many elements of reference as fast has; here both are silent blocks of one length.
bool sameOutput (const std::vector<float>& fast, const std::vector<float>& reference)
{
    return std::equal (fast.begin(), fast.end(), reference.begin(), sameBits);
}

// Noise with parameter changes, then silence long enough for the tail to decay into the
// subnormal range, through both implementations under one floating-point mode.
void compareOverAStream (const StreamCase& streamCase)
{
    const double sampleRate = streamCase.sampleRate;
    const bool mono = streamCase.mono;
    // The guard lives to the end of the function, so it covers the silent tail as well as the
    // noise; left empty, the default floating-point mode stays.
    std::optional<juce::ScopedNoDenormals> flushed;
    if (streamCase.flushSubnormals)
        flushed.emplace();

    const Change changes[] = {
        { 3, ReverbEngine::densitySlot, 0.8f, false, -1.0f, -1.0f },
        { 5, -1, 0.0f, false, 0.4f, 0.25f },
        { 9, ReverbEngine::roomSizeSlot, 1.0f, true, -1.0f, -1.0f },
        { 12, ReverbEngine::decaySlot, 0.8f, true, -1.0f, -1.0f },
        { 40, ReverbEngine::roomSizeSlot, 0.33f, true, 1.0f, 0.0f },
        { 60, ReverbEngine::densitySlot, 0.02f, false, -1.0f, 1.0f },
        { 75, ReverbEngine::decaySlot, 0.212f, true, 0.7f, -1.0f },
        { 90, ReverbEngine::roomSizeSlot, 0.6f, true, -1.0f, 0.1f },
    };
    // Picked by callback % 8, so callback 9 runs 20 frames; 20, 333, 1 and 17 are not multiples of
    // 16, while 512, 2048, 64 and 4000 are.
    const int blockSizes[] = { 512, 20, 333, 2048, 1, 64, 4000, 17 };

    EngineHarness fast (sampleRate);
    ReferenceReverb reference;
    reference.sampleRate = sampleRate;

    std::uint32_t seed = 100;
    // 120 callbacks pass every change, the last of which comes before callback 90.
    for (int callback = 0; callback < 120; ++callback)
    {
        for (const auto& change : changes)
        {
            if (change.callback != callback)
                continue;
            // A slot of -1 skips the slot write, as at callback 5, which changes only mix and
            // pre-delay.
            if (change.slot >= 0)
            {
                fast.engine.engineParams[size_t (change.slot)] = change.value;
                reference.engineParams[size_t (change.slot)] = change.value;
            }
            if (change.recompute)
            {
                fast.engine.recomputePending = 1;
                reference.recomputePending = 1;
            }
            if (change.mix >= 0.0f)
            {
                fast.engine.blockInputs.mix = change.mix;
                reference.mix = change.mix;
            }
            if (change.preDelay >= 0.0f)
            {
                fast.engine.blockInputs.preDelayNormalised = change.preDelay;
                reference.preDelayNormalised = change.preDelay;
            }
        }

        const auto frames = size_t (blockSizes[callback % 8]);
        auto fastLeft = makeNoise (frames, seed++);
        auto fastRight = makeNoise (frames, seed++);
        // Processing is in place, so each side gets its own copy of the same noise.
        auto referenceLeft = fastLeft;
        auto referenceRight = fastRight;

        // Callback 15 gets 1.5 in and 0.3 out (15 is a multiple of 3 and of 5); callback 1 gets
        // 0.8 and 1.0.
        const float inputGain = callback % 3 == 0 ? 1.5f : 0.8f;
        const float outputGain = callback % 5 == 0 ? 0.3f : 1.0f;
        const auto fastMeter = fast.run (fastLeft, mono ? nullptr : &fastRight, inputGain, outputGain);
        const auto referenceMeter = reference.processHostBlock (
            referenceLeft.data(), mono ? nullptr : referenceRight.data(), int (frames), inputGain, outputGain);

        for (std::size_t i = 0; i < frames; ++i)
        {
            ASSERT_TRUE (sameBits (fastLeft[i], referenceLeft[i])) << "callback " << callback << " frame " << i;
            if (!mono)
            {
                ASSERT_TRUE (sameBits (fastRight[i], referenceRight[i])) << "callback " << callback << " frame " << i;
            }
        }
        // The reference gives its reading as a pair of input then output, matched against the
        // engine's named fields.
        ASSERT_EQ (fastMeter.has_value(), referenceMeter.has_value()) << callback;
        if (fastMeter)
        {
            EXPECT_TRUE (sameBits (fastMeter->input, referenceMeter->first)) << callback;
            EXPECT_TRUE (sameBits (fastMeter->output, referenceMeter->second)) << callback;
        }
    }

    constexpr int silentFrames = 4096;
    // At 48000 Hz, 40 s is 1,920,000 frames, giving 468 whole blocks of 4096; the remaining frames
    // are not run.
    const auto silentBlocks = static_cast<int> (40.0 * sampleRate) / silentFrames;
    for (int block = 0; block < silentBlocks; ++block)
    {
        std::vector<float> fastLeft (silentFrames), fastRight (silentFrames);
        std::vector<float> referenceLeft (silentFrames), referenceRight (silentFrames);
        fast.run (fastLeft, mono ? nullptr : &fastRight);
        reference.processHostBlock (referenceLeft.data(), mono ? nullptr : referenceRight.data(), silentFrames, 1.0f,
                                    1.0f);

        ASSERT_TRUE (sameOutput (fastLeft, referenceLeft)) << "silent block " << block;
        // In mono neither side is given the right buffer, so this compares two zero-filled
        // vectors.
        ASSERT_TRUE (sameOutput (fastRight, referenceRight)) << "silent block " << block;
    }
}

class FastMatchesReference : public testing::TestWithParam<StreamCase>
{
};

TEST_P (FastMatchesReference, BitForBitOverNoiseAndTheDecayAfterIt) { compareOverAStream (GetParam()); }

// The unflushed cases let the tail decay into subnormals under the default mode; the flushed ones
// run both sides under the mode the audio callback uses.
INSTANTIATE_TEST_SUITE_P (Streams, FastMatchesReference,
                          testing::Values (StreamCase { "stereo_at_44100", 44100.0, false, false },
                                           StreamCase { "stereo_at_48000", 48000.0, false, false },
                                           StreamCase { "mono_at_96000", 96000.0, true, false },
                                           StreamCase { "stereo_at_48000_subnormals_flushed", 48000.0, false, true },
                                           StreamCase { "mono_at_44100_subnormals_flushed", 44100.0, true, true }),
                          CaseName());
} // namespace
