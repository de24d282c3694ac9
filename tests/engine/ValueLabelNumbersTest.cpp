/*
 * Checks ValueLabelNumbers' conversions from parameter values to the numbers the labels show,
 * formatting them with "%.2f" through twoDecimals. Values pass through truncatedHundredths before
 * formatting, so 60.355 shows as 60.35 rather than 60.36.
 */
#include "processor/ValueLabelNumbers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace
{
using namespace ValueLabelNumbers;

std::string twoDecimals (double value)
{
    char text[32];
    std::snprintf (text, sizeof text, "%.2f", value);
    return text;
}

// The third case floors a density of 0 to 0.02 with raisedToFloor before computing the decay time.
TEST (ValueLabelNumbers, DisplayedDecayTime)
{
    const struct
    {
        float decay, size, density;
        const char* text;
    } cases[] = {
        { 0.33f, 0.833f, 0.5f, "2.39" },
        { 0.8f, 1.0f, 0.8f, "60.35" },
        { 0.212f, 0.33f, raisedToFloor (0.0f), "0.55" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (twoDecimals (truncatedHundredths (displayedDecayTime (c.decay, c.size, c.density))), c.text)
            << c.decay << " " << c.size << " " << c.density;
}

TEST (ValueLabelNumbers, RoomSizeInMetres)
{
    const struct
    {
        float size;
        int metres;
    } cases[] = { { 0.833f, 201 }, { 0.33f, 0 }, { 1.0f, 268 } };
    for (const auto& c : cases)
        EXPECT_EQ (roomSizeMetres (c.size), c.metres) << c.size;
}

TEST (ValueLabelNumbers, TwoDecimalValuesAreTruncatedNotRounded)
{
    const struct
    {
        float value;
        const char* text;
    } cases[] = {
        { 1.0f, "1.00" }, { 0.5f, "0.50" }, { 0.02f, "0.02" }, { 60.355f, "60.35" }, { raisedToFloor (0.0f), "0.02" },
        { 1.5f, "1.50" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (twoDecimals (truncatedHundredths (c.value)), c.text) << c.value;
}

TEST (ValueLabelNumbers, OutputPreDelayAndMix)
{
    // Output gain is shown scaled by 1.5, so 1 shows as 1.50 and 1/1.5 shows as 1.00. Pre-delay is
    // 320 times its normalised value, and mix is a whole percentage.
    EXPECT_EQ (twoDecimals (outputGainHundredths (0.0f)), "0.00");
    EXPECT_EQ (twoDecimals (outputGainHundredths (1.0f)), "1.50");
    EXPECT_EQ (twoDecimals (outputGainHundredths (1.0f / 1.5f)), "1.00");
    EXPECT_EQ (preDelayMilliseconds (0.0f), 0);
    EXPECT_EQ (preDelayMilliseconds (1.0f), 320);
    EXPECT_EQ (preDelayMilliseconds (100.0f / 320.0f), 100);
    EXPECT_EQ (mixPercent (0.0f), 0);
    EXPECT_EQ (mixPercent (0.5f), 50);
    EXPECT_EQ (mixPercent (1.0f), 100);
}

// The floor is 0.02. Values at or above it pass through unchanged, so 0.021 stays 0.021.
TEST (ValueLabelNumbers, ValuesBelowTheFloorAreRaised)
{
    EXPECT_EQ (raisedToFloor (0.0f), 0.02f);
    EXPECT_EQ (raisedToFloor (-1.0f), 0.02f);
    EXPECT_EQ (raisedToFloor (0.02f), 0.02f);
    EXPECT_EQ (raisedToFloor (0.021f), 0.021f);
}
} // namespace
