#pragma once

// The coefficients of one feedback delay line, derived from the room model.
struct LineCoefficients
{
    // Tap 1 from table A, tap 2 from the difference B - A, tap 3 from table B, in
    // samples; a tap of integer length L is held as L - 0.99.
    float tapLength[3] = { 0.0f, 0.0f, 0.0f };
    float inputGain = 0.0f;
    float feedbackGain = 0.0f;
    float lowBandGain = 0.0f;
    float highBandGain = 0.0f;
    float lowCoefficient = 0.0f;
    float highCoefficient = 0.0f;
};
