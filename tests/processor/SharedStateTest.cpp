/*
 * Checks the constant fields of Settings and the shared GlobalData: its initial values, that a
 * later preset request overwrites an untaken one, and that each saving setter rewrites the whole
 * GUI settings file from the current values.
 */
#include <gtest/gtest.h>

#include "processor/GlobalData.h"
#include "processor/Settings.h"
#include "TemporaryHome.h"

namespace
{
TEST (SharedState, SettingsHoldTheProductConstants)
{
    const Settings settings;
    EXPECT_EQ (settings.settingsFolderPrefix, "");
    EXPECT_EQ (settings.version, "1.2.0");
    EXPECT_EQ (settings.productType, 54);
    EXPECT_STREQ (productName, "Ambrivox");
}

TEST (SharedState, GlobalDataStartsWithItsInitialValues)
{
    Settings settings;
    const GlobalData globalData (&settings);

    // GlobalData keeps the very pointer it was given.
    EXPECT_EQ (globalData.settings, &settings);
    EXPECT_FLOAT_EQ (globalData.guiSize, 0.1f);
    EXPECT_TRUE (globalData.zeroPreset);
    EXPECT_EQ (globalData.framesPerSecond, 30);
    EXPECT_FLOAT_EQ (globalData.knobResolution, 0.001f);
    EXPECT_FALSE (globalData.monoMode);
    EXPECT_FALSE (globalData.ignoreMix);
    EXPECT_FALSE (globalData.presetSaved);
    EXPECT_FALSE (globalData.presetSaveRequested);
    EXPECT_FALSE (globalData.presetLoadRequested);
    EXPECT_TRUE (globalData.presetSavePath.empty());
    EXPECT_TRUE (globalData.presetLoadPath.empty());
}

TEST (SharedState, ALaterRequestReplacesAnUntakenOne)
{
    Settings settings;
    GlobalData globalData (&settings);

    // A request only sets a flag and a path. Since nothing takes the request in between, the
    // second path replaces the first.
    globalData.requestPresetSave ("/presets/first.fxb");
    globalData.requestPresetSave ("/presets/second.fxb");
    EXPECT_TRUE (globalData.presetSaveRequested);
    EXPECT_EQ (globalData.presetSavePath, "/presets/second.fxb");

    globalData.requestPresetLoad ("/presets/a.fxb");
    globalData.requestPresetLoad ("/presets/b.fxb");
    EXPECT_TRUE (globalData.presetLoadRequested);
    EXPECT_EQ (globalData.presetLoadPath, "/presets/b.fxb");
}

TEST (SharedState, EverySavingSetterRewritesTheSettingsFile)
{
    const TemporaryHome home;
    Settings settings;
    GlobalData globalData (&settings);

    // ignoreMix is not among the saved fields; the file holds only size, knob resolution, FPS,
    // zero preset and mono mode.
    globalData.ignoreMix = true;
    globalData.setSize (0.5f);
    EXPECT_EQ (home.guiSettingsFile().loadFileAsString(),
               "Size = 0.5;\nKnob Resolution = 0;\nFPS = 30;\nZeroPreset = 1;\nMonoMode = 0;\n");

    globalData.setZeroPreset (false);
    EXPECT_EQ (home.guiSettingsFile().loadFileAsString(),
               "Size = 0.5;\nKnob Resolution = 0;\nFPS = 30;\nZeroPreset = 0;\nMonoMode = 0;\n");

    // -2.7 is written as -2, cut toward zero.
    globalData.setKnobResolution (-2.7f);
    EXPECT_EQ (home.guiSettingsFile().loadFileAsString(),
               "Size = 0.5;\nKnob Resolution = -2;\nFPS = 30;\nZeroPreset = 0;\nMonoMode = 0;\n");

    // Saving also when nothing changed recreates a deleted file.
    home.guiSettingsFile().deleteFile();
    // The size is unchanged, yet the setter saves anyway.
    globalData.setSize (0.5f);
    EXPECT_TRUE (home.guiSettingsFile().existsAsFile());
}
} // namespace
