/*
 * Runs on the audio thread from the slots to the sound. recomputeIfDue turns the slots into a
 * pending coefficient set through RoomModel, but only between crossfades. processBlock16 swaps
 * that set in at a block boundary, saves the old tap lengths and starts a crossfade. It then
 * splits the 16 interleaved frames into two channels and sends them through the pre-delay ring.
 * Next it runs the 16 lines with a share of the old taps that falls block by block. Last, it mixes
 * dry and wet back into interleaved frames.
 */
#include "ReverbEngine.h"

#include <cmath>
#include <cstring>
#include <emmintrin.h>

ReverbEngine::ReverbEngine()
    : ReverbEngine (StartValues {})
{
}

ReverbEngine::ReverbEngine (const StartValues& start, DelayLineBank::VectorForm form)
    : lines (form)
{
    // The slots must be filled before updateRoom, which reads size, decay and the low-decay
    // exponent from them.
    initialiseState (start);
    updateRoom();
    // There is no sample rate yet, so no taps can be computed: the current set, the
    // old taps and the line state stay zero, and the first processed block fades the
    // first computed set in from zero-length taps.
}

// Five slots take parameter values; the band slots and the decay offset are fixed here and read
// later by updateRoom and computeCoefficients, while the other slots keep their zero start.
void ReverbEngine::initialiseState (const StartValues& start)
{
    engineParams[roomSizeSlot] = start.size;
    engineParams[decaySlot] = start.decay;
    engineParams[densitySlot] = start.density;
    engineParams[inputSlot] = start.input;
    engineParams[mixSlot] = start.mix;

    engineParams[lowCrossoverSlot] = 120.0f;
    engineParams[lowDecayExponentSlot] = 0.5f;
    engineParams[highDampingSlot] = 0.5f;
    engineParams[highCrossoverSlot] = 4800.0f;
    engineParams[decayOffsetSlot] = 0.0f;

    // Raised so that the first callback with a usable rate computes the first set.
    recomputePending = 1;
    crossfadeLength = 512;
    crossfadeCounter = 0;
}

void ReverbEngine::setSampleRate (double newSampleRate) noexcept
{
    const bool usable =
        std::isfinite (newSampleRate) && newSampleRate >= minimumSampleRate && newSampleRate <= maximumSampleRate;
    // A rate stored as 0 makes recomputeIfDue wait and keeps the pre-delay at its minimum
    // distance.
    sampleRate = usable ? newSampleRate : 0.0;
}

void ReverbEngine::updateRoom()
{
    const auto room = RoomModel::computeRoomValues (slot (roomSizeSlot), slot (lowDecayExponentSlot), slot (decaySlot),
                                                    slot (decayOffsetSlot));
    roomVolume = room.roomVolume;
    decayTime = room.decayTime;
    lowDecayTime = room.lowDecayTime;
    outputScale = room.outputScale;
}

void ReverbEngine::computeCoefficients()
{
    // Chosen before the new set is made; rooms of volume 1000 or less keep the previous length,
    // which starts at 512.
    crossfadeLength = RoomModel::chooseCrossfadeLength (roomVolume, crossfadeLength);

    const auto taps = RoomModel::computeTapTimes (roomVolume, sampleRate);
    const RoomModel::RoomValues room { roomVolume, decayTime, lowDecayTime, outputScale };
    const RoomModel::FixedBands bands { slot (lowCrossoverSlot), slot (highDampingSlot), slot (highCrossoverSlot) };

    for (int k = 0; k < lineCount; ++k)
    {
        // The taps of the set still playing are kept, truncated to whole samples, so the lines can
        // fade out of them once the pending set takes over.
        for (int j = 0; j < DelayLineBank::tapCount; ++j)
            oldTapLength[size_t (k)][size_t (j)] = static_cast<int> (currentSet[size_t (k)].tapLength[j]);
        pendingSet[size_t (k)] = RoomModel::computeLineCoefficients (k, taps, sampleRate, room, bands);
    }
    // Both sides of this flag run on the audio thread, so a plain int is enough; processBlock16
    // consumes it on its next block.
    pendingReady = 1;
}

void ReverbEngine::recomputeIfDue() noexcept
{
    // Returning before the exchange leaves a raised flag raised, so a change that arrives during a
    // crossfade or before a rate is set is applied later, not lost.
    if (crossfadeCounter != 0 || sampleRate == 0.0)
        return;
    if (recomputePending.exchange (0) == 0)
        return;
    updateRoom();
    computeCoefficients();
}

void ReverbEngine::clearTail() noexcept
{
    delayMemory.clear();
    lines.clearState();
    crossfadeCounter = 0;
}

