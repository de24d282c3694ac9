#pragma once

#include "DelayLineBank.h"
#include "DelayMemory.h"
#include "LineCoefficients.h"
#include "RoomModel.h"

#include <array>
#include <atomic>

// The reverb: a pre-delay followed by 16 parallel feedback delay lines whose lengths
// follow a simulated room. Plain C++; the processor holds one by value and feeds it.
//
// Threads:
// - engineParams and recomputePending may be written by any thread (the processor's
//   parameter listener). Write the slots first, then store 1 into recomputePending;
//   the audio thread takes the flag with an exchange before it reads the slots, so a
//   change is never lost and a change made while the slots are being read leaves the
//   flag raised for the next callback.
// - blockInputs holds what every 16-frame block reads from the host side: the "mix"
//   real value, the "pre-delay" value normalised to 0..1 (milliseconds / 320, as the
//   parameter converts it) and whether the "bypass" parameter is on. The processor
//   writes them from its parameter listener, on whichever thread changed the parameter.
// - Everything else, setSampleRate, recomputeIfDue, processBlock16 and clearTail included,
//   is used on the audio thread only; none of them locks or allocates.
class ReverbEngine
{
public:
    static constexpr int lineCount = RoomModel::lineCount;
    static constexpr int blockFrames = 16;
    static constexpr int slotCount = 17;

    enum Slot
    {
        roomSizeSlot = 1,
        lowCrossoverSlot = 2,
        lowDecayExponentSlot = 3,
        decaySlot = 4,
        highDampingSlot = 5,
        highCrossoverSlot = 6,
        densitySlot = 7,
        decayOffsetSlot = 13,
        inputSlot = 14,
        preDelaySlot = 15,
        mixSlot = 16
    };

    // The parameter values the slots start from; the parameters' defaults.
    struct StartValues
    {
        float size = 0.833f;
        float decay = 0.33f;
        float density = 0.5f;
        float input = 1.0f;
        float mix = 1.0f;
    };

    struct BlockInputs
    {
        std::atomic<float> mix { 1.0f };
        std::atomic<float> preDelayNormalised { 0.0f };
        std::atomic<bool> bypassed { false };
    };

    // Rates outside this range (0 before the host has set one, non-finite values, or
    // absurd ones) count as no rate: the room model would turn them into non-finite
    // gains, so a recomputation waits and the pre-delay reads as 0.
    // The upper end is the highest rate for which the delay memory holds the longest
    // pre-delay.
    static constexpr double minimumSampleRate = 1000.0;
    static constexpr double maximumSampleRate = DelayMemory::highestSampleRate;

    ReverbEngine();
    // The lines run in the given vector form, which the processor must support; tests use
    // it to check each form.
    explicit ReverbEngine (const StartValues& start,
                           DelayLineBank::VectorForm form = DelayLineBank::widestAvailableForm());

    ReverbEngine (const ReverbEngine&) = delete;
    ReverbEngine& operator= (const ReverbEngine&) = delete;

    // False when the delay memory could not be allocated; such an engine passes its
    // input through unchanged.
    bool isReady() const noexcept { return delayMemory.isAllocated(); }

    void setSampleRate (double newSampleRate) noexcept;

    // Start of an audio callback: when a recomputation is pending, no crossfade runs and
    // there is a sample rate, computes the pending coefficient set from the slots.
    void recomputeIfDue() noexcept;

    // 16 interleaved stereo frames in, 16 out; the two must not overlap.
    void processBlock16 (const float* input, float* output) noexcept;

    // Drops the tail: the rings, the pre-delay and the line state go back to silence and a
    // running crossfade ends, so that silent input gives silent output from the next block
    // on. The slots, the coefficient sets and a pending recomputation stay: a parameter
    // change made meanwhile on another thread is not lost.
    void clearTail() noexcept;

    int getCrossfadeCounter() const noexcept { return crossfadeCounter; }
    int getCrossfadeLength() const noexcept { return crossfadeLength; }
    const std::array<LineCoefficients, lineCount>& getCurrentSet() const noexcept { return currentSet; }
    const DelayMemory& getDelayMemory() const noexcept { return delayMemory; }
    DelayLineBank::VectorForm getVectorForm() const noexcept { return lines.getVectorForm(); }

    std::array<std::atomic<float>, slotCount> engineParams {};
    std::atomic<int> recomputePending { 0 };
    BlockInputs blockInputs;

private:
    void initialiseState (const StartValues& start);
    void updateRoom();
    void prepare();
    void computeCoefficients();

    void delayInput (float* left, float* right) noexcept;

    float slot (Slot index) const noexcept { return engineParams[size_t (index)].load (std::memory_order_relaxed); }

    DelayMemory delayMemory;
    DelayLineBank lines;
    double sampleRate = 0.0;

    float roomVolume = 1.0f;
    float decayTime = 0.0f;
    float lowDecayTime = 0.0f;
    float outputScale = 0.0f;

    std::array<LineCoefficients, lineCount> currentSet {};
    std::array<LineCoefficients, lineCount> pendingSet {};
    DelayLineBank::TapLengths oldTapLength {};

    int pendingReady = 0;
    int crossfadeLength = 512;
    int crossfadeCounter = 0;

    float wetGain = 0.0f;
    float dryGain = 1.0f;
};
