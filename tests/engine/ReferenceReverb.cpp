/*
 * A scalar model of the engine that the tests treat as the bit-exact expectation. processHostBlock
 * first applies a due recomputation, then interleaves the gained host channels into a scratch and
 * runs processBlock16 on each 32-float stereo block. It then scales and de-interleaves the output,
 * and returns the meter sums once enough frames have passed. processBlock16 runs, in order: gains,
 * crossfade start, pre-delay ring, three taps per line with crossfaded positions, 16 filtered
 * lines, a sign-matrix mix, and write-back. State shared across calls: the current and pending
 * coefficient sets, the old tap lengths, per-line filter states and outputs, and the ring memory
 * with its write positions.
 */
#include "ReferenceReverb.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
constexpr int ringLength = FullDelayMemory::ringLength;
constexpr float outputSignA[16] = { 1, 1, 1, 1, -1, -1, -1, -1, 1, 1, 1, 1, -1, -1, -1, -1 };
constexpr float outputSignB[16] = { 1, 1, 1, 1, 1, 1, 1, 1, -1, -1, -1, -1, -1, -1, -1, -1 };
} // namespace

// Fills the parameter slots that the room model and band setup read, then derives the room values.
// Coefficients wait for a recomputation.
ReferenceReverb::ReferenceReverb()
{
    engineParams[1] = 0.833f;
    engineParams[4] = 0.33f;
    engineParams[7] = 0.5f;
    engineParams[14] = 1.0f;
    engineParams[16] = 1.0f;
    engineParams[2] = 120.0f;
    engineParams[3] = 0.5f;
    engineParams[5] = 0.5f;
    engineParams[6] = 4800.0f;
    engineParams[13] = 0.0f;
    updateRoom();
}

void ReferenceReverb::updateRoom()
{
    room = RoomModel::computeRoomValues (engineParams[1], engineParams[3], engineParams[4], engineParams[13]);
}

void ReferenceReverb::computeCoefficients()
{
    // Picks the crossfade length in engine blocks from the room volume; for example, 50000 gives
    // 768. At or below 1000 none of the branches runs and the previous length stays.
    const float v = room.roomVolume;
    if (v > 750000.0f)
        crossfadeLength = 1536;
    else if (v > 32000.0f)
        crossfadeLength = 768;
    else if (v > 4000.0f)
        crossfadeLength = 384;
    else if (v > 1000.0f)
        crossfadeLength = 192;

    const auto taps = RoomModel::computeTapTimes (room.roomVolume, sampleRate);
    const RoomModel::FixedBands bands { engineParams[2], engineParams[5], engineParams[6] };
    for (std::size_t k = 0; k < 16; ++k)
    {
        // The old lengths are captured from the current set, truncated to int, before the pending
        // set replaces them, so a crossfade can still read from the old tap positions.
        for (int j = 0; j < 3; ++j)
            oldTapLength[k][j] = int (currentSet[k].tapLength[j]);
        pendingSet[k] = RoomModel::computeLineCoefficients (int (k), taps, sampleRate, room, bands);
    }
    // The next processBlock16 picks this up and starts the crossfade.
    pendingReady = 1;
}

