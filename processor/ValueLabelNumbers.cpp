/*
 * Turns stored knob values into the numbers the labels show, each by a fixed scale and a cast that
 * truncates toward zero.
 */
#include "ValueLabelNumbers.h"

#include <cmath>

namespace ValueLabelNumbers
{
float raisedToFloor (float value) { return static_cast<double> (value) >= 0.02 ? value : 0.02f; }

// Truncates rather than rounds: 0.459 gives 45.9, cast to 45, so 0.45.
double truncatedHundredths (float value) { return static_cast<int> (value * 100.0f) * 0.01; }

float displayedDecayTime (float decay, float size, float density)
{
    float t = decay * 10.0f + size;
    t = static_cast<float> (t + density * 1.8);
    return static_cast<float> (std::exp (t * 0.601) * 0.1136000007390976 + 0.053);
}

// The division by 100 comes after the int cast: size 0.5 gives 20000 minus 13150, 6850, so 68
// metres.
int roomSizeMetres (float size) { return static_cast<int> (size * 40000.0f - 13150.0f) / 100; }

double outputGainHundredths (float normalisedOutput) { return static_cast<int> (normalisedOutput * 150.0f) * 0.01; }

int preDelayMilliseconds (float normalisedPreDelay) { return static_cast<int> (normalisedPreDelay * 320.0f); }

int mixPercent (float storedMix) { return static_cast<int> (storedMix * 100.0f); }
} // namespace ValueLabelNumbers
