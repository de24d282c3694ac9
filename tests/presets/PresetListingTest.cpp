/*
 * Drives a real preset bar over a temporary home folder and checks how its columns list the preset
 * root. It covers sort order and which directory entries appear, the empty first start, a missing
 * home, column geometry at each window size, and which columns a new open replaces or hides. Tests
 * create their files before calling open, because the bar lists the root when it is made. Later
 * folder opens go through the model and take effect only at a harness tick.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "PresetBrowserHarness.h"

namespace
{
// A row as the column shows it; operator== and PrintTo let gtest compare whole listings and print
// them on failure.
struct ListedRow
{
    juce::String name;
    bool isFolder;

    bool operator== (const ListedRow& other) const { return name == other.name && isFolder == other.isFolder; }
    friend void PrintTo (const ListedRow& row, std::ostream* os)
    {
        *os << row.name << (row.isFolder ? " (folder)" : " (file)");
    }
};

std::vector<ListedRow> rowsOf (TableDemoComponent& column)
{
    std::vector<ListedRow> rows;
    // Reads names and folder flags straight from the column rather than from its table cells.
    for (int row = 0; row < column.getNumRows(); ++row)
        rows.push_back ({ column.getNames()[row], column.isFolderRow (row) });
    return rows;
}

TEST (PresetListing, FoldersThenFilesEachSortedByName)
{
    PresetBrowserHarness harness;
    const auto root = harness.root();
    // A folder name with a non-ASCII letter, given as UTF-8 bytes.
    const auto accented = juce::String::fromUTF8 ("Hall\xc3\xa9");
    for (const auto* folder : { "B", "a", ".hidden" })
        root.getChildFile (folder).createDirectory();
    root.getChildFile (accented).createDirectory();
    for (const auto* file : { "x.fxb", "readme.txt", ".dotfile" })
        writeFile (root.getChildFile (file), "x");
    // A named pipe with a preset extension is neither a folder nor a regular file, and the
    // expected listing leaves it out. So does the .hidden folder, while the .dotfile file is
    // listed.
    ASSERT_EQ (::mkfifo (root.getChildFile ("pipe.fxb").getFullPathName().toRawUTF8(), 0600), 0);

    harness.open();

    // Folders come before files, and each group sorts without regard to case, so a precedes B.
    const std::vector<ListedRow> expected = {
        { "a", true },         { "B", true },           { accented, true },
        { ".dotfile", false }, { "readme.txt", false }, { "x.fxb", false },
    };
    EXPECT_EQ (rowsOf (harness.column (0)), expected);

    const auto& model = harness.model();
    // The model holds one entry per listed row, in the same order, each with its path under the
    // root and column 0.
    ASSERT_EQ (model.entryCount, 6);
    for (int row = 0; row < model.entryCount; ++row)
    {
        const auto& entry = model.entries[static_cast<size_t> (row)];
        EXPECT_EQ (juce::String (entry.name), expected[static_cast<size_t> (row)].name);
        EXPECT_EQ (entry.isFolder, expected[static_cast<size_t> (row)].isFolder);
        EXPECT_EQ (juce::String (entry.path), root.getChildFile (juce::String (entry.name)).getFullPathName());
        EXPECT_EQ (entry.row, row);
        EXPECT_EQ (entry.column, 0);
    }
}

TEST (PresetListing, FirstStartMakesTheRootAndListsItEmpty)
{
    PresetBrowserHarness harness;
    ASSERT_FALSE (harness.root().exists());

    harness.open();

    EXPECT_TRUE (harness.root().isDirectory());
    EXPECT_EQ (harness.column (0).getNumRows(), 0);
    // The name column's header shows the last part of the root path.
    EXPECT_EQ (harness.column (0).getTable().getHeader().getColumnName (2), "Ambrivox");
    EXPECT_EQ (harness.model().getCurrentFolder(), harness.root().getFullPathName().toStdString());

    const auto& model = harness.model();
    // An empty folder still yields one model entry, a blank file entry with no name or path, while
    // the column shows no rows.
    ASSERT_EQ (model.entryCount, 1);
    EXPECT_FALSE (model.entries[0].isFolder);
    EXPECT_EQ (model.entries[0].name, "");
    EXPECT_EQ (model.entries[0].path, "");
    EXPECT_EQ (model.entries[0].column, 0);
}

TEST (PresetListing, WithoutAHomeFolderTheBrowserIsEmptyAndSaveDoesNothing)
{
    PresetBrowserHarness harness;
    // With HOME unset the bar has no root, so no column is made and a save click requests nothing.
    harness.home.setVariable ("HOME", std::nullopt);

    auto& bar = harness.open();

    EXPECT_EQ (bar.getColumn (0), nullptr);
    bar.buttonClicked (&harness.saveButton());
    EXPECT_FALSE (harness.globalData.presetSaveRequested);
}

/** root/A/B/C: three folder levels below the root, each opened into the next column. */
void openThreeLevels (PresetBrowserHarness& harness)
{
    // createDirectory makes the missing parents, so this one call creates A, B and C.
    const auto a = harness.root().getChildFile ("A");
    a.getChildFile ("B").getChildFile ("C").createDirectory();
    harness.open();
    // Column 1 then lists A, which holds B, and column 2 lists B, which holds C.
    harness.listInColumn (a, 1);
    harness.listInColumn (a.getChildFile ("B"), 2);
}

struct ColumnPlace
{
    const char* sizeName;
    float size;
    int column;
    juce::Rectangle<int> bounds;

