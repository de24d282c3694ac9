/*
 * Tests the plug-in's CLAP params extension through ClapInstance. It covers the eight parameters
 * with their 0 to 1 ranges and defaults, and conversion between values and text in both
 * directions. It also covers how value events are clamped, truncated for the stepped "Bypass", or
 * ignored. Events arrive either through flush or inside one block built by processedWithEvent.
 * Each test reads the outcome back through get_value, the processed audio, or a saved and reloaded
 * state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "CaseName.h"
#include "ClapTestHost.h"

namespace
{
struct ExpectedParameter
{
    const char* id;
    const char* name;
    double defaultValue;
    std::uint32_t flags;
};

// The host may show "Bypass" as its own bypass switch.
constexpr auto continuous = CLAP_PARAM_IS_AUTOMATABLE;
// Stepped means the parameter only takes whole values, 0 or 1, as steppedCases checks.
constexpr auto bypassSwitch = CLAP_PARAM_IS_AUTOMATABLE | CLAP_PARAM_IS_STEPPED | CLAP_PARAM_IS_BYPASS;

// Defaults are given in the normalized 0 to 1 range. Size's (0.833 - 0.33) / (1.0 - 0.33) is about
// 0.751, decay's comes to about 0.201, and input and output at 1.0 / 1.5 are about 0.667.
const ExpectedParameter expectedParameters[] = {
    { "input", "Input", 1.0 / 1.5, continuous },
    { "pre-delay", "Pre-Delay", 0.0, continuous },
    { "size", "Size", (0.833 - 0.33) / (1.0 - 0.33), continuous },
    { "density", "Density", 0.5 / 0.8, continuous },
    { "decay", "Decay", (0.33 - 0.212) / (0.8 - 0.212), continuous },
    { "mix", "Mix", 1.0, continuous },
    { "output", "Output", 1.0 / 1.5, continuous },
    { "bypass", "Bypass", 0.0, bypassSwitch },
};

double valueOf (const ClapInstance& instance, const char* id)
{
    // Starts at -1, outside every range, so a get_value that fails without writing also shows up
    // in the comparison.
    double value = -1.0;
    EXPECT_TRUE (instance.params().get_value (instance.plugin, hostIdOf (id), &value)) << id;
    return value;
}

using Stereo = std::pair<std::vector<float>, std::vector<float>>;
const Stereo steadyInput { std::vector<float> (64, 0.1f), std::vector<float> (64, -0.1f) };

/** The instance activated and one block of steadyInput processed, with one parameter event
    at the given frame; the block as it comes back. */
Stereo processedWithEvent (ClapInstance& instance, const char* id, double value, std::uint32_t frame)
{
    // A maximum block size of 512 allows the 64-frame block below, and frame places the event
    // inside it. The block is processed in place, so the returned input buffers are the output.
    EXPECT_TRUE (instance.activateAndStart (48000.0, 512));
    InputEvents events;
    events.addParameterValue (frame, hostIdOf (id), value);
    auto block = steadyInput;
    EXPECT_EQ (instance.process ({ block.first.data(), block.second.data() }, 64, &events), CLAP_PROCESS_CONTINUE);
    return block;
}

TEST (ClapParameters, ShowsTheEightInOrderWithTheirIdsNamesRangesAndDefaults)
{
    TestHost host;
    ClapInstance instance (host);
    const auto& params = instance.params();

    ASSERT_EQ (params.count (instance.plugin), 8u);

    for (std::uint32_t i = 0; i < 8; ++i)
    {
        const auto& expected = expectedParameters[i];
        clap_param_info_t info {};
        ASSERT_TRUE (params.get_info (instance.plugin, i, &info));
        EXPECT_EQ (info.id, hostIdOf (expected.id)) << expected.id;
        EXPECT_STREQ (info.name, expected.name);
        EXPECT_STREQ (info.module, "");
        EXPECT_EQ (info.min_value, 0.0);
        EXPECT_EQ (info.max_value, 1.0);
        EXPECT_NEAR (info.default_value, expected.defaultValue, 1.0e-6) << expected.id;
        EXPECT_EQ (info.flags, expected.flags) << expected.id;
        // A fresh instance's value must agree with the default that it advertises.
        EXPECT_NEAR (valueOf (instance, expected.id), expected.defaultValue, 1.0e-6) << expected.id;
    }

    clap_param_info_t info {};
    // Index 8 is one past the last parameter and "width" is not an id of ours, so both must be
    // refused.
    EXPECT_FALSE (params.get_info (instance.plugin, 8, &info));
    double value = 0.0;
    EXPECT_FALSE (params.get_value (instance.plugin, hostIdOf ("width"), &value));
}

