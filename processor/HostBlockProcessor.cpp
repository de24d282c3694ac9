/*
 * Drives the reverb engine from host channel buffers. process checks readiness, takes any pending
 * clear and lets the engine recompute, then splits the host block into scratch-sized pieces. Each
 * piece is gain-scaled and interleaved into the input scratch, run through the engine 16 frames at
 * a time, gain-scaled again and spread back into the host channels. Absolute levels accumulate
 * across calls until a meter reading resets the sums and the count.
 */
#include "HostBlockProcessor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "../platform/CommittedMemory.h"

namespace
{
// Two floats per frame, because the scratch holds interleaved left/right pairs.
constexpr std::size_t scratchFloats = 2 * std::size_t (HostBlockProcessor::scratchFrames);

float finiteOrZero (float value) { return std::isfinite (value) ? value : 0.0f; }
} // namespace

HostBlockProcessor::HostBlockProcessor (ReverbEngine& engineToRun)
    : engine (engineToRun),
      inputScratch (static_cast<float*> (platform::allocateCommittedZeroed (scratchFloats * sizeof (float)))),
      outputScratch (static_cast<float*> (platform::allocateCommittedZeroed (scratchFloats * sizeof (float))))
{
}

HostBlockProcessor::~HostBlockProcessor()
{
    platform::freeCommitted (inputScratch);
    platform::freeCommitted (outputScratch);
}

bool HostBlockProcessor::isReady() const noexcept
{
    return inputScratch != nullptr && outputScratch != nullptr && engine.isReady();
}

std::optional<HostBlockProcessor::MeterReading> HostBlockProcessor::process (float* left, float* right, int numFrames,
                                                                             float inputGain, float outputGain) noexcept
{
    if (!isReady())
        return std::nullopt;

    // On the usual call no clear is pending, and the relaxed load avoids a read-modify-write. The
    // acquire exchange takes the flag exactly once and pairs with the release store in
    // requestClear.
    if (clearRequested.load (std::memory_order_relaxed) && clearRequested.exchange (false, std::memory_order_acquire))
    {
        engine.clearTail();
        std::memset (inputScratch, 0, scratchFloats * sizeof (float));
    }

    engine.recomputeIfDue();

    // A negative count processes nothing, but the clear and the recompute above still run.
    const int frames = std::max (numFrames, 0);
    for (int offset = 0; offset < frames; offset += scratchFrames)
    {
        const int pieceFrames = std::min (scratchFrames, frames - offset);
        processPiece (left + offset, right != nullptr ? right + offset : nullptr, pieceFrames, inputGain, outputGain);
    }

    meterFrameCount += frames;
    if (meterFrameCount <= meterUpdateFrames)
        return std::nullopt;

    // With 512-frame host blocks the count reaches 2048 on the fourth call, which passes 2000, so
    // a reading comes every fourth call.
    const MeterReading reading { finiteOrZero (std::fabs (inputLevelSum * 0.02f)),
                                 finiteOrZero (std::fabs (outputLevelSum * 0.02f)) };
    meterFrameCount = 0;
    inputLevelSum = 0.0f;
    outputLevelSum = 0.0f;
    return reading;
}

void HostBlockProcessor::processPiece (float* left, float* right, int numFrames, float inputGain,
                                       float outputGain) noexcept
{
    const int floats = 2 * numFrames;
    float* const in = inputScratch;
    float* const out = outputScratch;

    if (right != nullptr)
    {
        for (int i = 0; i < numFrames; ++i)
        {
            in[2 * i] = inputGain * left[i];
            in[2 * i + 1] = inputGain * right[i];
        }
    }
    else
    {
        for (int i = 0; i < numFrames; ++i)
            in[2 * i] = in[2 * i + 1] = inputGain * left[i];
    }
    // With 20 frames, floats is 40 and offsets 0 and 32 run, so the second engine block also reads
    // floats 40 to 63 left by earlier calls. Its output beyond float 39 is never copied back.
    for (int offset = 0; offset < floats; offset += 2 * ReverbEngine::blockFrames)
        engine.processBlock16 (in + offset, out + offset);

    for (int i = 0; i < floats; ++i)
        out[i] *= outputGain;

    if (right != nullptr)
    {
        for (int i = 0; i < numFrames; ++i)
        {
            left[i] = out[2 * i];
            right[i] = out[2 * i + 1];
        }
    }
    else
    {
        // Odd slots hold the engine's right channel.
        for (int i = 0; i < numFrames; ++i)
            left[i] = out[2 * i + 1];
    }

    // Each level sum is a chain of dependent additions in frame order; the engine leaves
    // the input untouched, so both chains run here side by side.
    float inputSum = inputLevelSum;
    float outputSum = outputLevelSum;
    for (int i = 0; i < numFrames; ++i)
    {
        inputSum += std::fabs (in[2 * i]) + std::fabs (in[2 * i + 1]);
        outputSum += std::fabs (out[2 * i]) + std::fabs (out[2 * i + 1]);
    }
    inputLevelSum = inputSum;
    outputLevelSum = outputSum;
}
