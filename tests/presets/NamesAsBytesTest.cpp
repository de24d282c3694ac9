#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "CaseName.h"

#include "processor/PresetFixture.h"
#include "PresetBrowserHarness.h"
#include "RecordingOpener.h"

// File names are bytes, and names copied from other machines are often not UTF-8. Every
// browser action must reach the file whose bytes were listed, never the file that a lossy
// decoding of those bytes names: each case has a decoy at that decoded place.

namespace
{
namespace fs = std::filesystem;

struct NameCase
{
    const char* name;
    std::string bytes;
    /** Where decoding the bytes as UTF-8 the lenient way leads, relative to the listed folder. */
    std::string decoy;
    /** What the row shows, as UTF-8. */
    std::string shown;

    friend void PrintTo (const NameCase& c, std::ostream* os) { *os << c.name; }
};

const std::string longStem (250, 'a');

const NameCase nameCases[] = {
    { "LoneByteAfterASiblingsName", "Hall.fxb\x80", "Hall.fxb", "Hall.fxb\xe2\x82\xac" },
    { "Windows1252Accent", "Caf\xe9.fxb", "Caf\t.fxb", "Caf\xc3\xa9.fxb" },
    { "Windows1252Euro", "Hall \x80.fxb", "Hall ", "Hall \xe2\x82\xac.fxb" },
    { "LoneBytesSpellingTheWayOut", "\xae\xae\xaf\xae\xae\xafvictim.txt", "../../victim.txt",
      "\xc2\xae\xc2\xae\xc2\xaf\xc2\xae\xc2\xae\xc2\xafvictim.txt" },
    { "OverlongSlash", "Bank\xc0\xafHall.fxb", "Bank/Hall.fxb", "Bank\xc3\x80\xc2\xafHall.fxb" },
    { "OverlongDots", "\xc0\xae\xc0\xae", "..", "\xc3\x80\xc2\xae\xc3\x80\xc2\xae" },
    { "OverlongNul", "Hall.fxb\xc0\x80", "Hall.fxb", "Hall.fxb\xc3\x80\xe2\x82\xac" },
    { "LongestName", longStem + "\xe9.fxb", longStem + "\t.fxb", longStem + "\xc3\xa9.fxb" },
};

const std::string targetPreset = stateXml ({ { "mix", "0.25" } });
const std::string decoyPreset = stateXml ({ { "mix", "0.75" } });
constexpr const char* folderMarker = "marker.fxb";

/** Every path below the folder with its content; folders hold "<folder>". */
using Tree = std::map<std::string, std::string>;

Tree treeBelow (const std::string& top)
{
    Tree tree;
    for (const auto& entry : fs::recursive_directory_iterator (top))
        tree[entry.path().native()] = entry.is_directory() ? "<folder>" : readBytes (entry.path().native());
    return tree;
}

/** The preset root, listed in column 0, holding the case's entry and its decoy. Everything
    below the application-data folder is recorded before the action, so that the test can
    tell what the action changed, inside the preset root or outside it. */
class NamedInBytes : public testing::TestWithParam<NameCase>
{
protected:
    void SetUp() override
    {
        fs::create_directories (root);
        fs::create_directories (root + "/Dest");
    }

    void openWithEntry (bool asFolder)
    {
        // A folder entry holds one preset, so that it exists and its listing can be told apart.
        const auto fileOf = [asFolder] (const std::string& entry)
        { return asFolder ? entry + "/" + folderMarker : entry; };

        const auto decoy = root + "/" + GetParam().decoy;
        if (!fs::exists (decoy))
            writeBytes (fileOf (decoy), decoyPreset);
        writeBytes (fileOf (target), targetPreset);

        harness.open();
        before = treeBelow (dataFolder);
    }

    /** The row of the entry in the model's record of the listing, where the column shows it. */
    int rowOfTarget()
    {
        const auto& model = harness.model();
        for (int i = 0; i < model.entryCount; ++i)
            if (model.entries[static_cast<size_t> (i)].path == target)
                return model.entries[static_cast<size_t> (i)].row;
        return -1;
    }

    NameCell& targetCell()
    {
        const int row = rowOfTarget();
        if (row < 0)
            throw std::runtime_error ("the entry is not listed");
        return harness.cell (0, row);
    }

    /** The tree as it was before, with the changes the action should have made. */
    Tree expectedTree (const std::map<std::string, std::optional<std::string>>& changes) const
    {
        auto tree = before;
        for (const auto& [path, content] : changes)
            if (content)
                tree[path] = *content;
            else
                tree.erase (path);
        return tree;
    }

