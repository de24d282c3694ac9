/*
 * Runs the engine at four sample rates in both vector forms, for longer than one pass round the
 * delay rings. Host block sizes vary and the parameters jump every 100 ms. Every output bit must
 * equal ReferenceReverb fed the same noise and the same parameter values. Some cases flush
 * subnormals for the whole run, as the audio callback does. AVX cases are skipped on processors
 * without AVX.
 */
#include "EngineHarness.h"
#include "ReferenceReverb.h"

#include <gtest/gtest.h>

#include <cstring>
#include <juce_audio_basics/juce_audio_basics.h>
#include <optional>
#include <random>

#include "CaseName.h"

namespace
{
using VectorForm = DelayLineBank::VectorForm;

// One instantiation: a printable name, the rate, the vector form the harness is built with, and
// whether subnormals are flushed.
struct LongRun
{
    const char* name;
    double sampleRate;
    VectorForm form;
    bool flushSubnormals; // as the audio callback runs it
};

// Makes gtest print a case by its name.
void PrintTo (const LongRun& run, std::ostream* out) { *out << run.name; }

// Longer than one pass through a ring of the full layout, so every ring, long or short,
// has wrapped and every read has met samples of an earlier pass.
constexpr int runFrames = FullDelayMemory::ringLength + 100000;
// Fails the build if either ring grows past the run length, since the run would then no longer
// wrap it.
static_assert (runFrames > DelayMemory::preDelayRingLength && runFrames > DelayMemory::lineRingLength);

// Every 100 ms of audio the room, decay, pre-delay, density and mix move to new values,
// the way a host's automation moves them.
struct MovingParameters
{
    explicit MovingParameters (std::uint32_t seed)
        : generator (seed)
    {
    }

    // Both engines get the same five values, drawn in a fixed order from one generator. The
    // distributions are stateless, so only the generator state carries between moves.
    void moveBoth (ReverbEngine& fast, ReferenceReverb& reference)
    {
        const auto between = [this] (float low, float high)
        { return std::uniform_real_distribution<float> (low, high) (generator); };
        const float size = between (0.33f, 1.0f);
        const float decay = between (0.212f, 0.8f);
        const float density = between (0.02f, 0.8f);
        const float preDelay = between (0.0f, 1.0f);
        const float mix = between (0.0f, 1.0f);

        fast.engineParams[ReverbEngine::roomSizeSlot] = size;
        fast.engineParams[ReverbEngine::decaySlot] = decay;
        fast.engineParams[ReverbEngine::densitySlot] = density;
        fast.blockInputs.preDelayNormalised = preDelay;
        fast.blockInputs.mix = mix;
        // The reference recomputes only at the start of a callback with no crossfade running, so a
        // move can wait several callbacks. The engine must hold it off in exactly the same way, or
        // the outputs part.
        fast.recomputePending = 1;

        reference.engineParams[ReverbEngine::roomSizeSlot] = size;
        reference.engineParams[ReverbEngine::decaySlot] = decay;
        reference.engineParams[ReverbEngine::densitySlot] = density;
        reference.preDelayNormalised = preDelay;
        reference.mix = mix;
        reference.recomputePending = 1;
    }

    std::mt19937 generator;
};

class LongRunMatchesReference : public testing::TestWithParam<LongRun>
{
};

TEST_P (LongRunMatchesReference, EveryOutputBitWithParametersMoving)
{
    const auto [name, sampleRate, form, flushSubnormals] = GetParam();
    if (form == VectorForm::avx && DelayLineBank::widestAvailableForm() != VectorForm::avx)
        GTEST_SKIP() << "this processor has no AVX";
    // Held in an optional so the flushing mode covers the whole run only in the cases that ask for
    // it.
    std::optional<juce::ScopedNoDenormals> flushed;
    if (flushSubnormals)
        flushed.emplace();

    EngineHarness fast (sampleRate, form);
    ReferenceReverb reference;
    reference.sampleRate = sampleRate;
    ASSERT_EQ (fast.engine.getVectorForm(), form);

    // Seeding from the rate gives each rate its own parameter sequence, the same for both vector
    // forms.
    MovingParameters parameters { std::uint32_t (sampleRate) };
    // For example, 44100 Hz gives 4410 frames. Moves are checked only between callbacks, so each
    // lands on the first boundary at or past its mark.
    const int framesPerMove = int (sampleRate * 0.1);
    // Sizes 333 and 17 are not multiples of 16, which forces partial last engine blocks; 4096 is
    // many blocks in one callback.
    const int blockSizes[] = { 512, 333, 1024, 17, 4096, 64 };

    std::uint32_t seed = 1;
    int nextMove = 0;
    int callback = 0;
    for (int done = 0; done < runFrames; ++callback)
    {
        if (done >= nextMove)
        {
            parameters.moveBoth (fast.engine, reference);
            nextMove += framesPerMove;
        }

        const auto frames = size_t (blockSizes[callback % 6]);
        auto fastLeft = makeNoise (frames, seed++);
        auto fastRight = makeNoise (frames, seed++);
        auto referenceLeft = fastLeft;
        auto referenceRight = fastRight;

        fast.run (fastLeft, &fastRight);
        reference.processHostBlock (referenceLeft.data(), referenceRight.data(), int (frames), 1.0f, 1.0f);

        // memcmp compares bit patterns, so 0.0 against -0.0 counts as a difference even though ==
        // calls them equal.
        const auto bytes = frames * sizeof (float);
        if (std::memcmp (fastLeft.data(), referenceLeft.data(), bytes) != 0
            || std::memcmp (fastRight.data(), referenceRight.data(), bytes) != 0)
        {
            for (size_t i = 0; i < frames; ++i)
            {
                ASSERT_EQ (fastLeft[i], referenceLeft[i]) << "left, frame " << done + int (i);
                ASSERT_EQ (fastRight[i], referenceRight[i]) << "right, frame " << done + int (i);
            }
            // Reached only when the bytes differed but every pair compared equal with ==, which
            // leaves zeros of opposite sign.
            FAIL() << "a zero of the other sign at frame " << done;
        }
        done += int (frames);
    }
}

INSTANTIATE_TEST_SUITE_P (
    RatesAndVectorForms, LongRunMatchesReference,
    testing::Values (LongRun { "sse2_at_44100", 44100.0, VectorForm::sse2, false },
                     LongRun { "avx_at_44100", 44100.0, VectorForm::avx, false },
                     LongRun { "sse2_at_48000_subnormals_flushed", 48000.0, VectorForm::sse2, true },
                     LongRun { "avx_at_48000_subnormals_flushed", 48000.0, VectorForm::avx, true },
                     LongRun { "sse2_at_96000", 96000.0, VectorForm::sse2, false },
                     LongRun { "avx_at_96000", 96000.0, VectorForm::avx, false },
                     LongRun { "sse2_at_192000_subnormals_flushed", 192000.0, VectorForm::sse2, true },
                     LongRun { "avx_at_192000_subnormals_flushed", 192000.0, VectorForm::avx, true }),
    CaseName());
} // namespace
