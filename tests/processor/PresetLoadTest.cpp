/*
 * Loads preset files through the fixture's request-and-tick path and checks the outcome.
 * Parameterised content cases fix which bytes count as a state document and what each PARAM does
 * to the mix. Refused-path cases must leave every parameter alone and send the host no gesture.
 * Further tests cover the exact size bound, links to real files, two requests in one tick, and the
 * gesture Ignore Mix wraps around a kept mix.
 */
#include "PresetFixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include "processor/PresetFile.h"
#include "processor/StateXml.h"

namespace
{
// Widens ASCII to UTF-16 by pairing each byte with a zero, the zero first for big-endian; "<s"
// little-endian gives '<',0,'s',0, with FF FE in front when a byte order mark is asked for.
std::string utf16 (const std::string& ascii, bool bigEndian, bool withByteOrderMark)
{
    std::string bytes;
    const auto put = [&] (char c) { bytes += bigEndian ? std::string { '\0', c } : std::string { c, '\0' }; };

    if (withByteOrderMark)
        bytes += bigEndian ? "\xFE\xFF" : "\xFF\xFE";

    for (const char c : ascii)
        put (c);

    return bytes;
}

// Wraps the PARAM in maximumStateXmlDepth <n> elements inside <state>, so it sits past the depth
// bound and the file must load nothing.
std::string nestedTooDeeply()
{
    std::string inner = "<PARAM id=\"mix\" value=\"0.25\"/>";
    for (int level = 0; level < maximumStateXmlDepth; ++level)
        inner = "<n>" + inner + "</n>";
    return "<state>" + inner + "</state>";
}

// The reference document: only the mix, at 0.25.
const std::string quarterMix = stateXml ({ { "mix", "0.25" } });

struct ContentCase
{
    const char* name;
    std::string bytes;
    float expectedMix;
};

// Prints only the case name, so failure messages don't dump raw bytes such as zero bytes or
// UTF-16.
void PrintTo (const ContentCase& testCase, std::ostream* out) { *out << testCase.name; }

class PresetContent : public PresetFixture, public testing::WithParamInterface<ContentCase>
{
};

// Starts from a mix of 0.75 with "Ignore Mix" off.
TEST_P (PresetContent, LoadsUnderTheStateRules)
{
    // 0.75 tells the outcomes apart: the mix stays 0.75 when nothing loads, turns 1.0 when it
    // falls back to its default, and becomes 0.25 when the file's value is taken.
    setPlainValue ("mix", 0.75f);
    load (placeFile ("Hall.fxb", GetParam().bytes).getFullPathName().toStdString());

    EXPECT_FLOAT_EQ (plainValue ("mix"), GetParam().expectedMix);
    // The tick consumes the request whatever the file held.
    EXPECT_FALSE (shared.presetLoadRequested);
}

// The root "state" matches in any letter case; a zero byte ends the text, so one after the closing
// tag is harmless but one at the start leaves nothing; UTF-16, non-XML, unclosed and too-deep
// documents load nothing. A missing PARAM keeps the mix; an absent, non-finite or beyond-float
// value gives the default of 1; and 7 is limited to the maximum, also 1.
INSTANTIATE_TEST_SUITE_P (
    Files, PresetContent,
    testing::Values (
        ContentCase { "root_state", quarterMix, 0.25f },
        ContentCase { "root_in_capitals", stateXml ({ { "mix", "0.25" } }, "STATE"), 0.25f },
        ContentCase { "root_with_capital_first_letter", stateXml ({ { "mix", "0.25" } }, "State"), 0.25f },
        ContentCase { "root_preset_loads_nothing", stateXml ({ { "mix", "0.25" } }, "preset"), 0.75f },
        ContentCase { "saved_layout",
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<state>\r\n  <PARAM id=\"mix\" "
                      "value=\"0.25\"/>\r\n</state>\r\n",
                      0.25f },
        ContentCase { "zero_byte_after_the_closing_tag", quarterMix + std::string ("\0<broken", 8), 0.25f },
        ContentCase { "zero_byte_first", std::string (1, '\0') + quarterMix, 0.75f },
        ContentCase { "utf16_little_endian_with_byte_order_mark", utf16 (quarterMix, false, true), 0.75f },
        ContentCase { "utf16_little_endian", utf16 (quarterMix, false, false), 0.75f },
        ContentCase { "utf16_big_endian", utf16 (quarterMix, true, false), 0.75f },
        ContentCase { "not_xml", "mix = 0.25", 0.75f },
        ContentCase { "cut_off_before_the_closing_tag", "<state><PARAM id=\"mix\" value=\"0.25\"/>", 0.75f },
        ContentCase { "nested_deeper_than_the_bound", nestedTooDeeply(), 0.75f },
        ContentCase { "no_child_for_mix_keeps_it", stateXml ({ { "size", "0.5" } }), 0.75f },
        ContentCase { "child_without_value_gives_the_default", "<state><PARAM id=\"mix\"/></state>", 1.0f },
        ContentCase { "value_not_a_number_gives_the_default", stateXml ({ { "mix", "nan" } }), 1.0f },
        ContentCase { "value_infinite_gives_the_default", stateXml ({ { "mix", "-inf" } }), 1.0f },
        ContentCase { "value_beyond_float_gives_the_default", stateXml ({ { "mix", "1e300" } }), 1.0f },
        ContentCase { "value_above_the_range_is_limited", stateXml ({ { "mix", "7" } }), 1.0f }),
    [] (const auto& testCase) { return std::string (testCase.param.name); });

struct RefusedCase
{
    const char* name;
    /** Puts whatever the case needs in place and answers the path to load. */
    std::function<std::string (const juce::File& folder)> prepare;
};

void PrintTo (const RefusedCase& testCase, std::ostream* out) { *out << testCase.name; }

// Holds two values, so any partial read would show on mix or size.
const std::string loadableBytes = stateXml ({ { "mix", "0.25" }, { "size", "0.5" } });

std::string placePreset (const juce::File& file, std::string bytes)
{
    file.replaceWithData (bytes.data(), bytes.size());
    return file.getFullPathName().toStdString();
}

class PresetRefused : public PresetFixture, public testing::WithParamInterface<RefusedCase>
{
};

// Nothing is read, so nothing changes and, with "Ignore Mix" on, the host sees no gesture.
TEST_P (PresetRefused, LeavesTheParametersAndTheHostAlone)
{
    // Counts gesture begins; Ignore Mix sends one after a load even when the file holds nothing
    // usable, so a count of zero shows no load ran.
    struct GestureCounter : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override { ++gestures; }
        int gestures = 0;
    } counter;

