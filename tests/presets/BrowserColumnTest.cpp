/*
 * Drives the preset browser's columns and name cells through PresetBrowserHarness without a
 * desktop: menu contents, new-folder naming, paste, selection, row painting, the header, and
 * opening folders in the file system. A menu choice is made by calling the owner's menu callback
 * with an item id and then its timerCallback, because the column and the cell carry out a chosen
 * item on a later tick. harness.tick() then lets the bar act on whatever listing or open it was
 * asked for. Each parameterised suite names its cases through PrintTo.
 */
#include <gtest/gtest.h>

#include "CaseName.h"

#include "PresetBrowserHarness.h"
#include "RecordingOpener.h"

namespace
{
struct MenuItem
{
    juce::String text;
    int id;
    bool enabled;

    // Equality over all three fields lets EXPECT_EQ compare whole menus, and PrintTo makes a
    // failing item readable.
    bool operator== (const MenuItem& other) const
    {
        return text == other.text && id == other.id && enabled == other.enabled;
    }
    friend void PrintTo (const MenuItem& item, std::ostream* os)
    {
        *os << item.text << " " << item.id << (item.enabled ? "" : " (disabled)");
    }
};

// Walks the menu's top-level items in order, keeping each one's text, id and enabled flag.
std::vector<MenuItem> itemsOf (const juce::PopupMenu& menu)
{
    std::vector<MenuItem> items;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        items.push_back ({ it.getItem().text, it.getItem().itemID, it.getItem().isEnabled });
    return items;
}

struct MenuCase
{
    const char* name;
    // Builds the menu afresh for each case; in these cases the bool argument only switches Paste
    // between disabled and enabled.
    juce::PopupMenu (*make)();
    std::vector<MenuItem> items;

    friend void PrintTo (const MenuCase& c, std::ostream* os) { *os << c.name; }
};

class BrowserMenus : public testing::TestWithParam<MenuCase>
{
};

TEST_P (BrowserMenus, OfferTheirItemsInOrder) { EXPECT_EQ (itemsOf (GetParam().make()), GetParam().items); }

// Ids do not follow positions: the background menu has no id 3, and the folder row's Paste is its
// third item yet keeps id 4. Rename is disabled on the background menu and enabled on both row
// menus.
INSTANTIATE_TEST_SUITE_P (
    Menus, BrowserMenus,
    testing::Values (
        MenuCase { "BackgroundBeforeCopy",
                   [] { return TableDemoComponent::makeBackgroundMenu (false); },
                   { { "Rename", 1, false },
                     { "Open in file system", 2, true },
                     { "Paste", 4, false },
                     { "New folder", 5, true } } },
        MenuCase { "BackgroundAfterCopy",
                   [] { return TableDemoComponent::makeBackgroundMenu (true); },
                   { { "Rename", 1, false },
                     { "Open in file system", 2, true },
                     { "Paste", 4, true },
                     { "New folder", 5, true } } },
        MenuCase {
            "FileRow",
            [] { return NameCell::makeFileRowMenu(); },
            { { "Rename", 1, true }, { "Open in file system", 2, true }, { "Copy", 3, true }, { "Delete", 4, true } } },
        MenuCase { "FolderRowBeforeCopy",
                   [] { return NameCell::makeFolderRowMenu (false); },
                   { { "Rename", 1, true }, { "Open in file system", 2, true }, { "Paste", 4, false } } },
        MenuCase { "FolderRowAfterCopy",
                   [] { return NameCell::makeFolderRowMenu (true); },
                   { { "Rename", 1, true }, { "Open in file system", 2, true }, { "Paste", 4, true } } }),
    CaseName());

/** Chooses an item of the column's background menu as its callback would, and lets the column
    run it on its next tick. */
void chooseBackgroundItem (TableDemoComponent& column, int item)
{
    TableDemoComponent::backgroundClicked_Callback { &column }(item);
    column.timerCallback();
}

struct NewFolderCase
{
    const char* name;
    std::vector<const char*> existingFolders;
    const char* existingFile;
    const char* madeFolder;

