#include "NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <locale>
#include <sstream>

namespace
{
/** The stream's text for the value, in the given notation and precision; no notation means
    the shorter of fixed and exponent notation. */
std::string classicText (double value, std::ios_base::fmtflags notation = {}, int precision = 6)
{
    std::ostringstream stream;
    stream.imbue (std::locale::classic());
    stream.setf (notation, std::ios_base::floatfield);
    stream.precision (precision);
    stream << value;
    return stream.str();
}

/** Drops the zeros that end the digits after the point, but keeps one digit there. */
std::string withoutTrailingZeros (std::string number)
{
    const auto point = number.find ('.');
    if (point != std::string::npos)
        number.erase (std::max (number.find_last_not_of ('0'), point + 1) + 1);
    return number;
}

/** "7.500000000000000e-06" becomes "7.5e-6"; an exponent of zero goes altogether. */
std::string withShortExponent (const std::string& number)
{
    const auto e = number.find ('e');
    if (e == std::string::npos)
        return number; // "inf" and "nan" have no digits to shorten

    const auto mantissa = withoutTrailingZeros (number.substr (0, e));
    const auto exponentDigits = number.find_first_not_of ("+-0", e + 1);
    if (exponentDigits == std::string::npos)
        return mantissa;

    return mantissa + (number[e + 1] == '-' ? "e-" : "e") + number.substr (exponentDigits);
}
} // namespace

std::string floatToStdString (float value) { return classicText (value); }

std::string decimalText (double value, int decimals)
{
    return decimals > 0 ? classicText (value, std::ios_base::fixed, decimals) : classicText (value);
}

std::string serialisedDoubleText (double value)
{
    const auto magnitude = std::abs (value);

    if (magnitude >= 1.0e6 || magnitude <= 1.0e-5)
        return withShortExponent (classicText (value, std::ios_base::scientific, 15));

    if (std::trunc (value) == value)
        return classicText (value, std::ios_base::fixed, 1);

    // Sixteen significant digits: each power of ten the magnitude reaches takes one decimal.
    constexpr double powersOfTen[] = { 1.0e-4, 1.0e-3, 1.0e-2, 1.0e-1, 1.0, 1.0e1, 1.0e2, 1.0e3, 1.0e4, 1.0e5 };
    const auto reached = std::count_if (std::begin (powersOfTen), std::end (powersOfTen),
                                        [magnitude] (double power) { return magnitude >= power; });
    return withoutTrailingZeros (classicText (value, std::ios_base::fixed, 20 - static_cast<int> (reached)));
}

std::string intToStdString (int value) { return std::to_string (value); }

int stdStringToInt (std::string text)
{
    std::istringstream stream (std::move (text));
    stream.imbue (std::locale::classic());

    int value = 0;
    stream >> value; // on overflow the stream itself stores the nearest int
    return value;
}

std::optional<float> leadingFloat (const std::string& text)
{
    const char* first = text.data();
    const char* last = text.data() + text.size();

    while (first != last && (*first == ' ' || (*first >= '\t' && *first <= '\r')))
        ++first;

    // from_chars takes no explicit plus sign, but a text number may carry one.
    if (first != last && *first == '+')
    {
        ++first;
        if (first != last && *first == '-')
            return std::nullopt;
    }

    float value = 0.0f;
    const auto result = std::from_chars (first, last, value, std::chars_format::general);

    if (result.ec != std::errc() || !std::isfinite (value))
        return std::nullopt;

    return value;
}

int truncateToInt (float value)
{
    if (std::isnan (value))
        return 0;

    constexpr auto lowest = static_cast<float> (std::numeric_limits<int>::min());
    constexpr auto beyondHighest = -lowest; // 2^31: the first float above every int

    if (value <= lowest)
        return std::numeric_limits<int>::min();

    if (value >= beyondHighest)
        return std::numeric_limits<int>::max();

    return static_cast<int> (value);
}
