#pragma once

#include "DelayMemory.h"
#include "LineBankState.h"
#include "LineCoefficients.h"
#include "RoomModel.h"

#include <array>

// The 16 feedback delay lines with their three-band damping, run by the widest vector
// form the processor offers. Every form gives the same bits.
class DelayLineBank
{
public:
    static constexpr int lineCount = LineBankState::lineCount;
    static constexpr int blockFrames = LineBankState::blockFrames;
    static constexpr int tapCount = LineBankState::tapCount;

    using CoefficientSet = std::array<LineCoefficients, lineCount>;
    using TapLengths = std::array<std::array<int, tapCount>, lineCount>;

    enum class VectorForm
    {
        sse2,
        avx
    };

    // AVX where the processor and the system support it, SSE2 otherwise.
    static VectorForm widestAvailableForm() noexcept;

    static constexpr std::array<float, lineCount> outputSignA = LineBankState::outputSignA;
    static constexpr std::array<float, lineCount> outputSignB = LineBankState::outputSignB;

    // The form must be one the processor supports.
    explicit DelayLineBank (VectorForm form = widestAvailableForm());

    VectorForm getVectorForm() const noexcept { return form; }

    // The lines' outputs and filter memories back to 0; gains, filters and taps stay.
    void clearState() noexcept;

    // Switches gains and filters at once; the taps of a crossfade blend from oldTaps.
    void applyCoefficients (const CoefficientSet& set, const TapLengths& oldTaps) noexcept;

    // One block; see LineBlockKernel.
    void processBlock (DelayMemory& memory, const float* left, const float* right, float density, float oldTapShare,
                       float* wetLeft, float* wetRight) noexcept
    {
        kernel (state, memory, left, right, density, oldTapShare, wetLeft, wetRight);
    }

private:
    VectorForm form;
    LineBlockKernel kernel;
    LineBankState state;
};
