/*
 * Tests the round level meter's layout and ring computation. Sizing sets the base circle's offset
 * and diameter; ringsFor turns a level into a list of rings with alpha, diameter and position;
 * paint draws output rings with input rings on top. Small helpers pull one field out of a ring
 * list so a whole list compares in a single expectation.
 */
#include "editor/RoundMeter.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using Ring = RoundMeter::Ring;

std::vector<juce::uint32> alphasOf (const std::vector<Ring>& rings)
{
    std::vector<juce::uint32> alphas;
    for (const auto& ring : rings)
        alphas.push_back (ring.alpha);
    return alphas;
}

std::vector<int> diametersOf (const std::vector<Ring>& rings)
{
    std::vector<int> diameters;
    for (const auto& ring : rings)
        diameters.push_back (ring.diameter);
    return diameters;
}

// A meter whose rings for a level of 1 come out as L = rings.
struct SizedMeter
{
    explicit SizedMeter (int width, float rings = 1.0f)
    {
        meter.setSize (width, width);
        // Per the comment above, meterScale = 4 × rings gives `rings` rings at level 1. For
        // example, 4 rings sets meterScale to 16.
        meter.meterScale = 4.0f * rings;
    }
    RoundMeter meter;
};

TEST (RoundMeter, StartsSilentAndRepaintsEvery60Milliseconds)
{
    RoundMeter meter;
    EXPECT_EQ (meter.inputLevel.load(), 0.0f);
    EXPECT_EQ (meter.outputLevel.load(), 0.0f);
    EXPECT_EQ (meter.previousInputLevel.load(), 0.0f);
    EXPECT_EQ (meter.previousOutputLevel.load(), 0.0f);
    // The default scale is 2.55, and the repaint timer starts at construction.
    EXPECT_EQ (meter.meterScale, 2.55f);
    EXPECT_EQ (meter.ringOffset, 0.0f);
    EXPECT_EQ (meter.ringDiameter, 0.0f);
    EXPECT_TRUE (meter.isTimerRunning());
    EXPECT_EQ (meter.getTimerInterval(), 60);
}

TEST (RoundMeter, BaseCircleFollowsTheWidth)
{
    const struct
    {
        int width;
        float offset, diameter;
    } cases[] = { { 28, 7, 14 }, { 35, 8, 17 }, { 42, 10, 21 }, { 49, 12, 24 }, { 56, 14, 28 }, { 0, 0, 0 } };
    for (const auto& c : cases)
    {
        RoundMeter meter;
        meter.setSize (c.width, c.width);
        EXPECT_EQ (meter.ringOffset, c.offset) << c.width;
        EXPECT_EQ (meter.ringDiameter, c.diameter) << c.width;
    }
}

TEST (RoundMeter, FourRingsFadeInQuarterSteps)
{
    SizedMeter sized (28, 4.0f);
    const auto output = sized.meter.ringsFor (1.0f, true);
    // Four rings step the alpha down by about a quarter of 255 each, ending in a fully transparent
    // fifth ring. Output diameters grow by 2 per ring from the base 14. Position is (28 −
    // diameter)/2, so the 22-wide ring sits at 3.
    EXPECT_EQ (alphasOf (output), (std::vector<juce::uint32> { 255, 191, 127, 63, 0 }));
    EXPECT_EQ (diametersOf (output), (std::vector<int> { 14, 16, 18, 20, 22 }));
    EXPECT_EQ (output[4].position, 3);
}

TEST (RoundMeter, RingCountIsLimitedByTheOffset)
{
    SizedMeter sized (28, 20.0f);
    const auto output = sized.meter.ringsFor (1.0f, true);
    // Asking for 20 rings yields only 8 = offset 7 + 1. Output rings grow by 2 from 14 up to 28,
    // the full width. Input rings shrink by 1 from 14 down to 7, at position (28 − 7)/2 rounded
    // down to 10.
    ASSERT_EQ (output.size(), 8u);
    EXPECT_EQ (output.back().alpha, 165u);
    // The largest output ring fills the component.
    EXPECT_EQ (output.back().position, 0);
    EXPECT_EQ (output.back().diameter, 28);

    const auto input = sized.meter.ringsFor (1.0f, false);
    ASSERT_EQ (input.size(), 8u);
    EXPECT_EQ (input.back().position, 10);
    EXPECT_EQ (input.back().diameter, 7);
    EXPECT_EQ (input[3].position, 7 + 1);
    EXPECT_EQ (input[3].diameter, 14 - 3);
    EXPECT_EQ (input[4].position, 7 + 2);
    EXPECT_EQ (input[4].diameter, 14 - 4);
}

TEST (RoundMeter, SilenceDrawsOneInvisibleRing)
{
    // Both zero and the smallest denormal count as silence, giving one fully transparent ring.
    for (const float level : { 0.0f, std::numeric_limits<float>::denorm_min() })
        for (const bool output : { true, false })
        {
            SizedMeter sized (28);
            sized.meter.meterScale = 2.55f;
            const auto rings = sized.meter.ringsFor (level, output);
            ASSERT_EQ (rings.size(), 1u) << level;
            EXPECT_EQ (rings[0].alpha, 0u) << level;
        }
}

TEST (RoundMeter, BeforeTheFirstLayoutAPositiveLevelDrawsACircleOfDiameterZero)
{
    // With no setSize, the base diameter is 0, so any positive level gives a single opaque ring of
    // size 0 at the origin.
    RoundMeter meter;
    for (const bool output : { true, false })
    {
        const auto rings = meter.ringsFor (10.0f, output);
        ASSERT_EQ (rings.size(), 1u);
        EXPECT_EQ (rings[0].position, 0);
        EXPECT_EQ (rings[0].diameter, 0);
        EXPECT_EQ (rings[0].alpha, 255u);
    }
}

TEST (RoundMeter, OutputRingsAreOrangeAndInputRingsTealOnTop)
{
    SizedMeter sized (28, 1.0f);
    auto& meter = sized.meter;
    const auto colourOfBaseCircleTop = [&meter] (float input, float output)
    {
        meter.inputLevel = input;
        meter.outputLevel = output;
        // Each call paints onto a fresh transparent 28×28 image and samples (14, 7), the top of
        // the base circle, which has offset 7 and diameter 14. The inner scope destroys the
        // Graphics before the pixel is read.
        juce::Image canvas (juce::Image::ARGB, 28, 28, true);
        {
            juce::Graphics g (canvas);
            meter.paint (g);
        }
        return canvas.getPixelAt (14, 7);
    };

    // Output alone gives a red-dominant pixel. Adding input paints teal over it, so blue
    // dominates. Silence leaves the pixel transparent.
    const auto orange = colourOfBaseCircleTop (0.0f, 1.0f);
    EXPECT_GT (orange.getAlpha(), 0);
    EXPECT_GT (orange.getRed(), orange.getBlue());

    const auto teal = colourOfBaseCircleTop (1.0f, 1.0f);
    EXPECT_GT (teal.getAlpha(), 0);
    EXPECT_GT (teal.getBlue(), teal.getRed());

    EXPECT_EQ (colourOfBaseCircleTop (0.0f, 0.0f).getAlpha(), 0);
}
} // namespace
