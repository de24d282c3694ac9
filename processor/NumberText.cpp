#include "NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>

std::string floatToStdString (float value)
{
    std::ostringstream stream;
    stream.imbue (std::locale::classic());
    stream << value;
    return stream.str();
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
