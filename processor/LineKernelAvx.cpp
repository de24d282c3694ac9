// Compiled for AVX function by function (the pragma below), not with a flag for the whole
// file: nothing here may end up in code that runs on a processor without AVX. Every
// header but the line arithmetic is included before the pragma, so their inline functions
// keep the baseline instruction set; the line arithmetic is a template, instantiated here
// for AVX vectors only. AVX brings no fused multiply-add, and the build forbids contraction,
// so each lane rounds exactly as the scalar form does.
#include "LineBankState.h"

#include <immintrin.h>

#pragma GCC push_options
#pragma GCC target("avx")

#include "LineLanes.h"

namespace
{
constexpr int lineCount = LineBankState::lineCount;
constexpr int blockFrames = LineBankState::blockFrames;
constexpr int tapCount = LineBankState::tapCount;
constexpr int lanes = 8;
constexpr int groupCount = lineCount / lanes;
constexpr int halfCount = blockFrames / lanes;

using TapTable = LineBankState::TapTable;

// The intrinsics' own type carries an aliasing attribute that a template argument drops.
using EightLanes = float __attribute__ ((vector_size (32)));

// Line lanes: line 8g + i sits in lane i of group g.
struct LaneGroups
{
    __m256 group[groupCount];
};

// Eight rows of eight become eight columns.
inline void transpose (__m256 (&rows)[lanes])
{
    const __m256 t0 = _mm256_unpacklo_ps (rows[0], rows[1]);
    const __m256 t1 = _mm256_unpackhi_ps (rows[0], rows[1]);
    const __m256 t2 = _mm256_unpacklo_ps (rows[2], rows[3]);
    const __m256 t3 = _mm256_unpackhi_ps (rows[2], rows[3]);
    const __m256 t4 = _mm256_unpacklo_ps (rows[4], rows[5]);
    const __m256 t5 = _mm256_unpackhi_ps (rows[4], rows[5]);
    const __m256 t6 = _mm256_unpacklo_ps (rows[6], rows[7]);
    const __m256 t7 = _mm256_unpackhi_ps (rows[6], rows[7]);
    const __m256 s0 = _mm256_shuffle_ps (t0, t2, _MM_SHUFFLE (1, 0, 1, 0));
    const __m256 s1 = _mm256_shuffle_ps (t0, t2, _MM_SHUFFLE (3, 2, 3, 2));
    const __m256 s2 = _mm256_shuffle_ps (t1, t3, _MM_SHUFFLE (1, 0, 1, 0));
    const __m256 s3 = _mm256_shuffle_ps (t1, t3, _MM_SHUFFLE (3, 2, 3, 2));
    const __m256 s4 = _mm256_shuffle_ps (t4, t6, _MM_SHUFFLE (1, 0, 1, 0));
    const __m256 s5 = _mm256_shuffle_ps (t4, t6, _MM_SHUFFLE (3, 2, 3, 2));
    const __m256 s6 = _mm256_shuffle_ps (t5, t7, _MM_SHUFFLE (1, 0, 1, 0));
    const __m256 s7 = _mm256_shuffle_ps (t5, t7, _MM_SHUFFLE (3, 2, 3, 2));
    rows[0] = _mm256_permute2f128_ps (s0, s4, 0x20);
    rows[1] = _mm256_permute2f128_ps (s1, s5, 0x20);
    rows[2] = _mm256_permute2f128_ps (s2, s6, 0x20);
    rows[3] = _mm256_permute2f128_ps (s3, s7, 0x20);
    rows[4] = _mm256_permute2f128_ps (s0, s4, 0x31);
    rows[5] = _mm256_permute2f128_ps (s1, s5, 0x31);
    rows[6] = _mm256_permute2f128_ps (s2, s6, 0x31);
    rows[7] = _mm256_permute2f128_ps (s3, s7, 0x31);
}

inline __m256 limitToUnit (__m256 value)
{
    // maxps returns its second operand when the first is not a number, so a NaN
    // becomes -1 and infinities clamp like any other value.
    return _mm256_min_ps (_mm256_max_ps (value, _mm256_set1_ps (-1.0f)), _mm256_set1_ps (1.0f));
}

// Reads frames 8h .. 8h + 7 of tap j for the lines of group g, blended toward the old
// taps while a crossfade runs, and turns them into one vector of lines per frame.
template <bool crossfading>
void readWindowHalf (const DelayMemory& memory, int j, int g, int h, const TapTable& starts, const TapTable& oldStarts,
                     __m256 share, LaneGroups (&tapWindow)[tapCount][blockFrames])
{
    const auto& start = starts[size_t (j)];
    const auto& oldStart = oldStarts[size_t (j)];
    __m256 rows[lanes];
    for (int i = 0; i < lanes; ++i)
    {
        const int k = lanes * g + i;
        const float* ring = memory.ring (k);
        rows[i] = _mm256_loadu_ps (ring + start[size_t (k)] + lanes * h);
        if constexpr (crossfading)
        {
            const __m256 old = _mm256_loadu_ps (ring + oldStart[size_t (k)] + lanes * h);
            rows[i] = _mm256_add_ps (rows[i], _mm256_mul_ps (_mm256_sub_ps (old, rows[i]), share));
        }
    }
    transpose (rows);
    for (int i = 0; i < lanes; ++i)
        tapWindow[j][lanes * h + i].group[g] = rows[i];
}

void readTapWindows (const DelayMemory& memory, const LineBankState& state, float oldTapShare,
                     LaneGroups (&tapWindow)[tapCount][blockFrames])
{
    const TapTable starts = windowStarts (memory, state.tapDistance);
    prefetchComingWindows (memory, starts);
    const __m256 share = _mm256_set1_ps (oldTapShare);
    if (oldTapShare > 0.0f)
    {
        const TapTable oldStarts = windowStarts (memory, state.oldTapDistance);
        for (int j = 0; j < tapCount; ++j)
            for (int g = 0; g < groupCount; ++g)
                for (int h = 0; h < halfCount; ++h)
                    readWindowHalf<true> (memory, j, g, h, starts, oldStarts, share, tapWindow);
    }
    else
    {
        for (int j = 0; j < tapCount; ++j)
            for (int g = 0; g < groupCount; ++g)
                for (int h = 0; h < halfCount; ++h)
                    readWindowHalf<false> (memory, j, g, h, starts, starts, share, tapWindow);
    }
}

// Even lines take the right input, odd lines the left.
void spreadLineInput (const float* left, const float* right, __m256 (&lineInput)[blockFrames])
{
    for (int n = 0; n < blockFrames; ++n)
        lineInput[n] = _mm256_setr_ps (right[n], left[n], right[n], left[n], right[n], left[n], right[n], left[n]);
}

// Frames 8h .. 8h + 7 of group g as one row of eight frames per line.
inline void linesOfHalf (const LaneGroups (&frames)[blockFrames], int g, int h, __m256 (&rows)[lanes])
{
    for (int i = 0; i < lanes; ++i)
        rows[i] = frames[lanes * h + i].group[g];
    transpose (rows);
}

// The wet sums add the line outputs in line order, as one line after the other would.
void addWetSums (const LaneGroups (&lineOutputs)[blockFrames], float* wetLeft, float* wetRight)
{
    const auto& signA = LineBankState::outputSignA;
    const auto& signB = LineBankState::outputSignB;
    for (int h = 0; h < halfCount; ++h)
    {
        __m256 sumA = _mm256_setzero_ps();
        __m256 sumB = _mm256_setzero_ps();
        for (int g = 0; g < groupCount; ++g)
        {
            __m256 rows[lanes];
            linesOfHalf (lineOutputs, g, h, rows);
            for (int i = 0; i < lanes; ++i)
            {
                const auto k = size_t (lanes * g + i);
                sumA = _mm256_add_ps (sumA, _mm256_mul_ps (rows[i], _mm256_set1_ps (signA[k])));
                sumB = _mm256_add_ps (sumB, _mm256_mul_ps (rows[i], _mm256_set1_ps (signB[k])));
            }
        }
        _mm256_storeu_ps (wetLeft + lanes * h, sumA);
        _mm256_storeu_ps (wetRight + lanes * h, sumB);
    }
}

// A block written at the start of a ring goes into the guard as well.
void writeBack (DelayMemory& memory, const LaneGroups (&newSamples)[blockFrames])
{
    for (int g = 0; g < groupCount; ++g)
        for (int h = 0; h < halfCount; ++h)
        {
            __m256 rows[lanes];
            linesOfHalf (newSamples, g, h, rows);
            for (int i = 0; i < lanes; ++i)
            {
                const int k = lanes * g + i;
                float* ring = memory.ring (k);
                const int position = memory.writePosition (k);
                _mm256_storeu_ps (ring + position + lanes * h, rows[i]);
                if (position < blockFrames)
                    _mm256_storeu_ps (ring + position + DelayMemory::lineRingLength + lanes * h, rows[i]);
            }
        }

    advanceWritePositions (memory);
}
} // namespace

