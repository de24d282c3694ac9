/*
 * Tests for the browser's name cells, driven through a PresetBrowserHarness. Each test lays out
 * presets and folders under the harness root and opens the bar. It then renames through the cell's
 * editor, runs a row-menu callback, clicks, or changes guiSize. Finally it checks both the disk
 * and the model's request flags. A cell's action only records requests such as a rescan or a
 * folder select, so harness.tick() runs before any column's listing is checked again.
 */
#include <gtest/gtest.h>

#include "CaseName.h"

#include "PresetBrowserHarness.h"

namespace
{
/** Opens the cell's text editor, types the text and commits it as Return would. */
void editName (NameCell& cell, const juce::String& text)
{
    cell.showEditor();
    ASSERT_NE (cell.getCurrentTextEditor(), nullptr);
    cell.getCurrentTextEditor()->setText (text);
    // Passing false keeps the typed text, so the label commits it as a rename, as Return would.
    cell.hideEditor (false);
}

// One rename case: row is the existing entry in Bank, isFolder makes it a folder holding
// inside.fxb, typed is the new text, and namesAfter is Bank's full expected listing.
struct RenameCase
{
    const char* name;
    const char* row;
    bool isFolder;
    const char* typed;
    std::vector<const char*> namesAfter;

    // GoogleTest calls this to name the case in failure output instead of dumping its bytes.
    friend void PrintTo (const RenameCase& c, std::ostream* os) { *os << c.name; }
};

class RenameRow : public testing::TestWithParam<RenameCase>
{
};

TEST_P (RenameRow, RenamesOnDiskAndListsTheFolderAgain)
{
    PresetBrowserHarness harness;
    const auto bank = harness.root().getChildFile ("Bank");
    bank.createDirectory();
    if (GetParam().isFolder)
        writeFile (bank.getChildFile (GetParam().row).getChildFile ("inside.fxb"), "inside");
    else
        writeFile (bank.getChildFile (GetParam().row), "preset");
    // A neighbour that the collision cases aim at; its content must survive every case.
    writeFile (bank.getChildFile ("Other.fxb"), "other");
    harness.open();
    harness.listInColumn (bank, 1);
    // The row is found by name, so the test does not depend on the column's sort order.
    const int row = harness.column (1).getNames().indexOf (GetParam().row);
    ASSERT_GE (row, 0);

    editName (harness.cell (1, row), juce::String::fromUTF8 (GetParam().typed));

    // After a rename the model asks to select Bank itself as a folder, in column 0, so that its
    // listing is made again.
    EXPECT_TRUE (harness.model().selectRequested && harness.model().selectIsFolder);
    EXPECT_EQ (harness.model().selectedPath, bank.getFullPathName().toStdString());
    EXPECT_EQ (harness.model().openColumn, 0);

    juce::StringArray expected;
    for (const auto* name : GetParam().namesAfter)
        expected.add (juce::String::fromUTF8 (name));
    expected.sort (false);
    // Compared with the disk itself, before any tick, so the rename has already happened when
    // editing ends.
    EXPECT_EQ (sortedNamesIn (bank), expected);
    EXPECT_EQ (bank.getChildFile ("Other.fxb").loadFileAsString(), "other");
    // Nothing may leave Bank, which is what the "../Hall" case would try.
    EXPECT_EQ (sortedNamesIn (harness.root()), juce::StringArray ("Bank"));

    // Only now does the bar carry out the select, so column 1 shows the new names.
    harness.tick();
    auto listed = harness.column (1).getNames();
    listed.sort (false);
    EXPECT_EQ (listed, expected);
}

// Traced rules: ".fxb" is added unless the lower-case text ".fxb" already appears, so "Room"
// becomes "Room.fxb" and "a.fxb.old" stays. "Room.FXB" becomes "Room.FXB.fxb", and "." becomes
// "..fxb". Folders never get the extension. Text naming an existing entry, holding "/", or "." or
// ".." for a folder leaves Bank as it was.
INSTANTIATE_TEST_SUITE_P (
    Names, RenameRow,
    testing::Values (
        RenameCase { "AddsTheExtension", "Hall.fxb", false, "Room", { "Room.fxb", "Other.fxb" } },
        RenameCase { "KeepsTheExtension", "Hall.fxb", false, "Room.fxb", { "Room.fxb", "Other.fxb" } },
        RenameCase { "CapitalExtension", "Hall.fxb", false, "Room.FXB", { "Room.FXB.fxb", "Other.fxb" } },
        RenameCase { "ExtensionInside", "Hall.fxb", false, "a.fxb.old", { "a.fxb.old", "Other.fxb" } },
        RenameCase { "OutsideAscii", "Hall.fxb", false, "Saal \xc3\xa4", { "Saal \xc3\xa4.fxb", "Other.fxb" } },
        RenameCase { "FolderGetsNoExtension", "Strings", true, "Pads", { "Pads", "Other.fxb" } },
        RenameCase { "OntoAnExistingPreset", "Hall.fxb", false, "Other", { "Hall.fxb", "Other.fxb" } },
        RenameCase { "FolderOntoAnExistingPreset", "Strings", true, "Other.fxb", { "Strings", "Other.fxb" } },
        RenameCase { "OutOfTheFolder", "Hall.fxb", false, "../Hall", { "Hall.fxb", "Other.fxb" } },
        RenameCase { "IntoASubFolder", "Hall.fxb", false, "Strings/Hall", { "Hall.fxb", "Other.fxb" } },
        RenameCase { "FileToDot", "Hall.fxb", false, ".", { "..fxb", "Other.fxb" } },
        RenameCase { "FileToTwoDots", "Hall.fxb", false, "..", { "...fxb", "Other.fxb" } },
        RenameCase { "FolderToParent", "Strings", true, "..", { "Strings", "Other.fxb" } },
        RenameCase { "FolderToItself", "Strings", true, ".", { "Strings", "Other.fxb" } }),
    CaseName());

TEST (NameCell, RenamingOntoAnExistingFolderLeavesBoth)
{
    PresetBrowserHarness harness;
    harness.root().getChildFile ("Empty").createDirectory();
    harness.root().getChildFile ("Full/inside.fxb").create();
    harness.open();

    // Row 1 is Full, after Empty; renaming it onto Empty must neither merge nor replace the
    // folder.
    editName (harness.cell (0, 1), "Empty");

    EXPECT_TRUE (harness.root().getChildFile ("Full/inside.fxb").existsAsFile());
    EXPECT_EQ (sortedNamesIn (harness.root().getChildFile ("Empty")).size(), 0);
}

// The extension rule looks only at the typed name, not at a parent folder whose name ends in
// ".fxb".
TEST (NameCell, APresetRenamedInAFolderNamedLikeAPresetGetsTheExtension)
{
    PresetBrowserHarness harness;
    const auto bank = harness.root().getChildFile ("Live.fxb");
    writeFile (bank.getChildFile ("Hall.fxb"), "preset");
    harness.open();
    harness.listInColumn (bank, 1);

    editName (harness.cell (1, 0), "Room");

    EXPECT_EQ (sortedNamesIn (bank).joinIntoString ("|"), "Room.fxb");
}

TEST (NameCell, UnchangedTextRenamesNothing)
{
    PresetBrowserHarness harness;
    writeFile (harness.root().getChildFile ("Hall.fxb"), "x");
    harness.open();

    editName (harness.cell (0, 0), "Hall.fxb");

    // Committing the same text makes no rename, so no select is requested.
    EXPECT_FALSE (harness.model().selectRequested);
    EXPECT_TRUE (harness.root().getChildFile ("Hall.fxb").existsAsFile());
}

/** Chooses an item of a row's menu as its callback would, and lets the cell run it. */
void chooseFileItem (NameCell& cell, int item)
{
    // Builds the menu's callback for this cell and calls it with the item, as the popup menu would
    // on a choice.
    NameCell::mouseDown_isFile_Callback { &cell }(item);
    // The chosen action only runs on the cell's timer, so it is called here by hand.
    cell.timerCallback();
}

TEST (NameCell, DeleteRemovesThePresetAndListsTheColumnAgain)
{
    PresetBrowserHarness harness;
    writeFile (harness.root().getChildFile ("Hall.fxb"), "x");
    writeFile (harness.root().getChildFile ("Room.fxb"), "y");
    harness.open();

    chooseFileItem (harness.cell (0, 0), NameCell::deleteFileItem);
    EXPECT_FALSE (harness.root().getChildFile ("Hall.fxb").exists());
    // The file goes at once, but the column is listed again only when a tick takes the rescan.
    EXPECT_TRUE (harness.model().rescanRequested);

    harness.tick();
    EXPECT_EQ (harness.column (0).getNames(), juce::StringArray ("Room.fxb"));
}

TEST (NameCell, CopyFillsTheClipboardWhichStaysAfterTheFileIsDeleted)
{
    PresetBrowserHarness harness;
    const auto hall = harness.root().getChildFile ("Hall.fxb");
    writeFile (hall, "x");
    harness.open();

    chooseFileItem (harness.cell (0, 0), NameCell::copyFileItem);
    EXPECT_TRUE (hall.existsAsFile());
    EXPECT_TRUE (harness.model().clipboardFull);
    EXPECT_EQ (harness.model().clipboardPath, hall.getFullPathName().toStdString());

    chooseFileItem (harness.cell (0, 0), NameCell::deleteFileItem);
    EXPECT_TRUE (harness.model().clipboardFull);
    // While the clipboard is full, a folder row's menu offers paste, even though the copied file
    // is gone.
    EXPECT_TRUE (NameCell::makeFolderRowMenu (harness.model().clipboardFull).containsAnyActiveItems());
}

TEST (NameCell, PasteIntoAFolderRowOpensItInTheNextColumn)
{
    PresetBrowserHarness harness;
    const auto bank = harness.root().getChildFile ("Bank");
    bank.createDirectory();
    writeFile (harness.root().getChildFile ("Hall.fxb"), "hall");
    harness.open();
    harness.model().setClipboard (harness.root().getChildFile ("Hall.fxb").getFullPathName().toStdString());

    auto& folderCell = harness.cell (0, 0);
    // Paste goes into the model's current folder, which a click on the folder row would otherwise
    // set.
    harness.model().setCurrentFolder (bank.getFullPathName().toStdString());
    NameCell::mouseDown_isFolder_Callback { &folderCell }(NameCell::pasteIntoFolderItem);
    folderCell.timerCallback();
    // This tick opens Bank in column 1, showing the pasted file.
    harness.tick();

    EXPECT_EQ (bank.getChildFile ("Hall.fxb").loadFileAsString(), "hall");
    EXPECT_EQ (harness.column (1).getNames(), juce::StringArray ("Hall.fxb"));
}

TEST (NameCell, ALeftClickLoadsAPresetOrOpensAFolder)
{
    PresetBrowserHarness harness;
    const auto bank = harness.root().getChildFile ("Bank");
    bank.createDirectory();
    writeFile (harness.root().getChildFile ("Hall.fxb"), "x");
    harness.open();
    auto& model = harness.model();

    auto& fileCell = harness.cell (0, 1);
    fileCell.mouseDown (clickOn (fileCell, juce::ModifierKeys::leftButtonModifier));
    EXPECT_EQ (harness.column (0).getTable().getSelectedRow(), 1);
    EXPECT_FALSE (model.selectIsFolder);
    EXPECT_EQ (model.selectedPath, harness.root().getChildFile ("Hall.fxb").getFullPathName().toStdString());
    EXPECT_EQ (model.getCurrentFolder(), harness.root().getFullPathName().toStdString());
    // A click on a preset makes its folder current and selects its row.
    EXPECT_EQ (model.lastClickColumn, 0);

    // Clicked again while selected, it loads again.
    harness.tick();
    // Cleared so that only the second click can set it again.
    harness.globalData.presetLoadRequested = false;
    fileCell.mouseDown (clickOn (fileCell, juce::ModifierKeys::leftButtonModifier));
    harness.tick();
    EXPECT_TRUE (harness.globalData.presetLoadRequested);

    auto& folderCell = harness.cell (0, 0);
    folderCell.mouseDown (clickOn (folderCell, juce::ModifierKeys::leftButtonModifier));
    EXPECT_TRUE (model.selectIsFolder);
    EXPECT_EQ (model.selectedPath, bank.getFullPathName().toStdString());
    EXPECT_EQ (model.getCurrentFolder(), bank.getFullPathName().toStdString());
    // A folder click makes that folder current, and lastClickColumn becomes 1.
    EXPECT_EQ (model.lastClickColumn, 1);
}

struct FontCase
{
    const char* name;
    // guiSize, from 0 to 1.
    float size;
    // Expected font height; the values are 8.45 × (1 + size), so 0.5 gives 12.675.
    float height;

    friend void PrintTo (const FontCase& c, std::ostream* os) { *os << c.name; }
};

class NameCellFont : public testing::TestWithParam<FontCase>
{
};

TEST_P (NameCellFont, FollowsTheWindowSizeAtEveryTick)
{
    PresetBrowserHarness harness;
    writeFile (harness.root().getChildFile ("Hall.fxb"), "x");
    harness.open();
    auto& cell = harness.cell (0, 0);

    harness.globalData.guiSize = GetParam().size;
    // The font is read from guiSize only on the timer, so the tick is called after the size
    // changes.
    cell.timerCallback();

    EXPECT_FLOAT_EQ (cell.getFont().getHeight(), GetParam().height);
}

INSTANTIATE_TEST_SUITE_P (Sizes, NameCellFont,
                          testing::Values (FontCase { "XS", 0.0f, 8.45f }, FontCase { "M", 0.5f, 12.675f },
                                           FontCase { "XL", 1.0f, 16.9f }),
                          CaseName());
} // namespace