    friend void PrintTo (const ColumnPlace& c, std::ostream* os) { *os << c.sizeName << " column " << c.column; }
};

class ColumnGeometry : public testing::TestWithParam<ColumnPlace>
{
};

TEST_P (ColumnGeometry, FollowsTheWindowSize)
{
    PresetBrowserHarness harness (GetParam().size);
    openThreeLevels (harness);

    auto& column = harness.column (GetParam().column);
    EXPECT_EQ (column.getBounds(), GetParam().bounds);
    EXPECT_TRUE (column.isVisible());
}

INSTANTIATE_TEST_SUITE_P (
    FiveSizes, ColumnGeometry,
    testing::Values (
        ColumnPlace { "XS", 0.0f, 0, { 7, 5, 150, 167 } }, ColumnPlace { "XS", 0.0f, 1, { 170, 5, 150, 167 } },
        ColumnPlace { "XS", 0.0f, 2, { 340, 5, 150, 167 } }, ColumnPlace { "S", 0.25f, 0, { 8, 6, 187, 208 } },
        ColumnPlace { "S", 0.25f, 1, { 212, 6, 187, 208 } }, ColumnPlace { "S", 0.25f, 2, { 425, 6, 187, 208 } },
        ColumnPlace { "M", 0.5f, 0, { 10, 7, 225, 250 } }, ColumnPlace { "M", 0.5f, 1, { 255, 7, 225, 250 } },
        ColumnPlace { "M", 0.5f, 2, { 510, 7, 225, 250 } }, ColumnPlace { "L", 0.75f, 0, { 12, 8, 262, 292 } },
        ColumnPlace { "L", 0.75f, 1, { 297, 8, 262, 292 } }, ColumnPlace { "L", 0.75f, 2, { 595, 8, 262, 292 } },
        ColumnPlace { "XL", 1.0f, 0, { 14, 10, 300, 334 } }, ColumnPlace { "XL", 1.0f, 1, { 340, 10, 300, 334 } },
        ColumnPlace { "XL", 1.0f, 2, { 680, 10, 300, 334 } }),
    [] (const testing::TestParamInfo<ColumnPlace>& info)
    { return std::string (info.param.sizeName) + "Column" + std::to_string (info.param.column); });

TEST (PresetListing, ANewWindowSizePlacesTheColumnsAgain)
{
    PresetBrowserHarness harness;
    openThreeLevels (harness);

    // Changing guiSize alone moves nothing; the new bounds run the layout again, which then reads
    // the new size and places column 2 as XL does.
    harness.globalData.guiSize = 1.0f;
    harness.bar->setBounds (0, 0, 1600, 355);

    EXPECT_EQ (harness.column (2).getBounds(), juce::Rectangle<int> (680, 10, 300, 334));
}

TEST (PresetListing, OpeningFromColumnZeroReplacesColumnOneAndHidesColumnTwo)
{
    PresetBrowserHarness harness;
    harness.root().getChildFile ("Other").createDirectory();
    openThreeLevels (harness);
    // Kept only as an address, to show that column 1 is a different component afterwards.
    auto* oldColumnOne = &harness.column (1);

    // Target column 1 means a request from column 0, which replaces column 1 and hides the deeper
    // column 2.
    harness.listInColumn (harness.root().getChildFile ("Other"), 1);

    EXPECT_NE (&harness.column (1), oldColumnOne);
    EXPECT_EQ (harness.column (1).getFolderPath(),
               harness.root().getChildFile ("Other").getFullPathName().toStdString());
    EXPECT_TRUE (harness.column (1).isVisible());
    EXPECT_FALSE (harness.column (2).isVisible());
}

TEST (PresetListing, AFolderListedInTheLastColumnDoesNotOpen)
{
    PresetBrowserHarness harness;
    openThreeLevels (harness);
    auto* lastColumn = &harness.column (2);
    // Column 2 is the last column, so opening its folder C would need a column 3.
    ASSERT_EQ (lastColumn->getNames(), juce::StringArray ("C"));

    harness.listInColumn (harness.root().getChildFile ("A/B/C"), 3);
    // The second tick gives any deferred step its chance; the column, its listing and the model's
    // current folder all stay on A/B.
    harness.tick();

    EXPECT_EQ (&harness.column (2), lastColumn);
    EXPECT_TRUE (lastColumn->isVisible());
    EXPECT_EQ (lastColumn->getNames(), juce::StringArray ("C"));
    EXPECT_EQ (harness.model().getCurrentFolder(), harness.root().getChildFile ("A/B").getFullPathName().toStdString());
}

TEST (PresetListing, AClickInAShallowerColumnHidesTheDeeperOnesAtTheNextTick)
{
    PresetBrowserHarness harness;
    writeFile (harness.root().getChildFile ("x.fxb"), "x");
    openThreeLevels (harness);

    // Row 0 of column 0 is the folder A and row 1 is the file x.fxb, since folders list first.
    auto& cell = harness.cell (0, 1);
    ASSERT_EQ (cell.getText(), "x.fxb");
    // The mouse-down only places a request, so column 2 stays visible until the bar's next tick.
    cell.mouseDown (clickOn (cell, juce::ModifierKeys::leftButtonModifier));
    EXPECT_TRUE (harness.column (2).isVisible());

    harness.tick();

    EXPECT_TRUE (harness.column (0).isVisible());
    EXPECT_FALSE (harness.column (1).isVisible());
    EXPECT_FALSE (harness.column (2).isVisible());
}
} // namespace