struct TextCase
{
    const char* id;
    double value;
    const char* text;
};

void PrintTo (const TextCase& textCase, std::ostream* out) { *out << textCase.id << " " << textCase.value; }

// Pre-delay shows 0.5 as 160 and 1.0 as 320. Input's 1 / 1.5 shows as 1.000, mix shows three
// decimals, and bypass shows Off and On.
const TextCase textCases[] = {
    { "pre-delay", 0.5, "160" }, { "pre-delay", 1.0, "320" }, { "input", 1.0 / 1.5, "1.000" },
    { "mix", 0.25, "0.250" },    { "bypass", 0.0, "Off" },    { "bypass", 1.0, "On" },
};

class ClapParameterText : public testing::TestWithParam<TextCase>
{
};

TEST_P (ClapParameterText, IsTheParametersOwnAndReadsBack)
{
    TestHost host;
    ClapInstance instance (host);
    const auto& params = instance.params();
    const auto id = hostIdOf (GetParam().id);

    char text[64] {};
    ASSERT_TRUE (params.value_to_text (instance.plugin, id, GetParam().value, text, sizeof (text)));
    EXPECT_STREQ (text, GetParam().text);

    double value = -1.0;
    ASSERT_TRUE (params.text_to_value (instance.plugin, id, text, &value));
    // Reading the shown text back must land within 1e-3 of the value that produced it.
    EXPECT_NEAR (value, GetParam().value, 1.0e-3);
}

INSTANTIATE_TEST_SUITE_P (Values, ClapParameterText, testing::ValuesIn (textCases));

TEST (ClapParameters, TextConversionRefusesWhatItCannotRepresent)
{
    TestHost host;
    ClapInstance instance (host);
    const auto& params = instance.params();
    const auto* plugin = instance.plugin;
    const auto preDelay = hostIdOf ("pre-delay");

    char text[8];
    std::memset (text, 'x', sizeof (text));
    // A 3-byte buffer is too short for "320" plus its terminator. The call still succeeds but must
    // end the string inside the buffer, which the 'x' fill would expose.
    ASSERT_TRUE (params.value_to_text (plugin, preDelay, 1.0, text, 3));
    EXPECT_LT (std::strlen (text), 3u) << "the text must end inside the buffer";

    // A null buffer, a zero size, NaN and an unknown id must each be refused.
    EXPECT_FALSE (params.value_to_text (plugin, preDelay, 0.5, nullptr, 8));
    EXPECT_FALSE (params.value_to_text (plugin, preDelay, 0.5, text, 0));
    EXPECT_FALSE (params.value_to_text (plugin, preDelay, std::nan (""), text, sizeof (text)));
    EXPECT_FALSE (params.value_to_text (plugin, hostIdOf ("width"), 0.5, text, sizeof (text)));

    ASSERT_TRUE (params.value_to_text (plugin, preDelay, 7.0, text, sizeof (text)));
    EXPECT_STREQ (text, "320") << "a value beyond the range shows as its end";

    double value = 0.0;
    EXPECT_FALSE (params.text_to_value (plugin, hostIdOf ("width"), "1", &value));
}

struct TextToValueCase
{
    const char* name;
    const char* id;
    const char* text;
    std::optional<double> value; // nothing: the text is refused
};

void PrintTo (const TextToValueCase& textCase, std::ostream* out) { *out << textCase.name; }

// Output reads the shown number: " 0.75 " gives 0.75 / 1.5 = 0.5, "+1.5" gives 1.0 and "-3" is
// clamped to 0. Blanks around the number, a plus sign and an exponent are accepted. Trailing text,
// a second number, nan, inf, overflow, hexadecimal and invalid UTF-8 are refused. Bypass takes On
// and Off in any case, or a number truncated to a whole step, so "0.7" gives 0 and "3" gives 1.
const TextToValueCase textToValueCases[] = {
    { "OutputEmpty", "output", "", std::nullopt },
    { "OutputLetters", "output", "abc", std::nullopt },
    { "OutputBlanks", "output", "   ", std::nullopt },
    { "OutputInvalidUtf8", "output", "\xC3\x28", std::nullopt },
    { "OutputNumberThenLetters", "output", "1.2abc", std::nullopt },
    { "OutputTwoNumbers", "output", "1 2", std::nullopt },
    { "OutputTwoSigns", "output", "+-1", std::nullopt },
    { "OutputNotANumber", "output", "nan", std::nullopt },
    { "OutputInfinity", "output", "inf", std::nullopt },
    { "OutputBeyondDouble", "output", "1e999", std::nullopt },
    { "OutputHexadecimal", "output", "0x1", std::nullopt },
    { "OutputWithBlanksAround", "output", " 0.75 ", 0.5 },
    { "OutputWithPlusSign", "output", "+1.5", 1.0 },
    { "OutputWithExponent", "output", "75e-2", 0.5 },
    { "OutputBelowRange", "output", "-3", 0.0 },
    { "PreDelayMilliseconds", "pre-delay", "160", 0.5 },
    { "BypassOn", "bypass", "On", 1.0 },
    { "BypassOffInCapitals", "bypass", "OFF", 0.0 },
    { "BypassOne", "bypass", "1", 1.0 },
    { "BypassSevenTenthsTruncated", "bypass", "0.7", 0.0 },
    { "BypassAboveRange", "bypass", "3", 1.0 },
    { "BypassLetters", "bypass", "abc", std::nullopt },
    { "BypassEmpty", "bypass", "", std::nullopt },
    { "BypassBlanks", "bypass", "   ", std::nullopt },
    { "BypassInvalidUtf8", "bypass", "\xFF\xFE", std::nullopt },
};

