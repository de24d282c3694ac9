/*
 * Checks how SettingsFile loads and rewrites the per-user GUI settings text, and how GlobalData's
 * saving setters reach it, all inside a TemporaryHome. Each test builds a fresh Settings and
 * GlobalData, may plant raw text or an obstacle at the settings path, then calls load() or a
 * setter. It then inspects the GlobalData fields and the file's text. A parameterised suite feeds
 * malformed texts through the loader. Other tests cover the result codes for folder levels that
 * cannot be made, whole-file replacement, symbolic links, permissions and writeFile naming.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <optional>
#include <sys/stat.h>

#include "processor/GlobalData.h"
#include "processor/Settings.h"
#include "processor/SettingsFile.h"
#include "TemporaryHome.h"

namespace
{
// globalData holds a pointer to settings, so settings is declared before it and therefore outlives
// it.
class GuiSettingsFile : public testing::Test
{
protected:
    TemporaryHome home;
    Settings settings;
    GlobalData globalData { &settings };

    // Each call builds a new SettingsFile over the fixture's data, so no loader state carries over
    // between loads. The result is 1 when loading went ahead, including when nothing was usable,
    // and negative otherwise, e.g. -5 for a missing file.
    int load() { return SettingsFile (&globalData, &settings).loadGuiSettings(); }

    // The folder is created first because the ofstream does not make directories. Binary mode
    // keeps the text byte for byte, including the control and high bytes of the garbage case.
    void writeRaw (const std::string& text)
    {
        home.settingsFolder().createDirectory();
        std::ofstream (home.guiSettingsFile().getFullPathName().toStdString(), std::ios::binary) << text;
    }

    // Shows what is on disk now, so after a setter it is what that save wrote. A missing file
    // reads as an empty string.
    std::string fileText() const { return home.guiSettingsFile().loadFileAsString().toStdString(); }
};

TEST_F (GuiSettingsFile, MissingFileCreatesTheFoldersAndAppliesNothing)
{
    // -5 is returned even though the folders were just created. GlobalData keeps its initial size
    // 0.1 and zeroPreset true.
    EXPECT_EQ (load(), -5);
    EXPECT_TRUE (home.settingsFolder().isDirectory());
    EXPECT_FALSE (home.guiSettingsFile().exists());
    EXPECT_FLOAT_EQ (globalData.guiSize, 0.1f);
    EXPECT_TRUE (globalData.zeroPreset);
}

TEST_F (GuiSettingsFile, EmptyFileAppliesAndWritesNothing)
{
    writeRaw ("");
    // An empty file counts as read and gives 1, yet applies no values and, unlike a load that
    // applies values, writes no five-line file back.
    EXPECT_EQ (load(), 1);
    EXPECT_FLOAT_EQ (globalData.guiSize, 0.1f);
    EXPECT_EQ (fileText(), "");
}

TEST_F (GuiSettingsFile, FolderInPlaceOfTheFileIsLeftAlone)
{
    // A folder standing at the file's own path reads as empty text, so load gives 1 and applies
    // nothing. The later save must leave that folder in place.
    home.guiSettingsFile().createDirectory();

    EXPECT_EQ (load(), 1);
    EXPECT_FLOAT_EQ (globalData.guiSize, 0.1f);

    globalData.setSize (0.5f);
    EXPECT_TRUE (home.guiSettingsFile().isDirectory());
}

TEST_F (GuiSettingsFile, FirstSaveOfSmallestSizeWritesTheFiveLines)
{
    globalData.setSize (0.0f);
    // Size 0 is written as "0", and the initial knob resolution 0.001 is written as the integer 0.
    // FPS 30, ZeroPreset 1 and MonoMode 0 are the initial values.
    EXPECT_EQ (fileText(), "Size = 0;\nKnob Resolution = 0;\nFPS = 30;\nZeroPreset = 1;\nMonoMode = 0;\n");
}

TEST_F (GuiSettingsFile, SavedValuesReadBack)
{
    for (const float size : { 0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 0.1f })
    {
        globalData.setKnobResolution (2.7f);
        globalData.setZeroPreset (false);
        // Each round saves through setSize and reads back with its own Settings and GlobalData, so
        // the file is the only thing shared with the writer.
        globalData.setSize (size);

        Settings otherSettings;
        GlobalData reader (&otherSettings);
        EXPECT_EQ (SettingsFile (&reader, &otherSettings).loadGuiSettings(), 1);
        // Compared exactly, since each of these sizes survives the text round trip unchanged.
        EXPECT_EQ (reader.guiSize, size);
        // 2.7 reads back as 2 because the knob resolution is stored as an integer, cut toward
        // zero.
        EXPECT_EQ (reader.knobResolution, 2.0f);
        EXPECT_FALSE (reader.zeroPreset);
        EXPECT_EQ (reader.framesPerSecond, 30);
    }
}

TEST_F (GuiSettingsFile, FpsIsLoadedWithoutBeingSavedUntilTheNextSave)
{
    writeRaw ("Size = 0.75;\nKnob Resolution = 3;\nFPS = 60;\nZeroPreset = 0;\nMonoMode = 1;\n");

    EXPECT_EQ (load(), 1);
    EXPECT_FLOAT_EQ (globalData.guiSize, 0.75f);
    EXPECT_FLOAT_EQ (globalData.knobResolution, 3.0f);
    EXPECT_FALSE (globalData.zeroPreset);
    // FPS 60 is applied from the file, but MonoMode 1 is not.
    EXPECT_EQ (globalData.framesPerSecond, 60);
    EXPECT_FALSE (globalData.monoMode);
    // The load already rewrote the file from the current values, yet with FPS still 30, so the
    // loaded 60 has not reached it.
    EXPECT_EQ (fileText(), "Size = 0.75;\nKnob Resolution = 3;\nFPS = 30;\nZeroPreset = 0;\nMonoMode = 0;\n");

    // The next saving setter writes the in-memory framesPerSecond of 60, while MonoMode stays 0.
    globalData.setSize (0.75f);
    EXPECT_EQ (fileText(), "Size = 0.75;\nKnob Resolution = 3;\nFPS = 60;\nZeroPreset = 0;\nMonoMode = 0;\n");
}

// Pairs a file text with the values expected after loading it. For example, in "first line keyed
// FPS" the 60 sits on the first line and so becomes guiSize; with no later lines, knob resolution
// ends at 0 and FPS at 30.
struct LoadCase
{
    const char* name;
    const char* text;
    float guiSize;
    // In the huge-integers case, 2147483648.0f is the float that INT_MAX converts to.
    float knobResolution;
    bool zeroPreset;
    // INT_MIN in the huge-integers case shows that an out-of-range negative FPS ends at the int
    // minimum.
    int framesPerSecond;
};

// Lets gtest name a failing case by its name rather than dumping its bytes.
void PrintTo (const LoadCase& c, std::ostream* out) { *out << c.name; }

// Values are taken by position, not by key; where a value is unusable the result is still defined.
const LoadCase loadCases[] = {
    { "first line keyed FPS", "FPS = 60;\n", 60.0f, 0.0f, true, 30 },
    { "only the size line", "Size = 0.5;\n", 0.5f, 0.0f, true, 30 },
    { "empty zero-preset value", "Size = 0;\nKnob Resolution = 0;\nFPS = 45;\nZeroPreset = ;\n", 0.0f, 0.0f, true, 45 },
    { "missing fourth line", "Size = 0;\nKnob Resolution = 0;\nFPS = 45;\n", 0.0f, 0.0f, true, 45 },
    { "zero preset 00", "Size = 0;\nKnob Resolution = 0;\nFPS = 30;\nZeroPreset = 00;\n", 0.0f, 0.0f, true, 30 },
    { "zero preset 0", "Size = 0;\nKnob Resolution = 0;\nFPS = 30;\nZeroPreset = 0;\n", 0.0f, 0.0f, false, 30 },
    { "empty fps value", "Size = 1;\nKnob Resolution = 4;\nFPS = ;\nZeroPreset = 1;\n", 1.0f, 4.0f, true, 30 },
    { "two lines only", "Size = 1;\nKnob Resolution = 4;\n", 1.0f, 4.0f, true, 30 },
    { "no blank after equals", "Size =0.5;\n", 0.5f, 0.0f, true, 30 },
    { "no blanks at all", "Size=0.5;\n", 0.5f, 0.0f, true, 30 },
    { "no blank, value 10", "Size =10;\n", 0.0f, 0.0f, true, 30 },
    { "empty size value", "Size = ;\nKnob Resolution = 2;\n", 0.1f, 2.0f, true, 30 },
    { "size not a number", "Size = big;\nKnob Resolution = 2;\n", 0.1f, 2.0f, true, 30 },
    { "size beyond float range", "Size = 1e39;\n", 0.1f, 0.0f, true, 30 },
    { "size nan", "Size = nan;\n", 0.1f, 0.0f, true, 30 },
    { "size infinite", "Size = -inf;\n", 0.1f, 0.0f, true, 30 },
    { "equals right before semicolon", "Size =;\nKnob Resolution = 2;\n", 0.1f, 2.0f, true, 30 },
    { "line without equals", "Size 0.5;\nKnob Resolution = 2;\n", 0.1f, 2.0f, true, 30 },
    { "equals only after the semicolon", "Size;\nKnob Resolution = 2;\n", 0.1f, 2.0f, true, 30 },
    { "no semicolons", "Size = 0.5\nKnob Resolution = 2\n", 0.1f, 0.0f, true, 30 },
    { "huge integers", "Size = 1;\nKnob Resolution = 99999999999;\nFPS = -99999999999;\n", 1.0f, 2147483648.0f, true,
      INT_MIN },
    { "binary garbage", "\x01\xff=\x7f;;;=", 0.1f, 0.0f, true, 30 },
};

// Reuses the fixture so each case gets its own temporary home.
class GuiSettingsLoadCases : public GuiSettingsFile, public testing::WithParamInterface<LoadCase>
{
};

TEST_P (GuiSettingsLoadCases, AppliesValuesByPosition)
{
    const auto& c = GetParam();
    writeRaw (c.text);

    // Every case, even binary garbage, gives 1: unusable text is applied as far as it goes and
    // never reported as an error.
    EXPECT_EQ (load(), 1);
    EXPECT_EQ (globalData.guiSize, c.guiSize);
    EXPECT_EQ (globalData.knobResolution, c.knobResolution);
    EXPECT_EQ (globalData.zeroPreset, c.zeroPreset);
    EXPECT_EQ (globalData.framesPerSecond, c.framesPerSecond);
    // MonoMode is not taken from the file in any of these cases.
    EXPECT_FALSE (globalData.monoMode);

    // Every load that applies values leaves a complete five-line file behind.
    const auto text = fileText();
    // Exactly five newline-terminated lines are left behind.
    EXPECT_EQ (std::count (text.begin(), text.end(), '\n'), 5);
    // The last line is "MonoMode = 0;\n", which is 14 characters, so it must start 14 characters
    // before the end.
    EXPECT_EQ (text.rfind ("MonoMode = 0;\n"), text.size() - 14);
}

INSTANTIATE_TEST_SUITE_P (Cases, GuiSettingsLoadCases, testing::ValuesIn (loadCases),
                          [] (const auto& info)
                          {
                              // gtest case names may hold only letters, digits and underscores.
                              // Punctuation such as the comma in "no blank, value 10" is dropped,
                              // and blanks become underscores.
                              auto name = juce::String (info.param.name)
                                              .retainCharacters (
                                                  "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ");
                              return name.replaceCharacter (' ', '_').toStdString();
                          });

TEST_F (GuiSettingsFile, HugeKnobResolutionIsWrittenAsTheNearestInt)
{
    // 1e20 lies beyond int range, and the saved line holds INT_MAX, 2147483647.
    globalData.setKnobResolution (1.0e20f);
    EXPECT_NE (fileText().find ("Knob Resolution = 2147483647;"), std::string::npos);
}

TEST_F (GuiSettingsFile, NoLocalAppDataFolderIsNotAFailure)
{
    // With HOME unset there is no per-user folder to use, yet both load and writeFile still return
    // 1 and create nothing under the config folder.
    home.setVariable ("HOME", std::nullopt);
    std::stringstream text ("anything");

    EXPECT_EQ (load(), 1);
    EXPECT_EQ (SettingsFile (&globalData, &settings).writeFile ("GuiSettings", text), 1);
    EXPECT_FALSE (home.configFolder().getChildFile ("Ambrivox").exists());
}

// A plain file placed at one folder level, with the codes expected from load and writeFile.
// Blocking .config gives -3 and -4, each deeper level moves one step, and the innermost level
// gives -5 for both.
struct BlockedFolderCase
{
    const char* blockedLevel; // relative to HOME; a plain file stands where this folder should be
    int loadResult;
    int writeResult;
};

TEST_F (GuiSettingsFile, FolderLevelsThatCannotBeCreatedGiveTheirCodes)
{
    const BlockedFolderCase cases[] = {
        { ".config", -3, -4 },
        { ".config/Ambrivox", -4, -5 },
        { ".config/Ambrivox/0", -5, -5 },
    };

    for (const auto& c : cases)
    {
        // Starts each case without the config tree, so only this case's blocker stands in the way.
        home.configFolder().deleteRecursively();
        const auto blocker = home.folder().getChildFile (c.blockedLevel);
        blocker.getParentDirectory().createDirectory();
        blocker.replaceWithText ("in the way");

        std::stringstream text ("Size = 0;\n");
        EXPECT_EQ (load(), c.loadResult) << c.blockedLevel;
        EXPECT_EQ (SettingsFile (&globalData, &settings).writeFile ("GuiSettings", text), c.writeResult)
            << c.blockedLevel;
        // Whichever level failed, the blocker stays a file and no value is applied.
        EXPECT_TRUE (blocker.existsAsFile());
        EXPECT_FLOAT_EQ (globalData.guiSize, 0.1f);
    }
}

TEST_F (GuiSettingsFile, ReplacingTheFileNeverExposesAPartialFile)
{
    globalData.setSize (0.25f);
    const auto before = fileText();

    // A reader that opened the file before the save keeps reading the whole old version.
    std::ifstream reader (home.guiSettingsFile().getFullPathName().toStdString());
    // The reader opened the old file before this save and still sees its full old text. That holds
    // only if the save puts a new file in place of the one that is open, rather than rewriting it.
    globalData.setSize (1.0f);
    const std::string seenByReader ((std::istreambuf_iterator<char> (reader)), std::istreambuf_iterator<char>());

    EXPECT_EQ (seenByReader, before);
    EXPECT_EQ (fileText(), "Size = 1;\nKnob Resolution = 0;\nFPS = 30;\nZeroPreset = 1;\nMonoMode = 0;\n");

    // No temporary file is left beside it.
    EXPECT_EQ (home.settingsFolder().getNumberOfChildFiles (
                   juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*"),
               1);
    // Counted with and without hidden entries, so a leftover hidden temporary file would also be
    // caught.
    EXPECT_EQ (home.settingsFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);
}

// A user who keeps the settings elsewhere (a dotfiles repository, say) links the file there;
// every save must reach that file and leave the link in place.
TEST_F (GuiSettingsFile, SavesThroughALinkToTheFile)
{
    const auto kept = home.folder().getChildFile ("dotfiles").getChildFile ("GuiSettings.txt");
    kept.getParentDirectory().createDirectory();
    kept.replaceWithText ("Size = 0;\n");
    home.settingsFolder().createDirectory();
    // The settings path becomes a symbolic link pointing at the kept file.
    ASSERT_TRUE (kept.createSymbolicLink (home.guiSettingsFile(), false));

    globalData.setSize (0.75f);
    // Two saves in a row show that the link survives the first save as well.
    globalData.setSize (1.0f);

    EXPECT_TRUE (home.guiSettingsFile().isSymbolicLink());
    EXPECT_EQ (kept.loadFileAsString(), "Size = 1;\nKnob Resolution = 0;\nFPS = 30;\nZeroPreset = 1;\nMonoMode = 0;\n");
}

TEST_F (GuiSettingsFile, SavingKeepsTheFilesPermissions)
{
    writeRaw ("Size = 0;\n");
    const auto path = home.guiSettingsFile().getFullPathName().toStdString();
    // Sets a distinct mode that the save must carry over to the file it puts in place.
    ASSERT_EQ (chmod (path.c_str(), 0640), 0);

    globalData.setSize (0.5f);

    struct stat status = {};
    ASSERT_EQ (stat (path.c_str(), &status), 0);
    // Masked to the permission bits, leaving out the file-type bits of st_mode.
    EXPECT_EQ (status.st_mode & 07777, 0640u);
    EXPECT_EQ (fileText().substr (0, 12), "Size = 0.5;\n");
}

TEST_F (GuiSettingsFile, WriteFileNamesTheFileAfterItsArgument)
{
    std::stringstream text ("line one\nline two\n");
    // writeFile appends ".txt" to its name argument, writes the stream's text unchanged into the
    // settings folder, and returns 1 on success.
    EXPECT_EQ (SettingsFile (&globalData, &settings).writeFile ("Other", text), 1);
    EXPECT_EQ (home.settingsFolder().getChildFile ("Other.txt").loadFileAsString(), "line one\nline two\n");
}
} // namespace
