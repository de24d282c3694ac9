/*
 * Sets up the line bank. The block kernel is chosen once from the vector form at construction, and
 * per-line coefficients are copied into the shared state that kernel reads. Tap lengths are turned
 * into window distances along the way.
 */
#include "DelayLineBank.h"

#include <cstdlib>

namespace
{
// Example: a tap length of 5 gives 4 here and a distance of 5; a length of 0 gives -1 and a
// distance of 2.
int windowDistance (int truncatedLengthMinusOne) { return std::abs (truncatedLengthMinusOne) + 1; }
} // namespace

DelayLineBank::VectorForm DelayLineBank::widestAvailableForm() noexcept
{
    // A runtime check of the running processor, available as a GCC and Clang builtin.
    return __builtin_cpu_supports ("avx") ? VectorForm::avx : VectorForm::sse2;
}

DelayLineBank::DelayLineBank (VectorForm vectorForm)
    : form (vectorForm),
      kernel (vectorForm == VectorForm::avx ? runLinesAvx : runLinesSse2)
{
    // Default coefficients and all-zero old taps give the state defined values before the first
    // real set arrives.
    applyCoefficients (CoefficientSet {}, TapLengths {});
}

void DelayLineBank::clearState() noexcept
{
    for (int k = 0; k < lineCount; ++k)
        state.lineOutput[k] = state.lowCrossoverState[k] = state.highCrossoverState[k] = 0.0f;
}

void DelayLineBank::applyCoefficients (const CoefficientSet& set, const TapLengths& oldTaps) noexcept
{
    for (int k = 0; k < lineCount; ++k)
    {
        const auto& line = set[size_t (k)];
        state.inputGain[k] = line.inputGain;
        state.feedbackGain[k] = line.feedbackGain;
        state.lowBandGain[k] = line.lowBandGain;
        state.highBandGain[k] = line.highBandGain;
        state.lowCoefficient[k] = line.lowCoefficient;
        state.highCoefficient[k] = line.highCoefficient;

        for (int j = 0; j < tapCount; ++j)
        {
            // The float length is truncated after subtracting 1: 10.7 gives 9 and a distance of
            // 10. Old taps are indexed line first, the state tap first.
            state.tapDistance[size_t (j)][size_t (k)] = windowDistance (static_cast<int> (line.tapLength[j] - 1.0f));
            state.oldTapDistance[size_t (j)][size_t (k)] = windowDistance (oldTaps[size_t (k)][size_t (j)] - 1);
        }
    }
}