class ClapTextToValue : public testing::TestWithParam<TextToValueCase>
{
};

TEST_P (ClapTextToValue, AcceptsOnlyTheParametersNumbersAndTexts)
{
    TestHost host;
    ClapInstance instance (host);
    constexpr double untouched = -7.0;
    double value = untouched;

    const bool accepted =
        instance.params().text_to_value (instance.plugin, hostIdOf (GetParam().id), GetParam().text, &value);
    // Accepted exactly when the case carries a value. For a refused text, what was left in value
    // is not checked.
    EXPECT_EQ (accepted, GetParam().value.has_value());
    if (GetParam().value)
        EXPECT_NEAR (value, *GetParam().value, 1.0e-6);
}

INSTANTIATE_TEST_SUITE_P (Texts, ClapTextToValue, testing::ValuesIn (textToValueCases), CaseName());

// Values that the host hands over for a stepped parameter are cast to whole numbers: 0.7 is
// 0, which for "Bypass" means the effect runs.
struct SteppedCase
{
    const char* name;
    double sent;
    double expected;
};

void PrintTo (const SteppedCase& steppedCase, std::ostream* out) { *out << steppedCase.name; }

// Only 1.0 and above give 1. Both 0.999 and 0.5 truncate to 0, and -0.5 is clamped to 0.
const SteppedCase steppedCases[] = {
    { "SevenTenths", 0.7, 0.0 }, { "Half", 0.5, 0.0 },       { "JustBelowOne", 0.999, 0.0 },
    { "One", 1.0, 1.0 },         { "AboveRange", 1.5, 1.0 }, { "BelowRange", -0.5, 0.0 },
};

class ClapSteppedValue : public testing::TestWithParam<SteppedCase>
{
};

TEST_P (ClapSteppedValue, IsTruncatedInFlushEventsTextAndState)
{
    const auto bypass = hostIdOf ("bypass");
    TestHost host;
    ClapInstance instance (host);
    InputEvents events;
    events.addParameterValue (0, bypass, GetParam().sent);
    // Applied through flush on an instance that was never activated, with no audio processed.
    instance.flush (events);
    EXPECT_EQ (valueOf (instance, "bypass"), GetParam().expected);

    char text[16] {}, expectedText[16] {};
    ASSERT_TRUE (instance.params().value_to_text (instance.plugin, bypass, GetParam().sent, text, sizeof (text)));
    ASSERT_TRUE (instance.params().value_to_text (instance.plugin, bypass, GetParam().expected, expectedText,
                                                  sizeof (expectedText)));
    // The text for the sent value must match the text for its truncated value, so a fractional
    // bypass is never shown.
    EXPECT_STREQ (text, expectedText);

    // The state carries the value as the host sees it into the next session.
    const auto saved = instance.saveState();
    ClapInstance reloaded (host);
    InputEvents opposite;
    // The reloaded instance is first set to the opposite value, so a load that changed nothing
    // would fail the last check.
    opposite.addParameterValue (0, bypass, 1.0 - GetParam().expected);
    reloaded.flush (opposite);
    ASSERT_TRUE (reloaded.loadState (saved));
    EXPECT_EQ (valueOf (reloaded, "bypass"), GetParam().expected);
}

TEST_P (ClapSteppedValue, IsTruncatedInProcessEventsAndBypassesOnlyWhenWhole)
{
    TestHost host;
    ClapInstance instance (host);
    const auto output = processedWithEvent (instance, "bypass", GetParam().sent, 0);

    EXPECT_EQ (valueOf (instance, "bypass"), GetParam().expected);
    // In-place processing with bypass on must leave the block unchanged, and any other value must
    // alter it.
    EXPECT_EQ (output == steadyInput, GetParam().expected == 1.0);
}