    /** A left click on the entry's row, as the user gives it. */
    NameCell& clickTarget()
    {
        auto& cell = targetCell();
        cell.mouseDown (clickOn (cell, juce::ModifierKeys::leftButtonModifier));
        return cell;
    }

    /** The processor's state was written to exactly that path, and nothing else changed. */
    void expectStateWrittenOnlyTo (const std::string& path)
    {
        auto after = treeBelow (dataFolder);
        ASSERT_EQ (after.count (path), 1u);
        EXPECT_NE (after[path], targetPreset);
        EXPECT_NE (after[path].find ("<PARAM id=\"mix\""), std::string::npos);
        after.erase (path);
        auto untouched = before;
        untouched.erase (path);
        EXPECT_EQ (after, untouched);
    }

    void chooseFileItem (int item)
    {
        auto& cell = targetCell();
        NameCell::mouseDown_isFile_Callback { &cell }(item);
        cell.timerCallback();
    }

    /** Clicks the folder's row, which makes it the current folder as a right click does, and
        chooses the item of its menu. */
    void chooseFolderItem (int item)
    {
        auto& cell = clickTarget();
        NameCell::mouseDown_isFolder_Callback { &cell }(item);
        cell.timerCallback();
    }

    void editTargetName (const juce::String& text)
    {
        auto& cell = targetCell();
        cell.showEditor();
        ASSERT_NE (cell.getCurrentTextEditor(), nullptr);
        cell.getCurrentTextEditor()->setText (text);
        cell.hideEditor (false);
    }

    /** Carries out the load or save that the bar requested, as the processor's timer does. */
    void runProcessorRequests()
    {
        if (processor == nullptr)
            processor = std::make_unique<PluginProcessor>();

        auto& shared = processor->getGlobalData();
        if (harness.globalData.presetLoadRequested)
            shared.requestPresetLoad (harness.globalData.presetLoadPath);
        if (harness.globalData.presetSaveRequested)
            shared.requestPresetSave (harness.globalData.presetSavePath);
        processor->timerCallback();
    }

    float mix() { return processor->parameters.getRawParameterValue ("mix")->load(); }

