#include "PresetFixture.h"

namespace
{
using PresetSave = PresetFixture;

TEST_F (PresetSave, WritesTheIndentedFormatWithCrLfLineEnds)
{
    const auto file = presetFile ("Hall.fxb");
    save (file.getFullPathName());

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
    setPlainValue ("pre-delay", 40.0f);
    const auto file = presetFile ("Hall.fxb");

    save (file.getFullPathName());

    EXPECT_TRUE (shared.presetSaved);
    EXPECT_FALSE (shared.presetSaveRequested);
    EXPECT_TRUE (openQuestions().empty());
    EXPECT_NE (bytesOf (file).find ("<PARAM id=\"pre-delay\" value=\"40.0\"/>"), std::string::npos);

    // Nothing is left beside it from writing through a temporary file.
    EXPECT_EQ (entriesInFolder(), 1);
}

TEST_F (PresetSave, TheRunningTimerCarriesTheRequestOut)
{
    EXPECT_TRUE (processor.isTimerRunning());
    EXPECT_EQ (processor.getTimerInterval(), 200);

    const auto file = presetFile ("Hall.fxb");
    shared.requestPresetSave (pathOf (file));

    EXPECT_TRUE (dispatchUntil ([&] { return shared.presetSaved; }));
    EXPECT_TRUE (file.existsAsFile());
}

TEST_F (PresetSave, OnlyTheLastOfTwoRequestsBeforeATickIsWritten)
{
    shared.requestPresetSave (pathOf (presetFile ("First.fxb")));
    save (presetFile ("Second.fxb").getFullPathName());

    EXPECT_FALSE (presetFile ("First.fxb").exists());
    EXPECT_TRUE (presetFile ("Second.fxb").existsAsFile());
}

TEST_F (PresetSave, ALoadInTheSameTickIsCarriedOutFirst)
{
    const auto source = placeFile ("Source.fxb", stateXml ({ { "mix", "0.25" } }));
    shared.requestPresetLoad (source.getFullPathName().toStdString());
    save (presetFile ("Copy.fxb").getFullPathName());

    EXPECT_NE (bytesOf (presetFile ("Copy.fxb")).find ("<PARAM id=\"mix\" value=\"0.25\"/>"), std::string::npos);
}

TEST_F (PresetSave, AWrittenPresetRestoresEveryParameterInAnotherProcessor)
{
    const float normalised[] = { 0.1f, 0.2f, 0.3f, 0.4f, 0.55f, 0.6f, 0.7f, 1.0f };
    for (int i = 0; i < 8; ++i)
        processor.getParameters()[i]->setValueNotifyingHost (normalised[i]);

    const auto file = presetFile ("Hall.fxb");
    save (file.getFullPathName());

    PluginProcessor other;
    other.getGlobalData().requestPresetLoad (file.getFullPathName().toStdString());
    other.timerCallback();

    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (other.getParameters()[i]->getValue(), processor.getParameters()[i]->getValue()) << i;
}

TEST_F (PresetSave, AFolderOfThatNameIsLeftAsItWas)
{
    const auto namesake = presetFile ("Hall.fxb");
    ASSERT_TRUE (namesake.createDirectory());

    save (namesake.getFullPathName());

    EXPECT_TRUE (shared.presetSaved);
    EXPECT_TRUE (namesake.isDirectory());
    EXPECT_TRUE (openQuestions().empty());
    EXPECT_EQ (entriesInFolder(), 1);
}

// With no preset folder the bar asks for an empty or a bare name; nothing may land in
// whatever folder the host runs in.
TEST_F (PresetSave, AnEmptyOrRelativePathWritesNothingButIsReported)
{
    const WorkingDirectory inside (folder);

    for (const juce::String path : { "", "Hall.fxb", "./Hall.fxb", "../Presets/Hall.fxb", "~/Presets/Hall.fxb" })
    {
        shared.presetSaved = false;
        save (path);

        EXPECT_TRUE (shared.presetSaved) << path;
        EXPECT_EQ (entriesInFolder(), 0) << path;
    }
}
} // namespace
