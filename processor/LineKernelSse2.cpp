/*
 * Runs one block of the 16 delay lines with SSE, four lines to a register. runLinesSse2 reads each
 * line's three tap windows, blending them toward the old taps during a crossfade. It transposes
 * those windows so that each register holds one frame for four lines, steps each group through the
 * 16 frames, sums the outputs into the wet channels and writes the new samples back. Transposes
 * turn ring rows (one line, four frames) into frame columns (four lines, one frame) and back
 * again.
 */
#include "LineBankState.h"
#include "LineLanes.h"

#include <emmintrin.h>

namespace
{
constexpr int lineCount = LineBankState::lineCount;
constexpr int blockFrames = LineBankState::blockFrames;
constexpr int tapCount = LineBankState::tapCount;
// Four groups of four lines cover the 16 lines, and four quads of four frames cover a 16-frame
// block.
constexpr int groupCount = lineCount / 4;
constexpr int quadCount = blockFrames / 4;

using TapTable = LineBankState::TapTable;

// The intrinsics' own type carries an aliasing attribute that a template argument drops.
using FourLanes = float __attribute__ ((vector_size (16)));

// Line lanes: line 4g + i sits in lane i of group g.
struct LaneGroups
{
    __m128 group[groupCount];
};

__m128 limitToUnit (__m128 value)
{
    // maxps returns its second operand when the first is not a number, so a NaN
    // becomes -1 and infinities clamp like any other value.
    return _mm_min_ps (_mm_max_ps (value, _mm_set1_ps (-1.0f)), _mm_set1_ps (1.0f));
}

template <bool crossfading>
void readGroupWindows (const DelayMemory& memory, int j, int g, const TapTable& starts, const TapTable& oldStarts,
                       __m128 share, LaneGroups (&tapWindow)[tapCount][blockFrames])
{
    const int k = 4 * g;
    const float* ring0 = memory.ring (k);
    const float* ring1 = memory.ring (k + 1);
    const float* ring2 = memory.ring (k + 2);
    const float* ring3 = memory.ring (k + 3);
    const auto& start = starts[size_t (j)];
    const auto& oldStart = oldStarts[size_t (j)];

    for (int q = 0; q < quadCount; ++q)
    {
        // A start is masked into the ring, so start + 4q + 3 stays below lineRingLength + 16 and
        // never passes the end of the guard.
        __m128 row0 = _mm_loadu_ps (ring0 + start[size_t (k)] + 4 * q);
        __m128 row1 = _mm_loadu_ps (ring1 + start[size_t (k + 1)] + 4 * q);
        __m128 row2 = _mm_loadu_ps (ring2 + start[size_t (k + 2)] + 4 * q);
        __m128 row3 = _mm_loadu_ps (ring3 + start[size_t (k + 3)] + 4 * q);
        if constexpr (crossfading)
        {
            const __m128 old0 = _mm_loadu_ps (ring0 + oldStart[size_t (k)] + 4 * q);
            const __m128 old1 = _mm_loadu_ps (ring1 + oldStart[size_t (k + 1)] + 4 * q);
            const __m128 old2 = _mm_loadu_ps (ring2 + oldStart[size_t (k + 2)] + 4 * q);
            const __m128 old3 = _mm_loadu_ps (ring3 + oldStart[size_t (k + 3)] + 4 * q);
            // row + (old - row) * share gives the new tap at share 0 and the old tap at share 1.
            // At 0.25, a new 1.0 and an old 0.0 give 0.75.
            row0 = _mm_add_ps (row0, _mm_mul_ps (_mm_sub_ps (old0, row0), share));
            row1 = _mm_add_ps (row1, _mm_mul_ps (_mm_sub_ps (old1, row1), share));
            row2 = _mm_add_ps (row2, _mm_mul_ps (_mm_sub_ps (old2, row2), share));
            row3 = _mm_add_ps (row3, _mm_mul_ps (_mm_sub_ps (old3, row3), share));
        }
        // Before the transpose, row i holds frames 4q to 4q+3 of line k+i. Afterwards, row m holds
        // frame 4q+m of lines k to k+3.
        _MM_TRANSPOSE4_PS (row0, row1, row2, row3);
        tapWindow[j][4 * q + 0].group[g] = row0;
        tapWindow[j][4 * q + 1].group[g] = row1;
        tapWindow[j][4 * q + 2].group[g] = row2;
        tapWindow[j][4 * q + 3].group[g] = row3;
    }
}

// Reads the 48 tap windows, blends them toward the old taps while a crossfade runs, and
// transposes them so that tapWindow[j][n] holds frame n of tap j for all lines.
void readTapWindows (const DelayMemory& memory, const LineBankState& state, float oldTapShare,
                     LaneGroups (&tapWindow)[tapCount][blockFrames])
{
    const TapTable starts = windowStarts (memory, state.tapDistance);
    prefetchComingWindows (memory, starts);
    const __m128 share = _mm_set1_ps (oldTapShare);
    // At share 0 the old windows are never read. Passing starts twice is harmless because the
    // false instantiation ignores oldStarts.
    if (oldTapShare > 0.0f)
    {
        // The old starts are taken from the same current write positions, only with the old
        // distances.
        const TapTable oldStarts = windowStarts (memory, state.oldTapDistance);
        for (int j = 0; j < tapCount; ++j)
            for (int g = 0; g < groupCount; ++g)
                readGroupWindows<true> (memory, j, g, starts, oldStarts, share, tapWindow);
    }
    else
    {
        for (int j = 0; j < tapCount; ++j)
            for (int g = 0; g < groupCount; ++g)
                readGroupWindows<false> (memory, j, g, starts, starts, share, tapWindow);
    }
}

// Even lines take the right input, odd lines the left: lanes right, left, right, left.
void spreadLineInput (const float* left, const float* right, __m128 (&lineInput)[blockFrames])
{
    // Both inputs must hold 16 readable samples.
    for (int q = 0; q < quadCount; ++q)
    {
        const __m128 r = _mm_loadu_ps (right + 4 * q);
        const __m128 l = _mm_loadu_ps (left + 4 * q);
        // unpacklo gives r0 l0 r1 l1; movelh then repeats the low pair as r0 l0 r0 l0, and movehl
        // repeats the high pair as r1 l1 r1 l1.
        const __m128 low = _mm_unpacklo_ps (r, l);
        const __m128 high = _mm_unpackhi_ps (r, l);
        lineInput[4 * q + 0] = _mm_movelh_ps (low, low);
        lineInput[4 * q + 1] = _mm_movehl_ps (low, low);
        lineInput[4 * q + 2] = _mm_movelh_ps (high, high);
        lineInput[4 * q + 3] = _mm_movehl_ps (high, high);
    }
}

// Transposes frames 4q .. 4q + 3 of group g back into one row of four frames per line.
struct LineRows
{
    __m128 row0, row1, row2, row3;
};

inline LineRows linesOfQuad (const LaneGroups (&frames)[blockFrames], int g, int q)
{
    LineRows rows { frames[4 * q].group[g], frames[4 * q + 1].group[g], frames[4 * q + 2].group[g],
                    frames[4 * q + 3].group[g] };
    _MM_TRANSPOSE4_PS (rows.row0, rows.row1, rows.row2, rows.row3);
    return rows;
}

// The wet sums add the line outputs in line order, as one line after the other would.
void addWetSums (const LaneGroups (&lineOutputs)[blockFrames], float* wetLeft, float* wetRight)
{
    const auto& signA = LineBankState::outputSignA;
    const auto& signB = LineBankState::outputSignB;
    for (int q = 0; q < quadCount; ++q)
    {
        // The sums start from zero in each quad, so the stores below overwrite the wet buffers
        // rather than add to them.
        __m128 sumA = _mm_setzero_ps();
        __m128 sumB = _mm_setzero_ps();
        for (int g = 0; g < groupCount; ++g)
        {
            const LineRows rows = linesOfQuad (lineOutputs, g, q);
            const auto k = size_t (4 * g);
            sumA = _mm_add_ps (sumA, _mm_mul_ps (rows.row0, _mm_set1_ps (signA[k])));
            sumB = _mm_add_ps (sumB, _mm_mul_ps (rows.row0, _mm_set1_ps (signB[k])));
            sumA = _mm_add_ps (sumA, _mm_mul_ps (rows.row1, _mm_set1_ps (signA[k + 1])));
            sumB = _mm_add_ps (sumB, _mm_mul_ps (rows.row1, _mm_set1_ps (signB[k + 1])));
            sumA = _mm_add_ps (sumA, _mm_mul_ps (rows.row2, _mm_set1_ps (signA[k + 2])));
            sumB = _mm_add_ps (sumB, _mm_mul_ps (rows.row2, _mm_set1_ps (signB[k + 2])));
            sumA = _mm_add_ps (sumA, _mm_mul_ps (rows.row3, _mm_set1_ps (signA[k + 3])));
            sumB = _mm_add_ps (sumB, _mm_mul_ps (rows.row3, _mm_set1_ps (signB[k + 3])));
        }
        _mm_storeu_ps (wetLeft + 4 * q, sumA);
        _mm_storeu_ps (wetRight + 4 * q, sumB);
    }
}

inline void storeRow (DelayMemory& memory, int k, int q, __m128 row)
{
    float* ring = memory.ring (k);
    const int position = memory.writePosition (k);
    _mm_storeu_ps (ring + position + 4 * q, row);
    // For position 0, the same four frames also land at offset 65536 onward, inside the guard.
    if (position < blockFrames)
        _mm_storeu_ps (ring + position + DelayMemory::lineRingLength + 4 * q, row);
}

// A block written at the start of a ring goes into the guard as well.
void writeBack (DelayMemory& memory, const LaneGroups (&newSamples)[blockFrames])
{
    for (int g = 0; g < groupCount; ++g)
        for (int q = 0; q < quadCount; ++q)
        {
            const LineRows rows = linesOfQuad (newSamples, g, q);
            storeRow (memory, 4 * g, q, rows.row0);
            storeRow (memory, 4 * g + 1, q, rows.row1);
            storeRow (memory, 4 * g + 2, q, rows.row2);
            storeRow (memory, 4 * g + 3, q, rows.row3);
        }

    // Positions move only after every line is stored, because storeRow reads each line's current
    // position.
    advanceWritePositions (memory);
}
} // namespace

void runLinesSse2 (LineBankState& state, DelayMemory& memory, const float* left, const float* right, float density,
                   float oldTapShare, float* wetLeft, float* wetRight) noexcept
{
    LaneGroups tapWindow[tapCount][blockFrames];
    readTapWindows (memory, state, oldTapShare, tapWindow);

    __m128 lineInput[blockFrames];
    spreadLineInput (left, right, lineInput);

    // previousOutput feeds the wet sums, and newSamples holds what goes into the rings.
    LaneGroups previousOutput[blockFrames];
    LaneGroups newSamples[blockFrames];
    const __m128 d = _mm_set1_ps (density);
    for (int g = 0; g < groupCount; ++g)
    {
        LineLanes<FourLanes> lines (state, 4 * g);
        for (int n = 0; n < blockFrames; ++n)
            previousOutput[n].group[g] =
                lines.step (lineInput[n], d, tapWindow[0][n].group[g], tapWindow[1][n].group[g],
                            tapWindow[2][n].group[g], limitToUnit, newSamples[n].group[g]);
        lines.store (state, 4 * g);
    }

    // Every window was read before writeBack runs, so no tap can see this block's own new samples.
    addWetSums (previousOutput, wetLeft, wetRight);
    writeBack (memory, newSamples);
}