    PresetBrowserHarness harness;
    const std::string dataFolder = pathOf (harness.home.folder().getChildFile (".local/share"));
    const std::string root = pathOf (harness.root());
    const std::string target = root + "/" + GetParam().bytes;
    Tree before;
    std::unique_ptr<PluginProcessor> processor;
};

class FileNamedInBytes : public NamedInBytes
{
};

class FolderNamedInBytes : public NamedInBytes
{
};

TEST_P (FileNamedInBytes, IsListedByItsBytesAndShownReadably)
{
    openWithEntry (false);

    const auto& model = harness.model();
    int listed = 0;
    for (int i = 0; i < model.entryCount; ++i)
    {
        const auto& entry = model.entries[static_cast<size_t> (i)];
        if (entry.name == GetParam().bytes && entry.path == target)
            ++listed;
    }
    EXPECT_EQ (listed, 1);

    const int row = rowOfTarget();
    ASSERT_GE (row, 0);
    EXPECT_EQ (harness.column (0).pathOfRow (row), target);
    const auto shown = harness.column (0).getNames()[row];
    EXPECT_EQ (shown, juce::String (GetParam().shown));
    EXPECT_EQ (harness.cell (0, row).getText(), shown);
    EXPECT_EQ (harness.column (0).getNames().indexOf (shown), row) << "another row shows the same name";
}

TEST_P (FileNamedInBytes, LoadsThatFile)
{
    openWithEntry (false);
    auto& cell = clickTarget();
    harness.tick();
    runProcessorRequests();

    EXPECT_EQ (mix(), 0.25f);
    EXPECT_EQ (harness.nameField().getText(), cell.getText());
    EXPECT_EQ (treeBelow (dataFolder), before);
}

TEST_P (FileNamedInBytes, RenamesThatFile)
{
    openWithEntry (false);

    editTargetName ("Renamed");

    EXPECT_EQ (treeBelow (dataFolder),
               expectedTree ({ { target, std::nullopt }, { root + "/Renamed.fxb", targetPreset } }));
}

TEST_P (FileNamedInBytes, CopiesThatFileUnderItsOwnName)
{
    openWithEntry (false);
    chooseFileItem (NameCell::copyFileItem);
    harness.listInColumn (harness.root().getChildFile ("Dest"), 1);

    auto& destination = harness.column (1);
    destination.backgroundClicked (clickOn (destination.getTable(), juce::ModifierKeys::leftButtonModifier));
    TableDemoComponent::backgroundClicked_Callback { &destination }(TableDemoComponent::pasteItem);
    destination.timerCallback();

    EXPECT_EQ (treeBelow (dataFolder), expectedTree ({ { root + "/Dest/" + GetParam().bytes, targetPreset } }));
}

TEST_P (FileNamedInBytes, DeletesThatFileOnly)
{
    openWithEntry (false);

    chooseFileItem (NameCell::deleteFileItem);

    EXPECT_EQ (treeBelow (dataFolder), expectedTree ({ { target, std::nullopt } }));
    harness.tick();
    EXPECT_LT (rowOfTarget(), 0);
}

TEST_P (FileNamedInBytes, SavingUnderTheShownNameReplacesThatFile)
{
    openWithEntry (false);
    clickTarget();
    harness.tick();
    harness.globalData.presetLoadRequested = false;

    harness.saveButton().triggerClick();
    ASSERT_TRUE (dispatchUntil ([&] { return harness.globalData.presetSaveRequested; }));
    const auto saved = harness.globalData.presetSavePath;
    EXPECT_EQ (saved, target + (GetParam().bytes.find (".fxb") == std::string::npos ? ".fxb" : ""));

    // What an "Ok" to the processor's overwrite question does.
    processor = std::make_unique<PluginProcessor>();
    PluginProcessor::SafeCustomPreset_Callback { processor.get(), saved }(1);
    expectStateWrittenOnlyTo (saved);
}

TEST_P (FolderNamedInBytes, OpensThatFolderInTheNextColumn)
{
    openWithEntry (true);
    clickTarget();
    harness.tick();

    auto& opened = harness.column (1);
    EXPECT_EQ (opened.getFolderPath(), target);
    ASSERT_EQ (opened.getNumRows(), 1);
    EXPECT_EQ (opened.pathOfRow (0), target + "/" + folderMarker);
    EXPECT_EQ (opened.getTable().getHeader().getColumnName (2), juce::String (GetParam().shown));
}

TEST_P (FolderNamedInBytes, ShowsThatFolderInTheFileManager)
{
    openWithEntry (true);
    RecordingOpener opener { harness.home.folder() };

    chooseFolderItem (NameCell::openFolderInFileSystemItem);

    opener.waitForRecord();
    EXPECT_EQ (readBytes (pathOf (opener.record)), "1\n" + target);
}

TEST_P (FolderNamedInBytes, PastesIntoThatFolder)
{
    openWithEntry (true);
    writeBytes (root + "/Dest/Copied.fxb", "copied");
    before = treeBelow (dataFolder);
    harness.model().setClipboard (root + "/Dest/Copied.fxb");

    chooseFolderItem (NameCell::pasteIntoFolderItem);

    EXPECT_EQ (treeBelow (dataFolder), expectedTree ({ { target + "/Copied.fxb", "copied" } }));
}

TEST_P (FolderNamedInBytes, RenamesThatFolder)
{
    openWithEntry (true);

    editTargetName ("Renamed");

    EXPECT_EQ (treeBelow (dataFolder), expectedTree ({ { target, std::nullopt },
                                                       { target + "/" + folderMarker, std::nullopt },
                                                       { root + "/Renamed", "<folder>" },
                                                       { root + "/Renamed/" + folderMarker, targetPreset } }));
}

TEST_P (FolderNamedInBytes, SavesIntoThatFolder)
{
    openWithEntry (true);
    clickTarget();
    harness.nameField().setText ("Saved");

    harness.saveButton().triggerClick();
    ASSERT_TRUE (dispatchUntil ([&] { return harness.globalData.presetSaveRequested; }));
    runProcessorRequests();

    expectStateWrittenOnlyTo (target + "/Saved.fxb");
}

TEST_P (FolderNamedInBytes, MakesANewFolderInsideThatFolder)
{
    openWithEntry (true);
    clickTarget();
    harness.tick();

    auto& opened = harness.column (1);
    TableDemoComponent::backgroundClicked_Callback { &opened }(TableDemoComponent::newFolderItem);
    opened.timerCallback();
    harness.tick();

    EXPECT_EQ (treeBelow (dataFolder), expectedTree ({ { target + "/untitled folder", "<folder>" } }));
    EXPECT_EQ (harness.column (1).getFolderPath(), target);
}

INSTANTIATE_TEST_SUITE_P (BytePatterns, FileNamedInBytes, testing::ValuesIn (nameCases), CaseName());
INSTANTIATE_TEST_SUITE_P (BytePatterns, FolderNamedInBytes, testing::ValuesIn (nameCases), CaseName());

} // namespace
