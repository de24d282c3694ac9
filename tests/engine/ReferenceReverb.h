#pragma once

#include "FullDelayMemory.h"
#include "processor/LineCoefficients.h"
#include "processor/RoomModel.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

// The reverb written the straightforward way: one line after the other, one frame
// after the other, in scalar single precision, with scratch buffers as long as any
// host block. The engine's vectorised form must reproduce every bit of it.
class ReferenceReverb
{
public:
    ReferenceReverb();

    std::array<float, 17> engineParams {};
    int recomputePending = 1;
    float mix = 1.0f;
    float preDelayNormalised = 0.0f;
    bool bypassed = false;
    double sampleRate = 0.0;

    // Steps 3 to 8 of the audio callback; returns (in, out) on a meter update.
    std::optional<std::pair<float, float>> processHostBlock (float* left, float* right, int numFrames, float inputGain,
                                                             float outputGain);

    void processBlock16 (const float* input, float* output);

private:
    void updateRoom();
    void computeCoefficients();

    FullDelayMemory memory;
    RoomModel::RoomValues room;
    std::array<LineCoefficients, 16> currentSet {};
    std::array<LineCoefficients, 16> pendingSet {};
    int oldTapLength[16][3] {};
    int pendingReady = 0;
    float crossfadeLength = 512.0f;
    int crossfadeCounter = 0;
    float lineOutput[16] {};
    float lowCrossoverState[16] {};
    float highCrossoverState[16] {};
    float wetGain = 0.0f;
    float dryGain = 1.0f;

    std::vector<float> inputScratch;
    std::vector<float> outputScratch;
    float inputLevelSum = 0.0f;
    float outputLevelSum = 0.0f;
    long long meterFrameCount = 0;
};
