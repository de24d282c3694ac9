/*
 * Pins down the text helpers of processor/NumberText.h: float, int and fixed-decimal formatting,
 * leading-number parsing and clamped truncation. Tables of value and text cases fix exact outputs,
 * and a comma locale checks that none of these results depend on the process's global locale. Two
 * helpers render values through juce::var and juce::String, so serialisedDoubleText and
 * decimalText can be compared with the framework's own text. That comparison runs first at chosen
 * notation bounds, then across a sweep of finite floats of both signs by firstDifference.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <juce_core/juce_core.h>

#include "CommaLocale.h"
#include "processor/NumberText.h"

namespace
{
struct FloatTextCase
{
    float value;
    const char* text;
};

// Six significant digits in the style of printf's %g: trailing zeros drop, 1234567 rounds to
// 1.23457e+06, and 0.00001 takes exponent form because its decimal exponent is below -4.
TEST (NumberText, FloatTextHasSixSignificantDigits)
{
    const FloatTextCase cases[] = {
        { 0.0f, "0" },         { 0.25f, "0.25" }, { 0.75f, "0.75" },
        { 1.0f, "1" },         { 0.1f, "0.1" },   { 0.001f, "0.001" },
        { 100.0f, "100" },     { -2.5f, "-2.5" }, { 1234567.0f, "1.23457e+06" },
        { 0.00001f, "1e-05" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (floatToStdString (c.value), c.text) << c.value;
}

TEST (NumberText, IgnoresTheHostsGlobalLocale)
{
    // While commaLocale lives, every expected text still uses a dot and no digit grouping, so each
    // helper must format and parse without consulting the global locale.
    const ScopedCommaLocale commaLocale;

    EXPECT_EQ (floatToStdString (0.25f), "0.25");
    EXPECT_EQ (intToStdString (1234567), "1234567");
    EXPECT_EQ (stdStringToInt ("1234567"), 1234567);
    EXPECT_EQ (decimalText (1234.5, 3), "1234.500");
    EXPECT_EQ (decimalText (1234.0, 0), "1234");
    // serialisedDoubleText keeps one decimal on whole numbers, so 0.0 stays "0.0" where
    // floatToStdString gives "0".
    EXPECT_EQ (serialisedDoubleText (1234.5), "1234.5");
    EXPECT_EQ (serialisedDoubleText (0.0), "0.0");
}

// What the framework writes under the classic locale is what the product has always written,
// and hosts compare those bytes.
std::string frameworkSerialised (double value) { return juce::var (value).toString().toStdString(); }

// juce::String with a decimal count gives fixed-point text, the reference that decimalText is held
// to.
std::string frameworkDecimalText (double value, int decimals) { return juce::String (value, decimals).toStdString(); }

// Each side of every bound where the framework changes its notation or number of decimals.
// clang-format off
const double serialisedCases[] = {
    // zero, whole numbers and the fractions parameters hold
    0.0, 1.0, 364.0, 320.0, 0.75, 0.5, 1.5, 0.33f, 0.833f, 0.001f * 750, 1.9999999999999998,
    // exponent notation from a million up
    999999.0, 999999.5, 999999.99999999, 1.0e6, 1.0e7, 12345678901.0, 3.4e38, 1.0e300,
    // and from 0.00001 down
    1.0000001e-5, 1.0e-5, 9.999999e-6, 7.5e-6, 1.0e-7, 2.0e-45, 1.0e-300, 5.0e-324,
    // one decimal more or fewer at each power of ten
    0.99999e-4, 1.0e-4, 0.99999e-3, 1.0e-3, 0.99999e-2, 1.0e-2, 0.09999999, 0.1, 0.1234567890, 1.234567890,
    9.99999999, 10.0, 10.01, 99.99, 100.01, 999.99, 1000.01, 9999.99, 10000.01, 99999.99, 100000.01,
};
// clang-format on

TEST (NumberText, SerialisedDoubleTextIsTheFrameworksClassicText)
{
    // Each magnitude is checked with both signs, so the table lists only positive values.
    for (const auto magnitude : serialisedCases)
        for (const auto value : { magnitude, -magnitude })
            EXPECT_EQ (serialisedDoubleText (value), frameworkSerialised (value)) << value;
}

/** The first float the texts differ for, among a spread of floats of every magnitude, each
    sign, and every value a parameter with a step of 0.001 can hold. */
template <typename Text, typename FrameworkText>
std::optional<float> firstDifference (Text text, FrameworkText frameworkText)
{
    // The sweeps stop at the first value whose two texts differ and hand it back for the failure
    // message.
    const auto differs = [&] (float value) { return text (value) != frameworkText (value); };

    constexpr std::uint32_t stride = 16411; // prime, so the mantissas vary too
    constexpr std::uint32_t infinityBits = 0x7f800000;

    // Bit patterns from 0 up to, but not including, infinity's are the positive floats in rising
    // order, subnormals included; stepping by stride visits about 130 thousand of them, each tried
    // with both signs.
    for (std::uint32_t bits = 0; bits < infinityBits; bits += stride)
    {
        float value = 0.0f;
        // memcpy reinterprets the 32 bits as a float without breaking aliasing rules.
        std::memcpy (&value, &bits, sizeof (value));
        for (const auto signedValue : { value, -value })
            if (differs (signedValue))
                return signedValue;
    }

    // The 1501 values 0.000 to 1.500 span the ranges of the 0.001-step parameters, which all lie
    // within 0 to 1.5.
    for (int thousandths = 0; thousandths <= 1500; ++thousandths)
        if (const auto value = 0.001f * static_cast<float> (thousandths); differs (value))
            return value;

    return std::nullopt;
}