void runLinesAvx (LineBankState& state, DelayMemory& memory, const float* left, const float* right, float density,
                  float oldTapShare, float* wetLeft, float* wetRight) noexcept
{
    LaneGroups tapWindow[tapCount][blockFrames];
    readTapWindows (memory, state, oldTapShare, tapWindow);

    __m256 lineInput[blockFrames];
    spreadLineInput (left, right, lineInput);

    LaneGroups previousOutput[blockFrames];
    LaneGroups newSamples[blockFrames];
    const __m256 d = _mm256_set1_ps (density);

    // Both groups advance frame by frame side by side: each line's filters form a chain
    // of dependent steps, and two chains at once keep the arithmetic units busy.
    LineLanes<EightLanes> lines[groupCount] { { state, 0 }, { state, lanes } };
    for (int n = 0; n < blockFrames; ++n)
        for (int g = 0; g < groupCount; ++g)
            previousOutput[n].group[g] =
                lines[g].step (lineInput[n], d, tapWindow[0][n].group[g], tapWindow[1][n].group[g],
                               tapWindow[2][n].group[g], limitToUnit, newSamples[n].group[g]);
    for (int g = 0; g < groupCount; ++g)
        lines[g].store (state, lanes * g);

    addWetSums (previousOutput, wetLeft, wetRight);
    writeBack (memory, newSamples);
}

#pragma GCC pop_options