    friend void PrintTo (const NewFolderCase& c, std::ostream* os) { *os << c.name; }
};

class NewFolder : public testing::TestWithParam<NewFolderCase>
{
};

TEST_P (NewFolder, TakesTheFirstFreeNameAndStartsRenamingIt)
{
    PresetBrowserHarness harness;
    const auto root = harness.root();
    for (const auto* folder : GetParam().existingFolders)
        root.getChildFile (folder).createDirectory();
    if (GetParam().existingFile != nullptr)
        writeFile (root.getChildFile (GetParam().existingFile), "x");
    harness.open();

    chooseBackgroundItem (harness.column (0), TableDemoComponent::newFolderItem);
    // After this tick the column's names must include the folder just made.
    harness.tick();

    auto& column = harness.column (0);
    // FileInTheWay: a plain file already named "untitled folder" makes the column give up rather
    // than move on to "untitled folder 1". The listing then holds 0 + 1 = 1 name (the file),
    // nothing is selected, and no open is marked to be ignored.
    if (GetParam().madeFolder == nullptr)
    {
        EXPECT_EQ (column.getNames().size(), static_cast<int> (GetParam().existingFolders.size()) + 1);
        EXPECT_EQ (column.getTable().getSelectedRow(), -1);
        EXPECT_FALSE (harness.model().ignoreNextOpen);
        EXPECT_EQ (column.getNames().indexOf ("untitled folder 1"), -1);
        return;
    }

    // For "Two", "untitled folder" and "untitled folder 1" exist, so the first free name is
    // "untitled folder 2"; its row must be selected and carry a rename mark.
    EXPECT_TRUE (root.getChildFile (GetParam().madeFolder).isDirectory());
    const int row = column.getNames().indexOf (GetParam().madeFolder);
    ASSERT_GE (row, 0);
    EXPECT_EQ (column.getTable().getSelectedRow(), row);
    EXPECT_TRUE (harness.model().hasRenameMark (0, row));

    // The selection posts an open of the new folder, which the next tick drops.
    harness.tick();
    EXPECT_EQ (harness.bar->getColumn (1), nullptr);

    // The rename starts on the cell's own tick, which also clears the mark, so the mark lasts only
    // from the selection to that tick.
    auto& cell = harness.cell (0, row);
    cell.timerCallback();
    EXPECT_TRUE (cell.isBeingEdited());
    EXPECT_FALSE (harness.model().hasRenameMark (0, row));
}

INSTANTIATE_TEST_SUITE_P (
    Names, NewFolder,
    testing::Values (NewFolderCase { "Plain", {}, nullptr, "untitled folder" },
                     NewFolderCase { "One", { "untitled folder" }, nullptr, "untitled folder 1" },
                     NewFolderCase { "Two", { "untitled folder", "untitled folder 1" }, nullptr, "untitled folder 2" },
                     NewFolderCase { "FileInTheWay", {}, "untitled folder", nullptr }),
    CaseName());

TEST (NewFolder, FindsTheNewRowBelowTheVisibleOnes)
{
    PresetBrowserHarness harness;
    // Names f00 to f14 are zero padded so they sort in number order, and "untitled folder" sorts
    // after all of them, at row 15.
    for (int i = 0; i < 15; ++i)
        harness.root().getChildFile ("f" + juce::String (i).paddedLeft ('0', 2)).createDirectory();
    harness.open();
    // With more folders than rows on screen, the new row lies out of view; the test checks that it
    // is still found, selected and marked there.
    ASSERT_GT (15, harness.column (0).getTable().getNumRowsOnScreen());

    chooseBackgroundItem (harness.column (0), TableDemoComponent::newFolderItem);
    harness.tick();

    EXPECT_EQ (harness.column (0).getTable().getSelectedRow(), 15);
    EXPECT_TRUE (harness.model().hasRenameMark (0, 15));
}

TEST (BrowserColumn, ADismissedMenuDoesNothing)
{
    PresetBrowserHarness harness;
    harness.open();

    // Item 0 is what a popup menu reports when it is dismissed without a choice.
    chooseBackgroundItem (harness.column (0), 0);
    harness.tick();

    // The empty root still lists no rows, and the model was asked neither to select nor to
    // reselect.
    EXPECT_EQ (harness.column (0).getNumRows(), 0);
    EXPECT_FALSE (harness.model().selectRequested || harness.model().reselectRequested);
}

struct PasteCase
{
    const char* name;
    bool copiedFileStillThere;
    juce::StringArray listedAfter;

