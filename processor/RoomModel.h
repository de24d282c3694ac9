#pragma once

#include "LineCoefficients.h"

#include <array>

// The room model: turns size and decay into room values, and room values and the
// sample rate into tap times and per-line coefficients. Single precision and the
// order of operations are part of the sound; change nothing here without meaning to
// change every rendered sample.
namespace RoomModel
{
constexpr int lineCount = 16;

constexpr std::array<float, lineCount> baseLengthsA { 644, 690, 759, 722, 736, 851,  805,  782,
                                                      828, 912, 966, 987, 969, 1045, 1127, 1197 };
constexpr std::array<float, lineCount> baseLengthsB { 2772, 3060, 3201, 3268, 3296, 3441, 3535, 3570,
                                                      3744, 3984, 4116, 4324, 4437, 4620, 4900, 5166 };

constexpr float maximumTapLength = 51998.0f;

struct RoomValues
{
    float roomVolume = 1.0f;
    float decayTime = 0.0f;
    float lowDecayTime = 0.0f;
    float outputScale = 0.0f;
};

RoomValues computeRoomValues (float size, float lowDecayExponent, float decay, float decayOffsetMs);

struct TapTimes
{
    // Line lengths in samples at the current rate, rounded to whole samples.
    std::array<float, lineCount> lengthA {};
    std::array<float, lineCount> lengthB {};
    // Tap times in milliseconds.
    std::array<float, lineCount> t1 {};
    std::array<float, lineCount> t2 {};
    std::array<float, lineCount> t3 {};
};

TapTimes computeTapTimes (float roomVolume, double sampleRate);

struct FixedBands
{
    float lowCrossoverHz = 120.0f;
    float highDampingBase = 0.5f;
    float highCrossoverHz = 4800.0f;
};

LineCoefficients computeLineCoefficients (int line, const TapTimes& taps, double sampleRate, const RoomValues& room,
                                          const FixedBands& bands);

// Larger rooms fade their taps over longer crossfades; small rooms keep the length
// they had.
int chooseCrossfadeLength (float roomVolume, int previousLength);
} // namespace RoomModel
