#pragma once

#include "ReverbEngine.h"

#include <atomic>
#include <cstdint>
#include <optional>

// Runs one host audio block through a ReverbEngine: input gain, interleaving into the
// engine's 16-frame blocks, output gain, de-interleaving and level metering. Host
// blocks longer than the scratch buffers are processed in pieces that fit; since the
// piece length is a multiple of 16 frames, the result equals one long block.
//
// Audio thread only, except requestClear; it neither locks nor allocates. The scratch
// buffers keep their contents between calls: a final partial engine block is completed
// from whatever an earlier call left beyond the host block.
class HostBlockProcessor
{
public:
    static constexpr int scratchFrames = 25600;
    static constexpr std::int64_t meterUpdateFrames = 2000;

    // Unnormalised level sums since the last update, scaled by 0.02; a sum that was not
    // finite (a non-finite or overflowing input) reads as 0, so the meter's smoothing
    // cannot stay stuck at NaN or infinity.
    struct MeterReading
    {
        float input = 0.0f;
        float output = 0.0f;
    };

    explicit HostBlockProcessor (ReverbEngine& engineToRun);
    ~HostBlockProcessor();

    HostBlockProcessor (const HostBlockProcessor&) = delete;
    HostBlockProcessor& operator= (const HostBlockProcessor&) = delete;

    // False when memory could not be allocated; process() then leaves every buffer as it is.
    bool isReady() const noexcept;

    // right is null for the mono path, where the one channel feeds both engine inputs and
    // receives the engine's right output. Returns a reading when more than 2000 frames
    // have been counted since the last one.
    std::optional<MeterReading> process (float* left, float* right, int numFrames, float inputGain,
                                         float outputGain) noexcept;

    // Any thread: the next process() call first drops the reverb's tail and what the input
    // scratch holds beyond earlier blocks, so that it starts from silence. Nothing else
    // changes; the meter keeps counting. Left to the audio thread, the clearing can never
    // meet a callback that is still running.
    void requestClear() noexcept { clearRequested.store (true, std::memory_order_release); }

private:
    void processPiece (float* left, float* right, int numFrames, float inputGain, float outputGain) noexcept;

    ReverbEngine& engine;
    float* inputScratch = nullptr;
    float* outputScratch = nullptr;
    float inputLevelSum = 0.0f;
    float outputLevelSum = 0.0f;
    std::int64_t meterFrameCount = 0;
    std::atomic<bool> clearRequested { false };
};