TEST (NumberText, SerialisedDoubleTextMatchesTheFrameworkAcrossTheFloats)
{
    const auto text = [] (float value) { return serialisedDoubleText (value); };
    const auto frameworkText = [] (float value) { return frameworkSerialised (value); };
    const auto difference = firstDifference (text, frameworkText);
    // gtest evaluates the streamed message only when the expectation fails, which is exactly when
    // difference holds a value, so dereferencing it there is defined.
    EXPECT_FALSE (difference) << text (*difference) << " against " << frameworkText (*difference);
}

TEST (NumberText, DecimalTextMatchesTheFrameworkAcrossTheFloats)
{
    for (const int decimals : { 0, 2, 3 })
    {
        const auto text = [decimals] (float value) { return decimalText (value, decimals); };
        const auto frameworkText = [decimals] (float value) { return frameworkDecimalText (value, decimals); };
        const auto difference = firstDifference (text, frameworkText);
        EXPECT_FALSE (difference) << text (*difference) << " against " << frameworkText (*difference) << " with "
                                  << decimals << " decimals";
    }
}

// Ints render with no padding or separators, and INT_MIN shows its full negative value.
TEST (NumberText, IntTextHasNoPaddingOrGrouping)
{
    EXPECT_EQ (intToStdString (0), "0");
    EXPECT_EQ (intToStdString (-42), "-42");
    EXPECT_EQ (intToStdString (INT_MAX), "2147483647");
    EXPECT_EQ (intToStdString (INT_MIN), "-2147483648");
}

struct IntParseCase
{
    const char* text;
    int value;
};

TEST (NumberText, TextToIntReadsTheLeadingNumber)
{
    // Leading whitespace is skipped and a sign must touch the digits ("- 5" gives 0); reading
    // stops at the first non-digit ("3.9" gives 3); no digits give 0; an overflow clamps to
    // INT_MAX or INT_MIN.
    const IntParseCase cases[] = {
        { "", 0 },
        { "   ", 0 },
        { "abc", 0 },
        { "42", 42 },
        { "  42x", 42 },
        { "-7", -7 },
        { "+3", 3 },
        { "3.9", 3 },
        { "\t\n 5;", 5 },
        { "- 5", 0 },
        { "x12", 0 },
        { "99999999999", INT_MAX },
        { "-99999999999", INT_MIN },
    };

    for (const auto& c : cases)
        EXPECT_EQ (stdStringToInt (c.text), c.value) << '"' << c.text << '"';
}

struct FloatParseCase
{
    const char* text;
    std::optional<float> value;
};

TEST (NumberText, LeadingFloatAcceptsOnlyFiniteNumbers)
{
    // nullopt marks text with no number at its start, such as "+-1", or one that isn't a finite
    // float: 1e39 is beyond the float range, and nan and inf aren't finite.
    const FloatParseCase cases[] = {
        { "0.5", 0.5f },          { " 0.5", 0.5f },          { ".5", 0.5f },
        { "0.75;", 0.75f },       { "1e-2xyz", 0.01f },      { "+2", 2.0f },
        { "-1.5", -1.5f },        { "10", 10.0f },           { "", std::nullopt },
        { "   ", std::nullopt },  { "abc", std::nullopt },   { "+-1", std::nullopt },
        { "1e39", std::nullopt }, { "-1e39", std::nullopt }, { "nan", std::nullopt },
        { "inf", std::nullopt },
    };

    for (const auto& c : cases)
        EXPECT_EQ (leadingFloat (c.text), c.value) << '"' << c.text << '"';
}

// Truncation goes toward zero; NaN gives 0 and values outside the int range clamp to its nearer
// end.
TEST (NumberText, TruncationIsDefinedForEveryFloat)
{
    EXPECT_EQ (truncateToInt (2.7f), 2);
    EXPECT_EQ (truncateToInt (-2.7f), -2);
    EXPECT_EQ (truncateToInt (0.001f), 0);
    EXPECT_EQ (truncateToInt (std::nanf ("")), 0);
    EXPECT_EQ (truncateToInt (1.0e20f), INT_MAX);
    EXPECT_EQ (truncateToInt (-1.0e20f), INT_MIN);
    EXPECT_EQ (truncateToInt (INFINITY), INT_MAX);
    // 2147483648.0f is exactly 2^31, one past INT_MAX, so it clamps rather than converting.
    EXPECT_EQ (truncateToInt (2147483648.0f), INT_MAX);
    EXPECT_EQ (truncateToInt (-2147483648.0f), INT_MIN);
}
} // namespace