void ReverbEngine::delayInput (float* left, float* right) noexcept
{
    float* ring = delayMemory.ring (DelayMemory::preDelayRing);
    auto& position = delayMemory.writePosition (DelayMemory::preDelayRing);
    constexpr int blockFloats = DelayMemory::preDelayBlockFloats;
    constexpr int ringLength = DelayMemory::preDelayRingLength;
    constexpr size_t channelBytes = sizeof (float) * blockFrames;

    // One slot of the ring holds a block's left samples, then its right samples.
    std::memcpy (ring + position, left, channelBytes);
    std::memcpy (ring + position + blockFrames, right, channelBytes);
    // The ring's first slot is also written just past its end, so a reader that runs over the end
    // finds the same samples there.
    if (position < blockFloats)
    {
        std::memcpy (ring + position + ringLength, left, channelBytes);
        std::memcpy (ring + position + ringLength + blockFrames, right, channelBytes);
    }
    position = (position + blockFloats) % ringLength;
    // As in the line rings, the write position moves into memory last touched a whole ring
    // ago; fetching it a few blocks early keeps the store misses off the critical path.
    _mm_prefetch (reinterpret_cast<const char*> (ring + position + 4 * blockFloats), _MM_HINT_T0);

    const auto msRate = static_cast<float> (sampleRate * 0.001);
    // The distance counts floats of both channels, hence 640 for the 320 ms range: at 48000 Hz and
    // 0.5 (160 ms) it is 48 × 0.5 × 640 + 32 = 15392.
    float distance = msRate * blockInputs.preDelayNormalised.load (std::memory_order_relaxed) * 640.0f + 32.0f;
    // Only a value outside 0..1 (or not a number), or a rate the engine does not accept,
    // can leave this range; it must not read outside the ring.
    if (!(distance >= 32.0f))
        distance = 32.0f;
    else if (distance > float (ringLength))
        distance = float (ringLength);
    int d = static_cast<int> (distance);
    // Rounded down to whole slots so that the read starts on a slot's left half.
    d -= d % blockFloats;

    int readPosition = position - d;
    if (readPosition < 0)
        readPosition += ringLength;
    std::memcpy (left, ring + readPosition, channelBytes);
    std::memcpy (right, ring + readPosition + blockFrames, channelBytes);
}

void ReverbEngine::processBlock16 (const float* input, float* output) noexcept
{
    if (!isReady())
    {
        std::memcpy (output, input, sizeof (float) * 2 * blockFrames);
        return;
    }

    if (!blockInputs.bypassed.load (std::memory_order_relaxed))
    {
        wetGain = blockInputs.mix.load (std::memory_order_relaxed);
        dryGain = 1.0f - wetGain;
    }
    else
    {
        wetGain = 0.0f;
    }

    // The swap happens only at a block boundary; the crossfade restarts at full length with the
    // taps saved by computeCoefficients.
    if (pendingReady == 1)
    {
        pendingReady = 0;
        crossfadeCounter = crossfadeLength;
        currentSet = pendingSet;
        lines.applyCoefficients (currentSet, oldTapLength);
    }

    alignas (16) float left[blockFrames];
    alignas (16) float right[blockFrames];
    // Each pass reads four frames as eight floats; the shuffles gather the even lanes (left) and
    // the odd lanes (right).
    for (int q = 0; q < blockFrames / 4; ++q)
    {
        const __m128 first = _mm_loadu_ps (input + 8 * q);
        const __m128 second = _mm_loadu_ps (input + 8 * q + 4);
        _mm_store_ps (left + 4 * q, _mm_shuffle_ps (first, second, _MM_SHUFFLE (2, 0, 2, 0)));
        _mm_store_ps (right + 4 * q, _mm_shuffle_ps (first, second, _MM_SHUFFLE (3, 1, 3, 1)));
    }

    delayInput (left, right);

    // The counter drops once per block, so the length counts blocks: with 512 and the counter at
    // 256, the old taps get half.
    const float oldTapShare = crossfadeCounter > 0 ? float (crossfadeCounter) / float (crossfadeLength) : 0.0f;
    alignas (16) float wetLeft[blockFrames];
    alignas (16) float wetRight[blockFrames];
    lines.processBlock (delayMemory, left, right, slot (densitySlot), oldTapShare, wetLeft, wetRight);
    if (crossfadeCounter > 0)
        --crossfadeCounter;

    const __m128 dry = _mm_set1_ps (dryGain);
    const __m128 wet = _mm_set1_ps (wetGain);
    const __m128 scale = _mm_set1_ps (outputScale);
    const __m128 sumWeight = _mm_set1_ps (-0.125f);
    for (int q = 0; q < blockFrames / 4; ++q)
    {
        const __m128 first = _mm_loadu_ps (input + 8 * q);
        const __m128 second = _mm_loadu_ps (input + 8 * q + 4);
        const __m128 dryLeft = _mm_shuffle_ps (first, second, _MM_SHUFFLE (2, 0, 2, 0));
        const __m128 dryRight = _mm_shuffle_ps (first, second, _MM_SHUFFLE (3, 1, 3, 1));

        // m is minus one eighth of the pre-delayed left-plus-right, added to both wet channels
        // before the output scale and the wet gain.
        const __m128 m = _mm_mul_ps (_mm_add_ps (_mm_load_ps (left + 4 * q), _mm_load_ps (right + 4 * q)), sumWeight);
        const __m128 outLeft =
            _mm_add_ps (_mm_mul_ps (dry, dryLeft),
                        _mm_mul_ps (_mm_mul_ps (_mm_add_ps (_mm_load_ps (wetLeft + 4 * q), m), scale), wet));
        const __m128 outRight =
            _mm_add_ps (_mm_mul_ps (dry, dryRight),
                        _mm_mul_ps (_mm_mul_ps (_mm_add_ps (_mm_load_ps (wetRight + 4 * q), m), scale), wet));

        // The unpack steps interleave left and right again, four frames per pass.
        _mm_storeu_ps (output + 8 * q, _mm_unpacklo_ps (outLeft, outRight));
        _mm_storeu_ps (output + 8 * q + 4, _mm_unpackhi_ps (outLeft, outRight));
    }
}
