/*
 * Turns parameter values into the numbers the engine runs on, as a set of stateless functions.
 * computeRoomValues maps size and decay to a volume, decay times and an output scale.
 * computeTapTimes scales two tables of base line lengths by the cube root of the volume and by the
 * rate. computeLineCoefficients derives each line's tap lengths, gains and filter poles from those
 * tap times and room values. chooseCrossfadeLength picks how long a switch of taps fades.
 */
#include "RoomModel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace RoomModel
{
namespace
{
float limitToUnit (float value)
{
    // Negative values and NaN both fail this test and give 0.
    if (!(value > 0.0f))
        return 0.0f;
    return value >= 1.0f ? 1.0f : value;
}

// Schraudolph's bit-pattern exponential: the integer becomes the upper half of a
// double whose lower half is zero.
float schraudolphExponential (float u)
{
    // A larger u gives a smaller integer and so a smaller positive result.
    const auto upper = static_cast<std::int32_t> (1072632447.0 - static_cast<double> (u));
    const auto bits = static_cast<std::uint64_t> (static_cast<std::uint32_t> (upper)) << 32;
    double result;
    std::memcpy (&result, &bits, sizeof result);
    return static_cast<float> (result);
}

float tapLengthFromTime (float milliseconds, double sampleRate)
{
    // Milliseconds to samples, for example 10 ms at 48000 Hz gives 480; NaN and non-positive
    // values give 0.
    const auto length = static_cast<float> (static_cast<double> (milliseconds) * sampleRate * 0.001);
    if (!(length > 0.0f))
        return 0.0f;
    return std::min (length, maximumTapLength);
}

float poleAt (float frequency, double sampleRate)
{
    // For positive frequencies the pole lies between 0 and 1 and gets closer to 1 as the frequency
    // falls.
    return std::exp (static_cast<float> (static_cast<double> (frequency) / sampleRate * -6.283318));
}
} // namespace

RoomValues computeRoomValues (float size, float lowDecayExponent, float decay, float decayOffsetMs)
{
    RoomValues room;

    // Size 0 gives volume 1, size 0.5 gives 1000, size 1 gives 1000000.
    room.roomVolume = std::pow (10.0f, 6.0f * limitToUnit (size));
    if (!(room.roomVolume > 1.0f))
        room.roomVolume = 1.0f;
    else if (room.roomVolume >= 1000000.0f)
        room.roomVolume = 1000000.0f;

    const float d = limitToUnit (decay) * 3.0f;
    // Decay 0 gives 0.1 s, 0.33 gives about 0.98 s, 1 gives 100 s, minus the offset in seconds.
    room.decayTime = std::pow (10.0f, d) * 0.1f - decayOffsetMs * 0.001f;
    // An exponent of 0.5 makes the factor 1, so the low decay equals the main decay.
    room.lowDecayTime = std::pow (10.0f, 2.0f * limitToUnit (lowDecayExponent)) * 0.1f * room.decayTime;

    const float u = std::pow (10.0f, 1.0f - d) * (decayOffsetMs * 0.001f) * 10399794.0f;
    room.outputScale = schraudolphExponential (u);
    return room;
}

TapTimes computeTapTimes (float roomVolume, double sampleRate)
{
    // Line lengths grow with the cube root of the volume: 1000 gives about 0.215, 1000000 about
    // 2.15.
    const float c = std::pow (roomVolume * 0.00001f, 0.33333334f);
    const auto r = static_cast<float> (sampleRate * 2.2675736961451248e-05);
    const auto m = static_cast<float> (1.0 / (sampleRate * 0.001));

    TapTimes taps;
    for (int k = 0; k < lineCount; ++k)
    {
        const float la = std::round (c * baseLengthsA[size_t (k)] * r);
        const float lb = std::round (c * baseLengthsB[size_t (k)] * r);
        taps.lengthA[size_t (k)] = la;
        taps.lengthB[size_t (k)] = lb;
        taps.t1[size_t (k)] = (la - 0.99f) * m;
        // t2 is the span from length A to length B, in milliseconds.
        taps.t2[size_t (k)] = (lb - la - 0.99f) * m;
        taps.t3[size_t (k)] = (lb - 0.99f) * m;
    }
    return taps;
}

LineCoefficients computeLineCoefficients (int line, const TapTimes& taps, double sampleRate, const RoomValues& room,
                                          const FixedBands& bands)
{
    const auto k = size_t (line);
    const float t3 = taps.t3[k];

    LineCoefficients coefficients;
    coefficients.tapLength[0] = tapLengthFromTime (taps.t1[k], sampleRate);
    coefficients.tapLength[1] = tapLengthFromTime (taps.t2[k], sampleRate);
    coefficients.tapLength[2] = tapLengthFromTime (t3, sampleRate);

    coefficients.inputGain = std::sqrt (t3 * 0.003962907f) * 0.25f;

    const auto feedbackExponent = static_cast<double> (t3) * 0.001 / static_cast<double> (room.decayTime);
    // This gives the loss of 60 dB over one decay time; t3 of 100 ms with a 1 s decay gives about
    // 0.501.
    coefficients.feedbackGain = std::pow (0.001f, static_cast<float> (feedbackExponent));

    float lowBandGain =
        std::pow (0.001f, std::min (t3 * 0.001f / room.lowDecayTime, 12.0f)) / coefficients.feedbackGain;
    if (!(lowBandGain > 0.0f))
        lowBandGain = 0.0f;
    else if (lowBandGain >= 10.0f)
        lowBandGain = 10.0f;
    coefficients.lowBandGain = lowBandGain;

    coefficients.lowCoefficient = poleAt (bands.lowCrossoverHz, sampleRate);
    coefficients.highCoefficient = poleAt (bands.highCrossoverHz, sampleRate);
    // The last line has the largest B length, so its exponent is 1 and shorter lines damp less.
    coefficients.highBandGain = std::pow (bands.highDampingBase, t3 / taps.t3[lineCount - 1]);
    return coefficients;
}

int chooseCrossfadeLength (float roomVolume, int previousLength)
{
    if (roomVolume > 750000.0f)
        return 1536;
    if (roomVolume > 32000.0f)
        return 768;
    if (roomVolume > 4000.0f)
        return 384;
    if (roomVolume > 1000.0f)
        return 192;
    // For example, volume 5000 gives 384, while volume 1000 keeps the previous length.
    return previousLength;
}
} // namespace RoomModel