    friend void PrintTo (const PasteCase& c, std::ostream* os) { *os << c.name; }
};

class ColumnPaste : public testing::TestWithParam<PasteCase>
{
};

TEST_P (ColumnPaste, CopiesIntoItsFolderAndListsItAgain)
{
    PresetBrowserHarness harness;
    const auto bank = harness.root().getChildFile ("Bank");
    const auto copied = harness.root().getChildFile ("Hall.fxb");
    bank.createDirectory();
    // With copiedFileStillThere false, the clipboard names a path that no longer exists, and the
    // paste must leave Bank empty.
    if (GetParam().copiedFileStillThere)
        writeFile (copied, "hall");
    harness.open();
    harness.listInColumn (bank, 1);
    harness.model().setClipboard (copied.getFullPathName().toStdString());

    auto& column = harness.column (1);
    column.backgroundClicked (clickOn (column.getTable(), juce::ModifierKeys::leftButtonModifier));
    chooseBackgroundItem (column, TableDemoComponent::pasteItem);
    harness.tick();

    // The folder on disk and column 1's listing must agree, and the content check shows the copy
    // kept the source's content.
    EXPECT_EQ (sortedNamesIn (bank), GetParam().listedAfter);
    EXPECT_EQ (harness.column (1).getNames(), GetParam().listedAfter);
    if (GetParam().copiedFileStillThere)
        EXPECT_EQ (bank.getChildFile ("Hall.fxb").loadFileAsString(), "hall");
}

INSTANTIATE_TEST_SUITE_P (Cases, ColumnPaste,
                          testing::Values (PasteCase { "CopiedFileStillThere", true, juce::StringArray ("Hall.fxb") },
                                           PasteCase { "CopiedFileDeleted", false, juce::StringArray() }),
                          CaseName());

TEST (BrowserColumn, ASelectionWithoutARowRequestsNothing)
{
    PresetBrowserHarness harness;
    writeFile (harness.root().getChildFile ("Hall.fxb"), "x");
    harness.open();

    // -1 means no row, and 5 is past the single row Hall.fxb, so neither call may ask the model to
    // select anything.
    harness.column (0).selectedRowsChanged (-1);
    harness.column (0).selectedRowsChanged (5);

    EXPECT_FALSE (harness.model().selectRequested);
}

TEST (BrowserColumn, SelectingARowLoadsAPresetOrOpensAFolder)
{
    PresetBrowserHarness harness;
    harness.root().getChildFile ("Bank").createDirectory();
    writeFile (harness.root().getChildFile ("Hall.fxb"), "x");
    harness.open();
    auto& table = harness.column (0).getTable();

    // Sorting by name puts Bank at row 0 and Hall.fxb at row 1. Selecting the file asks the model
    // to load it with selectIsFolder false, while selecting the folder asks for it to be opened
    // from column 0.
    table.selectRow (1);
    EXPECT_FALSE (harness.model().selectIsFolder);
    EXPECT_EQ (harness.model().selectedPath, harness.root().getChildFile ("Hall.fxb").getFullPathName().toStdString());

    table.selectRow (0);
    EXPECT_TRUE (harness.model().selectIsFolder);
    EXPECT_EQ (harness.model().selectedPath, harness.root().getChildFile ("Bank").getFullPathName().toStdString());
    EXPECT_EQ (harness.model().openColumn, 0);
}

TEST (BrowserColumn, RowBackgrounds)
{
    PresetBrowserHarness harness;
    harness.open();
    auto& column = harness.column (0);
    const auto& lookAndFeel = column.getLookAndFeel();
    // An unselected odd row is shaded 3% of the way from the list background towards the text
    // colour. A selected row gets one fixed colour whatever its parity, and unselected row 2 is
    // left fully transparent.
    const auto alternate = lookAndFeel.findColour (juce::ListBox::backgroundColourId)
                               .interpolatedWith (lookAndFeel.findColour (juce::ListBox::textColourId), 0.03f);
    const juce::Colour untouched (0x00000000);

    const struct
    {
        int row;
        bool selected;
        juce::Colour expected;
    } rows[] = { { 0, true, juce::Colour (0xffadd8e6) },
                 { 1, true, juce::Colour (0xffadd8e6) },
                 { 1, false, alternate },
                 { 2, false, untouched } };

    for (const auto& row : rows)
    {
        // A cleared ARGB image starts transparent, so a row that paints nothing reads back as zero
        // at the sampled centre pixel.
        juce::Image canvas (juce::Image::ARGB, 10, 10, true);
        juce::Graphics g (canvas);
        column.paintRowBackground (g, row.row, 10, 10, row.selected);
        EXPECT_EQ (canvas.getPixelAt (5, 5), row.expected) << "row " << row.row;
    }
}

TEST (BrowserColumn, HeaderAsSetUp)
{
    PresetBrowserHarness harness (0.5f);
    harness.open();
    auto& header = harness.column (0).getTable().getHeader();

    // Counting only visible columns gives two: Dir and the name column, whose width of 187 is what
    // this harness, built with 0.5f, expects.
    EXPECT_EQ (header.getNumColumns (true), 2);
    EXPECT_EQ (header.getColumnName (1), "Dir");
    EXPECT_EQ (header.getColumnName (2), "Ambrivox");
    EXPECT_EQ (header.getColumnWidth (2), 187);
    EXPECT_FALSE (header.isPopupMenuActive());
}

struct OpenCase
{
    const char* name;
    const char* folder;