    // With the preset folder as working directory, the relative case names a real, loadable file,
    // so its refusal can't come from the file being absent.
    const WorkingDirectory inside (folder);
    const auto path = GetParam().prepare (folder);

    setPlainValue ("mix", 0.75f);
    // ignoreMix on makes any load that does run visible as a gesture.
    shared.ignoreMix = true;
    processor.addListener (&counter);
    load (path);
    processor.removeListener (&counter);

    EXPECT_FLOAT_EQ (plainValue ("mix"), 0.75f);
    // 0.833 is size's default, left untouched.
    EXPECT_FLOAT_EQ (plainValue ("size"), 0.833f);
    EXPECT_EQ (counter.gestures, 0);
    EXPECT_FALSE (shared.presetLoadRequested);
}

INSTANTIATE_TEST_SUITE_P (
    Paths, PresetRefused,
    testing::Values (RefusedCase { "missing", [] (const juce::File& f)
                                   { return f.getChildFile ("Missing.fxb").getFullPathName().toStdString(); } },
                     RefusedCase { "empty_path", [] (const juce::File&) { return std::string(); } },
                     RefusedCase { "relative_path",
                                   [] (const juce::File& f)
                                   {
                                       placePreset (f.getChildFile ("Hall.fxb"), loadableBytes);
                                       return std::string ("Hall.fxb");
                                   } },
                     RefusedCase { "folder",
                                   [] (const juce::File& f)
                                   {
                                       f.getChildFile ("Hall.fxb").createDirectory();
                                       return f.getChildFile ("Hall.fxb").getFullPathName().toStdString();
                                   } },
                     RefusedCase { "empty_file",
                                   [] (const juce::File& f) { return placePreset (f.getChildFile ("Hall.fxb"), {}); } },
                     RefusedCase { "larger_than_one_mebibyte",
                                   [] (const juce::File& f)
                                   {
                                       auto bytes = loadableBytes;
                                       // Padding with spaces to one byte past
                                       // maximumPresetFileBytes keeps the XML valid, so the size
                                       // alone decides the refusal.
                                       bytes.resize (maximumPresetFileBytes + 1, ' ');
                                       return placePreset (f.getChildFile ("Hall.fxb"), bytes);
                                   } },
                     RefusedCase { "named_pipe_without_writer",
                                   [] (const juce::File& f)
                                   {
                                       const auto path = f.getChildFile ("Pipe.fxb").getFullPathName().toStdString();
                                       // Opening a FIFO that has no writer blocks until one
                                       // appears, so this case shows the load returns without
                                       // waiting on it.
                                       EXPECT_EQ (::mkfifo (path.c_str(), 0600), 0);
                                       return path;
                                   } },
                     RefusedCase { "endless_device", [] (const juce::File&) { return std::string ("/dev/zero"); } },
                     RefusedCase { "link_to_nothing",
                                   [] (const juce::File& f)
                                   {
                                       const auto path = f.getChildFile ("Link.fxb").getFullPathName().toStdString();
                                       // The link target is relative to the link's folder and
                                       // doesn't exist.
                                       EXPECT_EQ (::symlink ("Missing.fxb", path.c_str()), 0);
                                       return path;
                                   } }),
    [] (const auto& testCase) { return std::string (testCase.param.name); });

