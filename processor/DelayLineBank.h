#pragma once

#include "DelayMemory.h"
#include "LineCoefficients.h"
#include "RoomModel.h"

#include <array>

// The 16 feedback delay lines with their three-band damping. The lines share no state
// within a block, so they run four at a time in SIMD lanes; every lane performs the
// same single-precision operations, in the same order, as one line processed alone.
class DelayLineBank
{
public:
    static constexpr int lineCount = RoomModel::lineCount;
    static constexpr int blockFrames = 16;
    static constexpr int tapCount = 3;

    using CoefficientSet = std::array<LineCoefficients, lineCount>;
    using TapLengths = std::array<std::array<int, tapCount>, lineCount>;

    // With these signs each line's output enters the left and the right wet sum.
    static constexpr std::array<float, lineCount> outputSignA {
        1, 1, 1, 1, -1, -1, -1, -1, 1, 1, 1, 1, -1, -1, -1, -1
    };
    static constexpr std::array<float, lineCount> outputSignB {
        1, 1, 1, 1, 1, 1, 1, 1, -1, -1, -1, -1, -1, -1, -1, -1
    };

    DelayLineBank();

    // Switches gains and filters at once; the taps of a crossfade blend from oldTaps.
    void applyCoefficients (const CoefficientSet& set, const TapLengths& oldTaps) noexcept;

    // One block: reads the tap windows (blended toward the old taps by oldTapShare,
    // 0 when no crossfade runs), runs the lines on the pre-delayed input (even lines
    // take the right channel, odd lines the left), adds the line outputs into the wet
    // sums and writes the new ring samples back.
    void processBlock (DelayMemory& memory, const float* left, const float* right, float density, float oldTapShare,
                       float* wetLeft, float* wetRight) noexcept;

private:
    alignas (16) float lineOutput[lineCount] {};
    alignas (16) float lowCrossoverState[lineCount] {};
    alignas (16) float highCrossoverState[lineCount] {};

    alignas (16) float inputGain[lineCount] {};
    alignas (16) float feedbackGain[lineCount] {};
    alignas (16) float lowBandGain[lineCount] {};
    alignas (16) float highBandGain[lineCount] {};
    alignas (16) float lowCoefficient[lineCount] {};
    alignas (16) float highCoefficient[lineCount] {};

    // How many samples behind the write position each tap's window starts.
    std::array<std::array<int, lineCount>, tapCount> tapDistance {};
    std::array<std::array<int, lineCount>, tapCount> oldTapDistance {};
};