std::optional<std::pair<float, float>> ReferenceReverb::processHostBlock (float* left, float* right, int n, float gi,
                                                                          float go)
{
    // Recomputes only with no crossfade running and a known rate; otherwise the request stays
    // pending for a later callback.
    if (recomputePending == 1 && crossfadeCounter == 0 && sampleRate > 0.0)
    {
        updateRoom();
        computeCoefficients();
        recomputePending = 0;
    }

    // 2n+32 floats let the last engine block read a full 32 floats when n is not a multiple of 16.
    // With n = 20, blocks at offsets 0 and 32 read up to float 64, and those past 40 hold what
    // earlier callbacks left. The scratch never shrinks.
    const size_t needed = std::max<size_t> (51200, size_t (2 * n + 32));
    if (inputScratch.size() < needed)
    {
        inputScratch.resize (needed, 0.0f);
        outputScratch.resize (needed, 0.0f);
    }

    for (std::size_t i = 0; i < std::size_t (n); ++i)
    {
        if (right != nullptr)
        {
            inputScratch[2 * i] = gi * left[i];
            inputScratch[2 * i + 1] = gi * right[i];
        }
        else
        {
            // Mono duplicates the one channel into both engine inputs.
            inputScratch[2 * i] = gi * left[i];
            inputScratch[2 * i + 1] = gi * left[i];
        }
        // The meter sums the input after the input gain.
        inputLevelSum += std::fabs (inputScratch[2 * i]) + std::fabs (inputScratch[2 * i + 1]);
    }

    // Runs ceil(2n/32) blocks, so a partial last block is processed in full.
    for (int offset = 0; offset < 2 * n; offset += 32)
        processBlock16 (&inputScratch[size_t (offset)], &outputScratch[size_t (offset)]);

    for (int i = 0; i < 2 * n; ++i)
        outputScratch[size_t (i)] *= go;

    for (std::size_t i = 0; i < std::size_t (n); ++i)
    {
        if (right != nullptr)
        {
            left[i] = outputScratch[2 * i];
            right[i] = outputScratch[2 * i + 1];
        }
        else
        {
            // Mono takes the right engine output.
            left[i] = outputScratch[2 * i + 1];
        }
        // Both engine outputs are summed even in mono, after the output gain.
        outputLevelSum += std::fabs (outputScratch[2 * i]) + std::fabs (outputScratch[2 * i + 1]);
    }

    meterFrameCount += n;
    // The reading comes once the count exceeds 2000: two callbacks of 1000 reach exactly 2000 and
    // wait, and the third reaches 3000. The sums are scaled by 0.02 and reset.
    if (meterFrameCount > 2000)
    {
        const float in = std::fabs (inputLevelSum * 0.02f);
        const float out = std::fabs (outputLevelSum * 0.02f);
        meterFrameCount = 0;
        inputLevelSum = 0.0f;
        outputLevelSum = 0.0f;
        return std::make_pair (in, out);
    }
    return std::nullopt;
}