using PresetLoad = PresetFixture;

TEST_F (PresetLoad, AFileOfExactlyOneMebibyteAndALinkToAPresetLoad)
{
    auto bytes = loadableBytes;
    // Exactly maximumPresetFileBytes is still accepted; the refused case is one byte more.
    bytes.resize (maximumPresetFileBytes, ' ');
    const auto file = placeFile ("Large.fxb", bytes);

    load (file.getFullPathName().toStdString());
    EXPECT_FLOAT_EQ (plainValue ("mix"), 0.25f);

    // Resetting the mix to 0.75 makes the load through the link visible.
    setPlainValue ("mix", 0.75f);
    ASSERT_TRUE (file.createSymbolicLink (presetFile ("Link.fxb"), false));
    load (presetFile ("Link.fxb").getFullPathName().toStdString());
    EXPECT_FLOAT_EQ (plainValue ("mix"), 0.25f);
}

TEST_F (PresetLoad, OnlyTheLastOfTwoRequestsBeforeATickIsLoaded)
{
    // This request gets no tick of its own; the next one replaces it before the tick runs.
    shared.requestPresetLoad (
        placeFile ("First.fxb", stateXml ({ { "size", "0.5" } })).getFullPathName().toStdString());
    load (placeFile ("Second.fxb", quarterMix).getFullPathName().toStdString());

    EXPECT_FLOAT_EQ (plainValue ("mix"), 0.25f);
    // size at its default of 0.833 shows First.fxb was never read.
    EXPECT_FLOAT_EQ (plainValue ("size"), 0.833f);
}

/** What the host hears about the mix parameter, in order. */
struct MixReport : juce::AudioProcessorListener
{
    // Records the mix's value changes as text with three decimals, and every gesture, naming those
    // of other parameters so stray ones show up in the list.
    explicit MixReport (int mixIndex)
        : index (mixIndex)
    {
    }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int parameterIndex, float newValue) override
    {
        if (parameterIndex == index)
            events.push_back ("value " + juce::String (newValue, 3).toStdString());
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int parameterIndex) override
    {
        events.push_back (parameterIndex == index ? "begin" : "begin of another");
    }

    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int parameterIndex) override
    {
        events.push_back (parameterIndex == index ? "end" : "end of another");
    }

    const int index;
    std::vector<std::string> events;
};

class IgnoreMix : public PresetFixture
{
protected:
    // The start value is set before listening, so the report holds only what the load sends.
    IgnoreMix()
    {
        setPlainValue ("mix", 0.75f);
        processor.addListener (&report);
    }

    ~IgnoreMix() override { processor.removeListener (&report); }

    // Built from the processor's own index for mix, so the report doesn't depend on parameter
    // order.
    MixReport report { processor.parameters.getParameter ("mix")->getParameterIndex() };
};

TEST_F (IgnoreMix, KeepsTheMixAsOneGestureWhileTheRestLoads)
{
    shared.ignoreMix = true;
    load (placeFile ("Hall.fxb", loadableBytes).getFullPathName().toStdString());

    EXPECT_FLOAT_EQ (plainValue ("size"), 0.5f);
    EXPECT_FLOAT_EQ (plainValue ("mix"), 0.75f);
    // The file's 0.25 reaches the host first, then a gesture sets the mix back to 0.75.
    EXPECT_EQ (report.events, (std::vector<std::string> { "value 0.250", "begin", "value 0.750", "end" }));
}

TEST_F (IgnoreMix, SendsTheGestureAlsoWhenTheFileLoadsNothing)
{
    shared.ignoreMix = true;
    load (placeFile ("Hall.fxb", stateXml ({ { "mix", "0.25" } }, "preset")).getFullPathName().toStdString());

    EXPECT_FLOAT_EQ (plainValue ("mix"), 0.75f);
    // Even when the file loads nothing, the kept mix is sent inside a gesture.
    EXPECT_EQ (report.events, (std::vector<std::string> { "begin", "value 0.750", "end" }));
}

TEST_F (IgnoreMix, OffLoadsTheMixWithoutAGesture)
{
    load (placeFile ("Hall.fxb", loadableBytes).getFullPathName().toStdString());

    EXPECT_FLOAT_EQ (plainValue ("mix"), 0.25f);
    // With Ignore Mix off, the file's mix is reported once, with no gesture.
    EXPECT_EQ (report.events, (std::vector<std::string> { "value 0.250" }));
}
} // namespace
