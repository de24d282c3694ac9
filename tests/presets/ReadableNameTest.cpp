/*
 * Checks readableName on raw file-name bytes: text that is valid UTF-8 is kept as it is, and bytes
 * that do not form valid UTF-8 are read as Windows-1252, each case naming the kind of input it
 * feeds in. Expected texts are written as UTF-8 bytes.
 */
#include <gtest/gtest.h>

#include "CaseName.h"

#include "presets/ReadableName.h"

namespace
{
struct ReadableCase
{
    const char* name;
    std::string bytes;
    const char* shown;

    // Prints only the case name, so a failure shows that name instead of raw bytes.
    friend void PrintTo (const ReadableCase& c, std::ostream* os) { *os << c.name; }
};

class ReadableName : public testing::TestWithParam<ReadableCase>
{
};

TEST_P (ReadableName, KeepsUtf8AndReadsEveryOtherByteAsWindows1252)
{
    // The expected bytes are decoded with fromUTF8, so both sides compare as juce::String,
    // character by character.
    EXPECT_EQ (readableName (GetParam().bytes), juce::String::fromUTF8 (GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P (Bytes, ReadableName,
                          testing::Values (ReadableCase { "Ascii", "Hall.fxb", "Hall.fxb" },
                                           ReadableCase { "Utf8UpToFourBytes", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xb9",
                                                          "\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xb9" },
                                           ReadableCase { "Windows1252Letters", "\xe9t\xe9 \x80\x8a",
                                                          "\xc3\xa9t\xc3\xa9 \xe2\x82\xac\xc5\xa0" },
                                           ReadableCase { "ByteWindows1252LeavesOut", "a\x81z", "a\xef\xbf\xbdz" },
                                           ReadableCase { "CutOffSequence", "\xe2\x82", "\xc3\xa2\xe2\x80\x9a" },
                                           ReadableCase { "OverlongThreeBytes", "\xe0\x80\xaf",
                                                          "\xc3\xa0\xe2\x82\xac\xc2\xaf" },
                                           ReadableCase { "Surrogate", "\xed\xa0\x80", "\xc3\xad\xc2\xa0\xe2\x82\xac" },
                                           ReadableCase { "BeyondUnicode", "\xf4\x90\x80\x80",
                                                          "\xc3\xb4\xef\xbf\xbd\xe2\x82\xac\xe2\x82\xac" }),
                          CaseName());
} // namespace
