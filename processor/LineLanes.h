#pragma once

#include "LineBankState.h"

// Consecutive delay lines, one per lane of the vector V, stepped one frame at a time. The
// arithmetic is written once for every vector width, with the element-wise operators of
// the compiler's vector types, in exactly the order of one line processed alone: each
// lane rounds as the scalar form does.
//
// A kernel compiled for a wider instruction set includes this after switching its target,
// so that the operators compile to that set's instructions.
template <typename V>
class LineLanes
{
public:
    LineLanes (const LineBankState& state, int firstLine)
        : gainIn (load (state.inputGain + firstLine)),
          gainBack (load (state.feedbackGain + firstLine)),
          gainLow (load (state.lowBandGain + firstLine)),
          gainHigh (load (state.highBandGain + firstLine)),
          poleLow (load (state.lowCoefficient + firstLine)),
          poleHigh (load (state.highCoefficient + firstLine)),
          passLow (1.0f - poleLow),
          passHigh (1.0f - poleHigh),
          y (load (state.lineOutput + firstLine)),
          lowState (load (state.lowCrossoverState + firstLine)),
          highState (load (state.highCrossoverState + firstLine))
    {
    }

    // One frame: input x, density d and the three tap samples; returns the line outputs
    // before this frame and gives the new ring samples, limited by limitToUnit.
    template <typename LimitToUnit>
    V step (V x, V d, V t1, V t2, V t3, LimitToUnit limitToUnit, V& newSample)
    {
        newSample = limitToUnit (x * gainIn + y);

        const V a = gainBack * (d * t2 + t3);
        const V low = passLow * a + lowState;
        lowState = low * poleLow;
        const V high = passHigh * a + highState;
        highState = high * poleHigh;

        const V previous = y;
        y = low * gainLow + (high - low) + (a - high) * gainHigh - d * t1;
        return previous;
    }

    void store (LineBankState& state, int firstLine) const
    {
        __builtin_memcpy (state.lineOutput + firstLine, &y, sizeof (V));
        __builtin_memcpy (state.lowCrossoverState + firstLine, &lowState, sizeof (V));
        __builtin_memcpy (state.highCrossoverState + firstLine, &highState, sizeof (V));
    }

private:
    static V load (const float* lanes)
    {
        V v;
        __builtin_memcpy (&v, lanes, sizeof (V));
        return v;
    }

    const V gainIn, gainBack, gainLow, gainHigh, poleLow, poleHigh, passLow, passHigh;
    V y, lowState, highState;
};
