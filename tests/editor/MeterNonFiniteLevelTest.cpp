/*
 * Tests that the round meter draws nothing for silence or for a level that is not a finite number,
 * while drawing rings for finite levels up to the largest float. Each case sets either the input
 * or the output level, paints the meter into a transparent 28 x 28 image and counts the pixels
 * that received any alpha.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "editor/RoundMeter.h"

namespace
{
int visiblePixels (RoundMeter& meter)
{
    // Starts fully transparent, so every pixel with alpha above 0 was painted by the meter.
    juce::Image canvas (juce::Image::ARGB, meter.getWidth(), meter.getHeight(), true);
    {
        juce::Graphics g (canvas);
        meter.paint (g);
    }

    int visible = 0;
    for (int y = 0; y < canvas.getHeight(); ++y)
        for (int x = 0; x < canvas.getWidth(); ++x)
            visible += canvas.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
    return visible;
}

TEST (RoundMeter, DrawsNothingForALevelThatIsNotAFiniteNumber)
{
    const struct
    {
        const char* name;
        float level;
        bool drawsRings;
    } cases[] = {
        { "silence", 0.0f, false },
        { "not a number", std::numeric_limits<float>::quiet_NaN(), false },
        { "infinity", std::numeric_limits<float>::infinity(), false },
        { "loudest finite level", std::numeric_limits<float>::max(), true },
        { "ordinary level", 12.0f, true },
    };

    // Each level is tried on the input and on the output side, with the other level left as
    // constructed.
    for (const auto& c : cases)
        for (const bool input : { true, false })
        {
            RoundMeter meter;
            meter.setSize (28, 28);
            (input ? meter.inputLevel : meter.outputLevel) = c.level;

            EXPECT_EQ (visiblePixels (meter) > 0, c.drawsRings) << c.name << (input ? " (input)" : " (output)");
        }
}
} // namespace
