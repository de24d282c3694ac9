#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <locale>

#include "processor/NumberText.h"

namespace
{
struct FloatTextCase
{
    float value;
    const char* text;
};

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

struct CommaDecimalPoint : std::numpunct<char>
{
    char do_decimal_point() const override { return ','; }
    std::string do_grouping() const override { return "\3"; }
    char do_thousands_sep() const override { return '.'; }
};

TEST (NumberText, IgnoresTheHostsGlobalLocale)
{
    const auto previous = std::locale::global (std::locale (std::locale::classic(), new CommaDecimalPoint));

    const auto floatText = floatToStdString (0.25f);
    const auto intText = intToStdString (1234567);
    const auto parsed = stdStringToInt ("1234567");

    std::locale::global (previous);

    EXPECT_EQ (floatText, "0.25");
    EXPECT_EQ (intText, "1234567");
    EXPECT_EQ (parsed, 1234567);
}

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

TEST (NumberText, TruncationIsDefinedForEveryFloat)
{
    EXPECT_EQ (truncateToInt (2.7f), 2);
    EXPECT_EQ (truncateToInt (-2.7f), -2);
    EXPECT_EQ (truncateToInt (0.001f), 0);
    EXPECT_EQ (truncateToInt (std::nanf ("")), 0);
    EXPECT_EQ (truncateToInt (1.0e20f), INT_MAX);
    EXPECT_EQ (truncateToInt (-1.0e20f), INT_MIN);
    EXPECT_EQ (truncateToInt (INFINITY), INT_MAX);
    EXPECT_EQ (truncateToInt (2147483648.0f), INT_MAX);
    EXPECT_EQ (truncateToInt (-2147483648.0f), INT_MIN);
}
} // namespace
