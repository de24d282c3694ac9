/*
 * Tests the plugin's right-click menu without showing it. The menu's items are read straight from
 * createMenu, and each choice is fed to a PopupMenuResult as the item id a click would report. A
 * size choice must update guiSize, write the settings file and resize an open editor on a later
 * message. Dismissal (id 0) and choices that arrive after their listener is destroyed must change
 * nothing. Each test uses its own TemporaryHome, so settings-file checks start from no file.
 */
#include <gtest/gtest.h>

#include "EditorHarness.h"
#include "RecordingOpener.h"
#include "TemporaryHome.h"
#include "editor/PluginMouseListener.h"

namespace
{
// Flattens a popup item to id and text so the whole menu compares as one vector; PrintTo makes a
// mismatch readable in gtest's output.
struct MenuEntry
{
    int id; // 0 for a separator
    juce::String text;

    bool operator== (const MenuEntry& other) const { return id == other.id && text == other.text; }
    friend void PrintTo (const MenuEntry& e, std::ostream* os) { *os << e.id << " " << e.text; }
};

TEST (ContextMenu, OffersTheSizesSearchForUpdateAboutAndWebsite)
{
    const auto menu = PluginMouseListener::createMenu();

    std::vector<MenuEntry> entries;
    // The iterator is built without recursion, so only top-level items are seen; submenus are
    // asserted absent below.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        // Separators are recorded with id 0 whatever id they carry, matching the { 0, "" } rows
        // expected.
        entries.push_back ({ item.isSeparator ? 0 : item.itemID, item.text });

        if (!item.isSeparator)
        {
            EXPECT_TRUE (item.isEnabled) << item.text;
            EXPECT_FALSE (item.isTicked) << item.text;
            EXPECT_EQ (item.subMenu, nullptr) << item.text;
        }
    }

    const std::vector<MenuEntry> expected {
        { 1, "XS" }, { 2, "S" },     { 3, "M" }, { 4, "L" },       { 5, "XL" }, { 0, "" }, { 6, "Search for Update" },
        { 0, "" },   { 7, "About" }, { 0, "" },  { 8, "Website" },
    };
    EXPECT_EQ (entries, expected);
}

// One size item: its menu id, the guiSize it must store, the window it must produce and the first
// line the settings file must then hold.
struct SizeItemCase
{
    int id;
    float size;
    int width;
    int height;
    const char* fileLine;

    friend void PrintTo (const SizeItemCase& c, std::ostream* os) { *os << "id " << c.id; }
};

class ContextMenuSizes : public testing::TestWithParam<SizeItemCase>
{
};

TEST_P (ContextMenuSizes, StoreTheSizeAndTheWindowFollowsAtTheNextTick)
{
    const auto& c = GetParam();
    const TemporaryHome home;
    EditorHarness harness;
    // Starts from a different size than the one chosen, so a choice that stored nothing would
    // fail: id 1 (size 0) starts at 1.0, every other id starts at 0.
    harness.globalData.guiSize = c.id == 1 ? 1.0f : 0.0f;
    auto& editor = harness.open();
    // The editor stores its own size once more shortly after it opens; a user's click comes later.
    dispatchFor (300);
    PluginMouseListener listener (&harness.globalData, &harness.settings);

    // Calls the result callback directly with the item id, as the menu would after a click.
    PluginMouseListener::PopupMenuResult { &listener }(c.id);

    EXPECT_EQ (harness.globalData.guiSize, c.size);
    EXPECT_EQ (firstLineOf (home.guiSettingsFile()), c.fileLine);
    // The window changes size only on a later message, so the loop is pumped until both dimensions
    // match or the wait gives up.
    EXPECT_TRUE (dispatchUntil ([&] { return editor.getWidth() == c.width && editor.getHeight() == c.height; }))
        << editor.getWidth() << " x " << editor.getHeight();
}

INSTANTIATE_TEST_SUITE_P (Items, ContextMenuSizes,
                          testing::Values (SizeItemCase { 1, 0.0f, 800, 178, "Size = 0;" },
                                           SizeItemCase { 2, 0.25f, 1000, 222, "Size = 0.25;" },
                                           SizeItemCase { 3, 0.5f, 1200, 266, "Size = 0.5;" },
                                           SizeItemCase { 4, 0.75f, 1400, 311, "Size = 0.75;" },
                                           SizeItemCase { 5, 1.0f, 1600, 355, "Size = 1;" }),
                          [] (const testing::TestParamInfo<SizeItemCase>& info)
                          { return "Id" + std::to_string (info.param.id); });

TEST (ContextMenu, DismissingTheMenuChangesNothing)
{
    const TemporaryHome home;
    Settings settings;
    GlobalData globalData { &settings };
    globalData.setSize (0.5f);
    // The file's time before the callback; an unchanged time shows the dismissal wrote nothing.
    const auto fileBefore = home.guiSettingsFile().getLastModificationTime();
    PluginMouseListener listener (&globalData, &settings);

    PluginMouseListener::PopupMenuResult { &listener }(0);

    EXPECT_EQ (globalData.guiSize, 0.5f);
    EXPECT_EQ (home.guiSettingsFile().getLastModificationTime(), fileBefore);
}

TEST (ContextMenu, AChoiceArrivingAfterItsEditorIsGoneIsDropped)
{
    const TemporaryHome home;
    RecordingOpener opener (home.folder());
    Settings settings;
    GlobalData globalData { &settings };
    globalData.guiSize = 0.0f;

    auto listener = std::make_unique<PluginMouseListener> (&globalData, &settings);
    // The result holds the listener pointer while the listener is destroyed, as when an editor
    // closes with its menu still open.
    const PluginMouseListener::PopupMenuResult result { listener.get() };
    listener.reset();

    // Id 5 would choose XL and id 8 the website; both must be dropped.
    result (5);
    result (8);

    EXPECT_EQ (globalData.guiSize, 0.0f);
    EXPECT_FALSE (home.guiSettingsFile().exists());
    EXPECT_TRUE (opener.nothingOpened());
}

TEST (ContextMenu, WebsiteOpensTheProductPageWithoutAShell)
{
    const TemporaryHome home;
    RecordingOpener opener (home.folder());
    Settings settings;
    GlobalData globalData { &settings };
    PluginMouseListener listener (&globalData, &settings);

    PluginMouseListener::PopupMenuResult { &listener }(8);

    // The recorded opening must be exactly the product page, with no shell command around it.
    EXPECT_EQ (opener.waitForRecord(), "1\nhttps://www.brekkon.example/ambrivox/");
}
} // namespace
