/*
 * Exercises PresetBrowserModel with no GUI: its default state, how select and open requests
 * overwrite one another, the cap and reset of the entry table, the bounds of rename marks and the
 * clipboard flag. Each test builds a fresh model, so no state carries over between tests.
 */
#include <gtest/gtest.h>

#include "presets/PresetBrowserModel.h"

namespace
{
TEST (PresetBrowserModel, StartsEmpty)
{
    const PresetBrowserModel model;

    EXPECT_EQ (model.getCurrentFolder(), "");
    EXPECT_EQ (model.entryCount, 0);
    EXPECT_FALSE (model.selectRequested || model.rescanRequested || model.reselectRequested || model.hideDeeperColumns
                  || model.ignoreNextOpen || model.clipboardFull);
    EXPECT_FALSE (model.hasRenameMark (0, 0));
    // 98, 98 is the highest pair in the table; the next test shows 99 on either axis being
    // refused.
    EXPECT_FALSE (model.hasRenameMark (98, 98));
}

TEST (PresetBrowserModel, TheLastSelectRequestWins)
{
    PresetBrowserModel model;

    model.selectPreset ("/p/a.fxb");
    model.selectPreset ("/p/b.fxb");
    EXPECT_TRUE (model.selectRequested);
    EXPECT_FALSE (model.selectIsFolder);
    EXPECT_EQ (model.selectedPath, "/p/b.fxb");

    // Opening a folder writes the same selection fields, with selectIsFolder telling the two kinds
    // apart, and also records the column.
    model.openFolder ("/p/Bank", 1);
    EXPECT_TRUE (model.selectIsFolder);
    EXPECT_EQ (model.selectedPath, "/p/Bank");
    EXPECT_EQ (model.openColumn, 1);
}

TEST (PresetBrowserModel, KeepsTheFirstHundredRecordsOfALongListing)
{
    PresetBrowserModel model;

    // Of 130 alternating folder and file entries, only the first maxEntries are kept; the last one
    // kept is n99 at row 99, so later additions are dropped rather than overwriting earlier ones.
    for (int i = 0; i < 130; ++i)
        model.addEntry (i % 2 == 0, "n" + std::to_string (i), "/p/n" + std::to_string (i), 2);

    EXPECT_EQ (model.entryCount, PresetBrowserModel::maxEntries);
    EXPECT_EQ (model.entries.back().name, "n99");
    EXPECT_EQ (model.entries.back().row, 99);
    EXPECT_EQ (model.entries.back().column, 2);

    model.clearEntries();
    EXPECT_EQ (model.entryCount, 0);
    // clearEntries blanks every slot, not just the count.
    for (const auto& entry : model.entries)
        EXPECT_TRUE (entry.name.empty() && entry.path.empty() && !entry.isFolder);

    // After clearing, rows number from 0 again, even for an entry with an empty name and path.
    model.addEntry (false, {}, {}, 1);
    EXPECT_EQ (model.entryCount, 1);
    EXPECT_EQ (model.entries[0].row, 0);
    EXPECT_EQ (model.entries[0].column, 1);
}

TEST (PresetBrowserModel, RenameMarksOutsideTheTableAreSkipped)
{
    PresetBrowserModel model;
    // Negative indexes, and 99 or more on either axis, lie outside the table; setting a mark there
    // leaves nothing behind.
    const std::pair<int, int> outside[] = { { -1, 0 }, { 0, -1 }, { 99, 0 }, { 0, 99 }, { 1000, 1000 } };

    for (const auto& [column, row] : outside)
    {
        model.setRenameMark (column, row, true);
        EXPECT_FALSE (model.hasRenameMark (column, row));
    }

    model.setRenameMark (98, 98, true);
    EXPECT_TRUE (model.hasRenameMark (98, 98));
    model.setRenameMark (98, 98, false);
    EXPECT_FALSE (model.hasRenameMark (98, 98));
}

TEST (PresetBrowserModel, ClipboardStaysFullOnceSet)
{
    PresetBrowserModel model;
    model.setClipboard ("/p/a.fxb");

    EXPECT_TRUE (model.clipboardFull);
    EXPECT_EQ (model.clipboardPath, "/p/a.fxb");
}
} // namespace
