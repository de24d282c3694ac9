/*
 * Tests saving a preset to a name that does not exist yet: the exact text written, the report and
 * cleared request, how the running timer carries a request out, and what happens when requests
 * pile up or meet a load. It also covers a folder standing at the target name, empty or relative
 * paths, and names up to 255 bytes. Each save goes through the shared request data and a timer
 * tick, via the fixture's save helper.
 */
#include "PresetFixture.h"

#include "CaseName.h"

namespace
{
using PresetSave = PresetFixture;

TEST_F (PresetSave, WritesTheIndentedFormatWithCrLfLineEnds)
{
    const auto file = presetFile ("Hall.fxb");
    save (file.getFullPathName());

    // Declaration, blank line, two-space indented PARAM elements sorted by id, CRLF after each
    // line; decay and size show floats widened to double, 0.33f printing as 0.3300000131130219.
    EXPECT_EQ (bytesOf (file), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                               "\r\n"
                               "<state>\r\n"
                               "  <PARAM id=\"bypass\" value=\"0.0\"/>\r\n"
                               "  <PARAM id=\"decay\" value=\"0.3300000131130219\"/>\r\n"
                               "  <PARAM id=\"density\" value=\"0.5\"/>\r\n"
                               "  <PARAM id=\"input\" value=\"1.0\"/>\r\n"
                               "  <PARAM id=\"mix\" value=\"1.0\"/>\r\n"
                               "  <PARAM id=\"output\" value=\"1.0\"/>\r\n"
                               "  <PARAM id=\"pre-delay\" value=\"0.0\"/>\r\n"
                               "  <PARAM id=\"size\" value=\"0.8330000638961792\"/>\r\n"
                               "</state>\r\n");
}

TEST_F (PresetSave, ANewNameIsWrittenInOneTickAndReported)
{
    // Set before the save, so the written text can be checked for 40.0.
    setPlainValue ("pre-delay", 40.0f);
    const auto file = presetFile ("Hall.fxb");

    save (file.getFullPathName());

    // One call does it all: the report is set, the request is cleared, and no question opens
    // because the file was new.
    EXPECT_TRUE (shared.presetSaved);
    EXPECT_FALSE (shared.presetSaveRequested);
    EXPECT_TRUE (openQuestions().empty());
    EXPECT_NE (bytesOf (file).find ("<PARAM id=\"pre-delay\" value=\"40.0\"/>"), std::string::npos);

    // Nothing is left beside it from writing through a temporary file.
    EXPECT_EQ (entriesInFolder(), 1);
}

TEST_F (PresetSave, TheRunningTimerCarriesTheRequestOut)
{
    // No tick is driven here; the timer started with the processor runs every 200 ms.
    EXPECT_TRUE (processor.isTimerRunning());
    EXPECT_EQ (processor.getTimerInterval(), 200);

    const auto file = presetFile ("Hall.fxb");
    shared.requestPresetSave (pathOf (file));

    // Pumps messages until the report appears, so the write came from the timer on its own.
    EXPECT_TRUE (dispatchUntil ([&] { return shared.presetSaved; }));
    EXPECT_TRUE (file.existsAsFile());
}

TEST_F (PresetSave, OnlyTheLastOfTwoRequestsBeforeATickIsWritten)
{
    // This request is never ticked before the next one; the later path replaces it, and only
    // Second is written.
    shared.requestPresetSave (pathOf (presetFile ("First.fxb")));
    save (presetFile ("Second.fxb").getFullPathName());

    EXPECT_FALSE (presetFile ("First.fxb").exists());
    EXPECT_TRUE (presetFile ("Second.fxb").existsAsFile());
}

TEST_F (PresetSave, ALoadInTheSameTickIsCarriedOutFirst)
{
    // The load and the save are both pending for the same tick; the copy holds mix 0.25, so the
    // load ran first.
    const auto source = placeFile ("Source.fxb", stateXml ({ { "mix", "0.25" } }));
    shared.requestPresetLoad (source.getFullPathName().toStdString());
    save (presetFile ("Copy.fxb").getFullPathName());

    EXPECT_NE (bytesOf (presetFile ("Copy.fxb")).find ("<PARAM id=\"mix\" value=\"0.25\"/>"), std::string::npos);
}

TEST_F (PresetSave, AWrittenPresetRestoresEveryParameterInAnotherProcessor)
{
    // One normalised value per parameter, in getParameters order, each away from its default.
    const float normalised[] = { 0.1f, 0.2f, 0.3f, 0.4f, 0.55f, 0.6f, 0.7f, 1.0f };
    for (int i = 0; i < 8; ++i)
        processor.getParameters()[i]->setValueNotifyingHost (normalised[i]);

    const auto file = presetFile ("Hall.fxb");
    save (file.getFullPathName());

    PluginProcessor other;
    // A fresh processor loads the file through its own request and one hand-driven tick.
    other.getGlobalData().requestPresetLoad (file.getFullPathName().toStdString());
    other.timerCallback();

    // Normalised values are compared exactly, so the text must carry every float without loss.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (other.getParameters()[i]->getValue(), processor.getParameters()[i]->getValue()) << i;
}

TEST_F (PresetSave, AFolderOfThatNameIsLeftAsItWas)
{
    const auto namesake = presetFile ("Hall.fxb");
    ASSERT_TRUE (namesake.createDirectory());

    save (namesake.getFullPathName());

    // Reported as saved, yet the folder stays a folder, no question opens, and it is the only
    // entry.
    EXPECT_TRUE (shared.presetSaved);
    EXPECT_TRUE (namesake.isDirectory());
    EXPECT_TRUE (openQuestions().empty());
    EXPECT_EQ (entriesInFolder(), 1);
}

// With no preset folder the bar asks for an empty or a bare name; nothing may land in
// whatever folder the host runs in.
TEST_F (PresetSave, AnEmptyOrRelativePathWritesNothingButIsReported)
{
    // Runs inside the fixture's folder, so a write to a relative name would land there and be
    // counted.
    const WorkingDirectory inside (folder);

    for (const juce::String path : { "", "Hall.fxb", "./Hall.fxb", "../Presets/Hall.fxb", "~/Presets/Hall.fxb" })
    {
        // Cleared for each path so every report is checked on its own.
        shared.presetSaved = false;
        save (path);

        EXPECT_TRUE (shared.presetSaved) << path;
        EXPECT_EQ (entriesInFolder(), 0) << path;
    }
}
struct LongNameCase
{
    const char* name;
    std::string fileName;
};

void PrintTo (const LongNameCase& c, std::ostream* out) { *out << c.name; }

/** A preset name of exactly that many bytes with ".fxb", made of the character as often as
    it fits and 'a' for the rest. */
std::string presetNameOfBytes (std::size_t bytes, const std::string& character)
{
    // Takes four bytes off for ".fxb", so bytes must be at least 4; for 243 and "h" the stem is
    // 239 bytes of 'h'.
    const auto stem = bytes - 4;
    std::string name;
    // Adds whole characters only, then pads with 'a'. For 255 and a two-byte character: stem 251,
    // 125 characters make 250 bytes, and one 'a' fills it. For 254 and a four-byte one: stem 250,
    // 62 characters make 248 bytes, then two 'a'.
    while (name.size() + character.size() <= stem)
        name += character;
    name.resize (stem, 'a');
    return name + ".fxb";
}

class LongPresetName : public PresetFixture, public testing::WithParamInterface<LongNameCase>
{
};

// Up to 255 bytes is a name the file system takes; the save and the overwrite both write it.
TEST_P (LongPresetName, IsSavedAndOverwritten)
{
    const auto file = presetFile (juce::String::fromUTF8 (GetParam().fileName.c_str()));
    // The File keeps the name byte for byte, multi-byte characters included.
    ASSERT_EQ (file.getFileName().toStdString(), GetParam().fileName);

    setPlainValue ("pre-delay", 40.0f);
    save (file.getFullPathName());
    EXPECT_TRUE (openQuestions().empty());
    EXPECT_NE (bytesOf (file).find ("<PARAM id=\"pre-delay\" value=\"40.0\"/>"), std::string::npos);

    setPlainValue ("pre-delay", 80.0f);
    // The overwrite goes straight through the callback with result 1, so no box is needed.
    PluginProcessor::SafeCustomPreset_Callback { &processor, pathOf (file) }(1);
    EXPECT_NE (bytesOf (file).find ("<PARAM id=\"pre-delay\" value=\"80.0\"/>"), std::string::npos);

    EXPECT_EQ (entriesInFolder(), 1);
}

INSTANTIATE_TEST_SUITE_P (
    Bytes, LongPresetName,
    testing::Values (LongNameCase { "ascii_240", presetNameOfBytes (240, "a") },
                     LongNameCase { "ascii_243", presetNameOfBytes (243, "h") },
                     LongNameCase { "ascii_250", presetNameOfBytes (250, "r") },
                     LongNameCase { "ascii_255", presetNameOfBytes (255, "z") },
                     LongNameCase { "two_byte_characters_255", presetNameOfBytes (255, "\xC3\xA9") },
                     LongNameCase { "four_byte_characters_254", presetNameOfBytes (254, "\xF0\x9F\x8E\xB9") }),
    CaseName());
} // namespace