INSTANTIATE_TEST_SUITE_P (Values, ClapSteppedValue, testing::ValuesIn (steppedCases), CaseName());

struct EventCase
{
    const char* name;
    double sent;
    double expected; // the mix afterwards; it starts at 1
};

void PrintTo (const EventCase& eventCase, std::ostream* out) { *out << eventCase.name; }

// Mix starts at its default of 1. Values out of range are clamped, while NaN and both infinities
// are ignored and leave 1.
const EventCase eventCases[] = {
    { "InRange", 0.25, 0.25 },
    { "Zero", 0.0, 0.0 },
    { "AboveRange", 1.5, 1.0 },
    { "BelowRange", -0.5, 0.0 },
    { "NaN", std::numeric_limits<double>::quiet_NaN(), 1.0 },
    { "PlusInfinity", std::numeric_limits<double>::infinity(), 1.0 },
    { "MinusInfinity", -std::numeric_limits<double>::infinity(), 1.0 },
};

class ClapParameterEvent : public testing::TestWithParam<EventCase>
{
};

TEST_P (ClapParameterEvent, IsLimitedOrIgnoredWhenFlushed)
{
    TestHost host;
    ClapInstance instance (host);
    InputEvents events;
    events.addParameterValue (0, hostIdOf ("mix"), GetParam().sent);
    instance.flush (events);
    EXPECT_NEAR (valueOf (instance, "mix"), GetParam().expected, 1.0e-6);
}

TEST_P (ClapParameterEvent, IsLimitedOrIgnoredWhileProcessing)
{
    TestHost host;
    ClapInstance instance (host);
    // The event at frame 5 changes the mix in the middle of the 64-frame block, and every output
    // sample must still be finite.
    const auto output = processedWithEvent (instance, "mix", GetParam().sent, 5);

    EXPECT_NEAR (valueOf (instance, "mix"), GetParam().expected, 1.0e-6);
    for (const auto sample : output.first)
        ASSERT_TRUE (std::isfinite (sample));
}

INSTANTIATE_TEST_SUITE_P (Values, ClapParameterEvent, testing::ValuesIn (eventCases),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST (ClapParameters, IgnoresEventsThatAreNotParameterValuesOfOurs)
{
    TestHost host;
    ClapInstance instance (host);

    // A valid mix event with value 0 would move mix away from its default of 1. Each copy below
    // spoils one field, so each one must be ignored.
    clap_event_param_value_t event {};
    event.header = { sizeof (event), 0, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_PARAM_VALUE, 0 };
    event.param_id = hostIdOf ("mix");
    event.value = 0.0;

    InputEvents events;
    auto otherSpace = event;
    otherSpace.header.space_id = 7;
    events.addRaw (otherSpace.header, sizeof (otherSpace));
    auto modulation = event;
    modulation.header.type = CLAP_EVENT_PARAM_MOD;
    events.addRaw (modulation.header, sizeof (modulation));
    auto unknownId = event;
    unknownId.param_id = hostIdOf ("width");
    events.addRaw (unknownId.header, sizeof (unknownId));
    // Its header declares only the size of a gesture event, which is shorter than a value event.
    // The value field therefore lies outside what the event claims.
    auto truncated = event;
    truncated.header.size = sizeof (clap_event_param_gesture_t);
    events.addRaw (truncated.header, sizeof (clap_event_param_gesture_t));
    instance.flush (events);

    EXPECT_EQ (valueOf (instance, "mix"), 1.0);
    // No other parameter may move either.
    for (std::uint32_t i = 0; i < 8; ++i)
        EXPECT_NEAR (valueOf (instance, expectedParameters[i].id), expectedParameters[i].defaultValue, 1.0e-6);
}

TEST (ClapParameters, HostChangesAreNotSentBackToTheHost)
{
    TestHost host;
    ClapInstance instance (host);
    ASSERT_TRUE (instance.activateAndStart (48000.0, 512));

    InputEvents events;
    events.addParameterValue (0, hostIdOf ("size"), 0.5);
    events.addParameterValue (20, hostIdOf ("decay"), 0.75);
    OutputEvents out;
    std::vector<float> left (64, 0.0f), right (64, 0.0f);
    ASSERT_EQ (instance.process ({ left.data(), right.data() }, 64, &events, &out), CLAP_PROCESS_CONTINUE);

    // Changes that come from the host are applied, but they produce no output events and no flush
    // request.
    EXPECT_TRUE (out.events.empty());
    EXPECT_EQ (host.flushRequests, 0);
    EXPECT_NEAR (valueOf (instance, "size"), 0.5, 1.0e-3);
    EXPECT_NEAR (valueOf (instance, "decay"), 0.75, 1.0e-3);
}
} // namespace