    friend void PrintTo (const OpenCase& c, std::ostream* os) { *os << c.name; }
};

// Every folder name except Plain carries shell syntax. If the opener ran it through a shell, a
// file named "ran" would appear in the working directory, which expectOpenedAsOneArgument rules
// out.
class OpenInFileSystem : public testing::TestWithParam<OpenCase>
{
protected:
    /** Root/<folder>/Hall.fxb, with <folder> open in column 1. */
    void SetUp() override
    {
        writeFile (folder.getChildFile ("Hall.fxb"), "x");
        harness.open();
        harness.listInColumn (folder, 1);
    }

    void expectOpenedAsOneArgument()
    {
        // The record must be the argument count 1, a newline, then the folder's full path, so the
        // name reached the opener whole.
        EXPECT_EQ (opener.waitForRecord(), "1\n" + folder.getFullPathName());
        EXPECT_FALSE (juce::File::getCurrentWorkingDirectory().getChildFile ("ran").exists());
    }

    PresetBrowserHarness harness;
    // Members are built in declaration order, so harness exists before opener uses its home, and
    // folder is set from GetParam before SetUp runs.
    RecordingOpener opener { harness.home.folder() };
    const juce::File folder = harness.root().getChildFile (GetParam().folder);
};

TEST_P (OpenInFileSystem, ColumnMenuOpensItsFolder)
{
    auto& column = harness.column (1);
    column.backgroundClicked (clickOn (column.getTable(), juce::ModifierKeys::leftButtonModifier));
    chooseBackgroundItem (column, TableDemoComponent::openInFileSystemItem);
    expectOpenedAsOneArgument();
}

TEST_P (OpenInFileSystem, FolderRowMenuOpensTheFolder)
{
    auto& cell = harness.cell (0, 0);
    harness.model().setCurrentFolder (folder.getFullPathName().toStdString());
    NameCell::mouseDown_isFolder_Callback { &cell }(NameCell::openFolderInFileSystemItem);
    cell.timerCallback();
    expectOpenedAsOneArgument();
}

TEST_P (OpenInFileSystem, FileRowMenuOpensThePresetsFolder)
{
    // Cell (1, 0) is Hall.fxb in column 1; opening a file row must open its containing folder, the
    // parameter folder.
    auto& cell = harness.cell (1, 0);
    NameCell::mouseDown_isFile_Callback { &cell }(NameCell::openFileInFileSystemItem);
    cell.timerCallback();
    expectOpenedAsOneArgument();
}

INSTANTIATE_TEST_SUITE_P (FolderNames, OpenInFileSystem,
                          testing::Values (OpenCase { "Plain", "Halls" },
                                           OpenCase { "CommandSubstitution", "$(touch ran)" },
                                           OpenCase { "Backquotes", "`touch ran`" },
                                           OpenCase { "Semicolon", "a; touch ran" },
                                           OpenCase { "QuoteBreakout", "\"; touch ran; \"" }),
                          CaseName());
} // namespace
