#pragma once

// The numbers the value labels show, computed in the precision the labels have always
// used; turning them into text is left to the caller.
namespace ValueLabelNumbers
{
// Knob values below this are raised to it before they are stored or shown.
float raisedToFloor (float value);

// A value truncated to hundredths, for a text with two decimals.
double truncatedHundredths (float value);

// Reverb time shown on the decay label, from the decay, size and density slots.
float displayedDecayTime (float decay, float size, float density);

// Room size shown on the size label, in whole metres.
int roomSizeMetres (float size);

// Output gain shown on the output label: the normalised value times 1.5, truncated to
// hundredths.
double outputGainHundredths (float normalisedOutput);

int preDelayMilliseconds (float normalisedPreDelay);

int mixPercent (float storedMix);
} // namespace ValueLabelNumbers
