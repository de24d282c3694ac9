#pragma once

#include "DelayMemory.h"
#include "RoomModel.h"

#include <array>
#include <xmmintrin.h>

// What the 16 delay lines keep from one block to the next, one array entry per line, so
// that a vector register loads neighbouring lines into neighbouring lanes.
struct LineBankState
{
    static constexpr int lineCount = RoomModel::lineCount;
    static constexpr int blockFrames = DelayMemory::lineBlockFrames;
    static constexpr int tapCount = 3;

    using TapTable = std::array<std::array<int, lineCount>, tapCount>;

    // With these signs each line's output enters the left and the right wet sum.
    static constexpr std::array<float, lineCount> outputSignA {
        1, 1, 1, 1, -1, -1, -1, -1, 1, 1, 1, 1, -1, -1, -1, -1
    };
    static constexpr std::array<float, lineCount> outputSignB {
        1, 1, 1, 1, 1, 1, 1, 1, -1, -1, -1, -1, -1, -1, -1, -1
    };

    alignas (32) float lineOutput[lineCount] {};
    alignas (32) float lowCrossoverState[lineCount] {};
    alignas (32) float highCrossoverState[lineCount] {};

    alignas (32) float inputGain[lineCount] {};
    alignas (32) float feedbackGain[lineCount] {};
    alignas (32) float lowBandGain[lineCount] {};
    alignas (32) float highBandGain[lineCount] {};
    alignas (32) float lowCoefficient[lineCount] {};
    alignas (32) float highCoefficient[lineCount] {};

    // How many samples behind the write position each tap's window starts; never more
    // than the longest tap, so one wrap of the ring brings a start back into it.
    TapTable tapDistance {};
    TapTable oldTapDistance {};
};

// Where each tap's window starts in its line's ring this block.
inline LineBankState::TapTable windowStarts (const DelayMemory& memory, const LineBankState::TapTable& distances)
{
    LineBankState::TapTable starts;
    for (std::size_t j = 0; j < starts.size(); ++j)
        for (std::size_t k = 0; k < starts[j].size(); ++k)
            starts[j][k] = (memory.writePosition (int (k)) - distances[j][k]) & (DelayMemory::lineRingLength - 1);
    return starts;
}

// Each tap's window moves on by one block, one cache line, per block. With many instances
// side by side the lines that a window reaches next have left the nearer caches, and 48
// windows are more streams than the processor's own prefetcher follows: fetching them two
// blocks early keeps the loads from waiting.
inline void prefetchComingWindows (const DelayMemory& memory, const LineBankState::TapTable& starts)
{
    for (const auto& tap : starts)
        for (std::size_t k = 0; k < tap.size(); ++k)
            _mm_prefetch (
                reinterpret_cast<const char*> (memory.ring (int (k)) + tap[k] + 2 * LineBankState::blockFrames),
                _MM_HINT_T0);
}

// After a block's write-back: each line's write position moves on by one block.
inline void advanceWritePositions (DelayMemory& memory)
{
    for (int k = 0; k < LineBankState::lineCount; ++k)
    {
        auto& position = memory.writePosition (k);
        position = (position + LineBankState::blockFrames) & (DelayMemory::lineRingLength - 1);
        // The write position moves into memory last touched a whole ring ago, which many
        // instances side by side push out of the caches; fetching it a few blocks early
        // keeps the store misses off the critical path.
        _mm_prefetch (reinterpret_cast<const char*> (memory.ring (k) + position + 4 * LineBankState::blockFrames),
                      _MM_HINT_T0);
    }
}

// One block of the 16 lines: reads the tap windows (blended toward the old taps by
// oldTapShare, 0 when no crossfade runs), runs the lines on the pre-delayed input (even
// lines take the right channel, odd lines the left), adds the line outputs into the wet
// sums in line order and writes the new ring samples back.
//
// The lines share no state within a block, so each form runs several lines at once in
// vector lanes; every lane performs the same single-precision operations, in the same
// order, as one line processed alone, so all forms give the same bits.
using LineBlockKernel = void (*) (LineBankState& state, DelayMemory& memory, const float* left, const float* right,
                                  float density, float oldTapShare, float* wetLeft, float* wetRight) noexcept;

// Four lines a step; every x86-64 processor has it.
void runLinesSse2 (LineBankState& state, DelayMemory& memory, const float* left, const float* right, float density,
                   float oldTapShare, float* wetLeft, float* wetRight) noexcept;

// Eight lines a step; only for processors with AVX.
void runLinesAvx (LineBankState& state, DelayMemory& memory, const float* left, const float* right, float density,
                  float oldTapShare, float* wetLeft, float* wetRight) noexcept;