void ReferenceReverb::processBlock16 (const float* input, float* output)
{
    // 1. Wet and dry gains.
    if (!bypassed)
    {
        wetGain = mix;
        dryGain = 1.0f - wetGain;
    }
    else
    {
        // Bypass zeroes only the wet gain; dryGain keeps whatever it last held.
        wetGain = 0.0f;
    }

    // 2. Start of a crossfade.
    if (pendingReady == 1)
    {
        // The pending set takes over at once. Only the tap positions are crossfaded, from the
        // captured old lengths; the gains and filter coefficients switch immediately.
        pendingReady = 0;
        crossfadeCounter = int (crossfadeLength);
        currentSet = pendingSet;
    }

    // 3. Input split.
    float leftBlock[16];
    float rightBlock[16];
    for (int n = 0; n < 16; ++n)
    {
        leftBlock[n] = input[2 * n];
        rightBlock[n] = input[2 * n + 1];
    }

    // 4. Pre-delay.
    {
        // The pre-delay ring holds 16 left then 16 right floats per block.
        float* ring = memory.ring (16);
        int& p = memory.writePosition (16);
        for (int n = 0; n < 16; ++n)
        {
            ring[p + n] = leftBlock[n];
            ring[p + 16 + n] = rightBlock[n];
            if (p < 32)
            {
                // Writes near the start of the ring are copied just past its end, so a window read
                // near the end can run on without wrapping.
                ring[p + ringLength + n] = leftBlock[n];
                ring[p + ringLength + 16 + n] = rightBlock[n];
            }
        }
        p = (p + 32) % ringLength;
        // The delay is counted in floats and rounded down to whole 32-float blocks. At 44100 Hz
        // and 0.5, 44.1 × 0.5 × 640 + 32 = 14144, which is 442 blocks. At 0 it is 32, which reads
        // back the block just written.
        int d = int (float (sampleRate * 0.001) * preDelayNormalised * 640.0f + 32.0f);
        d = d / 32 * 32;
        int readPosition = p - d;
        while (readPosition < 0)
            readPosition += ringLength;
        for (int n = 0; n < 16; ++n)
        {
            leftBlock[n] = ring[readPosition + n];
            rightBlock[n] = ring[readPosition + 16 + n];
        }
    }

    // 5. Taps.
    float tapWindow[16][3][16];
    float oldTapWindow[16][3][16];
    // The weight on the old taps falls from 1 at the crossfade start toward 1/length; for example,
    // counter 384 of 768 gives 0.5.
    const float f = crossfadeCounter > 0 ? float (crossfadeCounter) / crossfadeLength : 0.0f;
    for (int k = 0; k < 16; ++k)
    {
        const int w = memory.writePosition (k);
        const float* ring = memory.ring (k);
        for (int j = 0; j < 3; ++j)
        {
            // For example, a tap length of 100.7 gives x = 99, so the window starts 100 samples
            // before the write position.
            const int x = int (currentSet[std::size_t (k)].tapLength[j] - 1.0f);
            int start = w - (std::abs (x) + 1);
            while (start < 0)
                start += ringLength;
            for (int n = 0; n < 16; ++n)
                tapWindow[k][j][n] = ring[start + n];
        }
        if (crossfadeCounter > 0)
        {
            for (int j = 0; j < 3; ++j)
            {
                const int x = oldTapLength[k][j] - 1;
                int start = w - (std::abs (x) + 1);
                while (start < 0)
                    start += ringLength;
                for (int n = 0; n < 16; ++n)
                    oldTapWindow[k][j][n] = ring[start + n];
            }
            for (int j = 0; j < 3; ++j)
                for (int n = 0; n < 16; ++n)
                {
                    const float wv = tapWindow[k][j][n];
                    const float o = oldTapWindow[k][j][n];
                    tapWindow[k][j][n] = wv + (o - wv) * f;
                }
        }
    }
    // The counter drops once per 16-frame block, so a 768-long crossfade spans 12288 frames.
    if (crossfadeCounter > 0)
        --crossfadeCounter;

    // 6. Lines.
    float a[16] = {};
    float b[16] = {};
    float newSamples[16][16];
    const float d = engineParams[7];
    for (int k = 0; k < 16; ++k)
    {
        // Even lines take the right input and odd lines the left.
        const float* x = (k % 2 == 0) ? rightBlock : leftBlock;
        const LineCoefficients& c = currentSet[std::size_t (k)];
        // y carries each line's last output across samples and blocks.
        float y = lineOutput[k];
        for (int n = 0; n < 16; ++n)
        {
            float s = x[n] * c.inputGain + y;
            // The written sample is clamped to [-1, 1]; the !(s >= -1) form sends NaN to -1 as
            // well.
            if (s > 1.0f)
                s = 1.0f;
            else if (!(s >= -1.0f))
                s = -1.0f;
            newSamples[k][n] = s;

            // Taps 1 and 2 feed two one-pole filters. Their outputs split the signal into low,
            // middle (high - low) and top (av - high) bands, and only the low and top bands are
            // gained.
            const float av = c.feedbackGain * (d * tapWindow[k][1][n] + tapWindow[k][2][n]);
            const float low = (1.0f - c.lowCoefficient) * av + lowCrossoverState[k];
            lowCrossoverState[k] = low * c.lowCoefficient;
            const float high = (1.0f - c.highCoefficient) * av + highCrossoverState[k];
            highCrossoverState[k] = high * c.highCoefficient;

            // The output sums take y before this sample's update, that is the line's previous
            // output.
            a[n] += y * outputSignA[k];
            b[n] += y * outputSignB[k];

            y = low * c.lowBandGain + (high - low) + (av - high) * c.highBandGain - d * tapWindow[k][0][n];
        }
        lineOutput[k] = y;
    }

    // 7. Output.
    for (int n = 0; n < 16; ++n)
    {
        // The wet path adds the negated, scaled sum of both pre-delayed inputs; the dry path uses
        // the undelayed input.
        const float m = (leftBlock[n] + rightBlock[n]) * -0.125f;
        output[2 * n] = dryGain * input[2 * n] + (a[n] + m) * room.outputScale * wetGain;
        output[2 * n + 1] = dryGain * input[2 * n + 1] + (b[n] + m) * room.outputScale * wetGain;
    }

    // 8. Write-back.
    for (int k = 0; k < 16; ++k)
    {
        // Write-back comes after every read, so this block's taps see only earlier samples. Writes
        // in the first 16 positions are mirrored past the end.
        int& w = memory.writePosition (k);
        float* ring = memory.ring (k);
        for (int n = 0; n < 16; ++n)
        {
            ring[w + n] = newSamples[k][n];
            if (w < 16)
                ring[w + ringLength + n] = newSamples[k][n];
        }
        w = (w + 16) % ringLength;
    }
}
