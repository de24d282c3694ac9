#include "ReadableName.h"

#include <array>

namespace
{
constexpr char32_t replacementCharacter = 0xfffd;

/** Windows-1252 from 0x80 to 0x9f; 0 where it defines no character. From 0xa0 on it is Latin-1. */
constexpr std::array<char32_t, 32> windows1252High {
    0x20ac, 0,      0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021, 0x02c6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017d, 0,      0,      0x2018, 0x2019, 0x201c, 0x201d, 0x2022,
    0x2013, 0x2014, 0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0,      0x017e, 0x0178,
};

/** For a byte of 0x80 or above, which alone is never UTF-8. */
char32_t windows1252Character (unsigned char byte)
{
    if (byte >= 0xa0)
        return byte;

    const auto character = windows1252High[static_cast<size_t> (byte - 0x80)];
    return character != 0 ? character : replacementCharacter;
}

bool isContinuation (unsigned char byte) { return (byte & 0xc0) == 0x80; }

/** The length of the well-formed UTF-8 sequence at the start of the text, or 0 when it is
    not one: a stray or missing continuation byte, an overlong form, a surrogate or a value
    beyond U+10FFFF. */
size_t validSequenceLength (const unsigned char* text, size_t available)
{
    const unsigned char lead = text[0];

    if (lead < 0x80)
        return 1;

    size_t length = 0;
    unsigned char secondLow = 0x80, secondHigh = 0xbf;

    if (lead >= 0xc2 && lead <= 0xdf)
        length = 2;
    else if (lead >= 0xe0 && lead <= 0xef)
    {
        length = 3;
        if (lead == 0xe0)
            secondLow = 0xa0;
        else if (lead == 0xed)
            secondHigh = 0x9f;
    }
    else if (lead >= 0xf0 && lead <= 0xf4)
    {
        length = 4;
        if (lead == 0xf0)
            secondLow = 0x90;
        else if (lead == 0xf4)
            secondHigh = 0x8f;
    }
    else
        return 0;

    if (available < length || text[1] < secondLow || text[1] > secondHigh)
        return 0;

    for (size_t i = 2; i < length; ++i)
        if (!isContinuation (text[i]))
            return 0;

    return length;
}
} // namespace

juce::String readableName (const std::string& bytes)
{
    juce::String text;
    text.preallocateBytes (bytes.size() * 3);
    const auto* data = reinterpret_cast<const unsigned char*> (bytes.data());

    for (size_t position = 0; position < bytes.size();)
    {
        if (const auto length = validSequenceLength (data + position, bytes.size() - position); length > 0)
        {
            text += juce::String::fromUTF8 (bytes.data() + position, static_cast<int> (length));
            position += length;
        }
        else
        {
            text += static_cast<juce::juce_wchar> (windows1252Character (data[position]));
            ++position;
        }
    }

    return text;
}
