/*
 * Runs the preset browser on a real display. The first fixture answers paste-replace questions
 * through their alert windows. The second drives a whole editor window with synthetic pointer and
 * key input through saving, loading, renaming, a new folder, copy, paste and delete, names that
 * are not UTF-8, a preset with unusable values, and closing the window while a menu is open. Both
 * fixtures skip without a primary display, and the second also skips when PointerAndKeys cannot
 * send input. The browser acts on timers, so steps wait with dispatchUntil on a condition, and
 * cells are looked up again after each change because a listing replaces its column.
 */
#include <gtest/gtest.h>

#include <array>

#include "editor/EditorHarness.h"
#include "OpenEditor.h"
#include "PointerAndKeys.h"
#include "PresetBrowserHarness.h"
#include "processor/PresetFixture.h"
#include "TolerantXErrors.h"

namespace
{
bool hasDesktop()
{
    tolerateXErrors();
    return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
}

// Collects the texts of the question's TextButtons in child order, which is the order the tests
// expect.
std::vector<juce::String> buttonTextsOf (juce::AlertWindow& question)
{
    std::vector<juce::String> texts;
    for (auto* child : question.getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child))
            texts.push_back (button->getButtonText());
    return texts;
}

/** A folder "Bank" holding Hall.fxb ("old"), and the root's own Hall.fxb ("new") copied. */
class PasteQuestionOnADesktop : public testing::Test
{
protected:
    // Both files are named Hall.fxb, so pasting the root's copy into Bank meets a taken name and
    // must ask first; the contents "old" and "new" tell which file survives.
    void SetUp() override
    {
        if (!hasDesktop())
            GTEST_SKIP() << "needs a desktop";

        writeFile (bank.getChildFile ("Hall.fxb"), "old");
        writeFile (harness.root().getChildFile ("Hall.fxb"), "new");
        harness.open();
        harness.model().setClipboard (harness.root().getChildFile ("Hall.fxb").getFullPathName().toStdString());
        harness.model().setCurrentFolder (bank.getFullPathName().toStdString());
    }

    void TearDown() override { closeOpenQuestions(); }

    /** Pastes through the background menu of column 0, whose current folder is Bank. */
    void pasteThroughColumn()
    {
        TableDemoComponent::backgroundClicked_Callback { &harness.column (0) }(TableDemoComponent::pasteItem);
        harness.column (0).timerCallback();
    }

    /** Pastes through the menu of Bank's own row. */
    void pasteThroughFolderRow()
    {
        auto& cell = harness.cell (0, 0);
        NameCell::mouseDown_isFolder_Callback { &cell }(NameCell::pasteIntoFolderItem);
        cell.timerCallback();
    }

    using Columns = std::array<juce::Component::SafePointer<TableDemoComponent>, PresetMain::numColumns>;

    // SafePointers are used so that a column deleted by a later listing compares as null, rather
    // than as a stale address a new column might reuse.
    Columns columnsNow()
    {
        Columns columns;
        for (int c = 0; c < PresetMain::numColumns; ++c)
            columns[static_cast<size_t> (c)] = harness.bar->getColumn (c);
        return columns;
    }

    /** Whether a column was listed since: a listing replaces its column with a new one. The
        bar's own timer may carry out a request while an answer arrives, so a tick here carries
        out any it has not, and the check holds either way. */
    bool anyColumnListedSince (const Columns& before)
    {
        harness.tick();
        return columnsNow() != before;
    }

    // Throws instead of failing an expectation, so a test stops before it touches a missing or
    // ambiguous window.
    juce::AlertWindow& theQuestion()
    {
        const auto questions = openQuestions();
        if (questions.size() != 1)
            throw std::runtime_error ("expected one open question");
        return *questions[0];
    }

    PresetBrowserHarness harness;
    const juce::File bank = harness.root().getChildFile ("Bank");
};

TEST_F (PasteQuestionOnADesktop, ColumnAsksAndCancelChangesNothing)
{
    pasteThroughColumn();

    auto& question = theQuestion();
    EXPECT_EQ (question.getName(), "Preset already exists");
    // The column's question spells its button "OK", while the folder row's question spells it
    // "Ok"; each test answers with the exact text shown.
    EXPECT_EQ (buttonTextsOf (question), (std::vector<juce::String> { "OK", "Cancel" }));

    const auto columnsBefore = columnsNow();
    answer (question, "Cancel");
    // Cancel keeps Bank's "old" file and leads to no listing.
    EXPECT_EQ (bank.getChildFile ("Hall.fxb").loadFileAsString(), "old");
    EXPECT_FALSE (anyColumnListedSince (columnsBefore));
}

TEST_F (PasteQuestionOnADesktop, ColumnReplacesOnOkAndListsItsFolderAgain)
{
    pasteThroughColumn();
    answer (theQuestion(), "OK");

    EXPECT_EQ (bank.getChildFile ("Hall.fxb").loadFileAsString(), "new");
    // The bar's own timer may already have listed it while the answer arrived.
    harness.tick();
    // Column 0 now shows Bank, where the paste went, holding its single file.
    EXPECT_EQ (harness.column (0).getFolderPath(), pathOf (bank));
    EXPECT_EQ (harness.column (0).getNames(), juce::StringArray ("Hall.fxb"));
}

TEST_F (PasteQuestionOnADesktop, FolderRowAsksAndReplacesOnOk)
{
    pasteThroughFolderRow();

    auto& question = theQuestion();
    EXPECT_EQ (question.getName(), "Preset already exists");
    EXPECT_EQ (buttonTextsOf (question), (std::vector<juce::String> { "Ok", "Cancel" }));

    answer (question, "Ok");
    EXPECT_EQ (bank.getChildFile ("Hall.fxb").loadFileAsString(), "new");
    harness.tick();
    // The replaced file shows in column 1, the column after the one holding Bank's row.
    EXPECT_EQ (harness.column (1).getNames(), juce::StringArray ("Hall.fxb"));
}

TEST_F (PasteQuestionOnADesktop, PastingAFileOntoItselfKeepsIt)
{
    // The clipboard file and the paste target are now the same root Hall.fxb, and answering OK
    // must not lose its "new" content.
    harness.model().setCurrentFolder (harness.root().getFullPathName().toStdString());
    pasteThroughColumn();
    answer (theQuestion(), "OK");

    EXPECT_EQ (harness.root().getChildFile ("Hall.fxb").loadFileAsString(), "new");
}

TEST_F (PasteQuestionOnADesktop, AnAnswerAfterTheColumnWasReplacedDoesNothing)
{
    pasteThroughColumn();
    auto& question = theQuestion();

    // Listing the root again replaces column 0, so the column that asked is gone before the
    // answer; Bank keeps "old" and no further listing follows.
    harness.listInColumn (harness.root(), 0);
    const auto columnsBefore = columnsNow();
    answer (question, "OK");

    EXPECT_EQ (bank.getChildFile ("Hall.fxb").loadFileAsString(), "old");
    EXPECT_FALSE (anyColumnListedSince (columnsBefore));
}

TEST_F (PasteQuestionOnADesktop, AnAnswerAfterTheCellWasReplacedDoesNothing)
{
    pasteThroughFolderRow();
    auto& question = theQuestion();

    // Here the listing replaces the column that held the folder row's cell that asked the
    // question.
    harness.listInColumn (harness.root(), 0);
    const auto columnsBefore = columnsNow();
    answer (question, "Ok");

    EXPECT_EQ (bank.getChildFile ("Hall.fxb").loadFileAsString(), "old");
    EXPECT_FALSE (anyColumnListedSince (columnsBefore));
}

/** The processor's editor in a real window, driven by real pointer and key events. */
class PresetBrowserOnADesktop : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!hasDesktop() || !input.isAvailable())
            GTEST_SKIP() << "needs a desktop";

        openWindow();
    }

    /** A new editor window, whose browser lists the preset folder as it is now. */
    void openWindow()
    {
        // The old window is dropped before the new editor is made, so only one editor is live.
        // ASSERT_TRUE below leaves only this helper, which is why tests that call it again wrap it
        // in ASSERT_NO_FATAL_FAILURE.
        window.reset();
        window = std::make_unique<OpenEditor> (processor);
        auto& editor = *window->editor;
        editor.addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar);
        editor.setTopLeftPosition (10, 10);
        editor.setVisible (true);
        editor.toFront (true);
        // Waits until the editor shows at its full width of 800 before any input is sent to it.
        ASSERT_TRUE (dispatchUntil ([&] { return editor.isShowing() && editor.getWidth() == 800; }));
    }

    void TearDown() override
    {
        // Questions and menus are closed before the window goes, so none of them outlives the
        // editor it came from.
        closeOpenQuestions();
        juce::PopupMenu::dismissAllActiveMenus();
        window.reset();
    }

    PresetMain& bar()
    {
        // Only the editor's direct children are searched.
        for (auto* child : window->editor->getChildren())
            if (auto* found = dynamic_cast<PresetMain*> (child))
                return *found;
        throw std::runtime_error ("no preset bar");
    }

    juce::Component& childOf (juce::Component& parent, const juce::String& name)
    {
        for (auto* child : parent.getChildren())
            if (child->getName() == name)
                return *child;
        throw std::runtime_error ("no child named " + name.toStdString());
    }

    /** The name cell showing that name in the column, once the column lists it. */
    NameCell* cellNamed (int column, const juce::String& name)
    {
        auto* shown = bar().getColumn (column);
        if (shown == nullptr || !shown->isVisible())
            return nullptr;

        const int row = shown->getNames().indexOf (name);
        if (row < 0)
            return nullptr;

        // Table column 2 holds the name cells, the column set up beside Dir in the header.
        return dynamic_cast<NameCell*> (shown->getTable().getCellComponent (2, row));
    }

    NameCell& waitForCell (int column, const juce::String& name)
    {
        if (!dispatchUntil ([&] { return cellNamed (column, name) != nullptr; }))
            throw std::runtime_error ("column " + std::to_string (column) + " does not show " + name.toStdString());
        // cellNamed runs again after the wait because the condition does not keep the cell it
        // found.
        return *cellNamed (column, name);
    }

    float mix() { return processor.parameters.getRawParameterValue ("mix")->load(); }

    const TemporaryHome home;
    // This folder lies under HOME/.local/share, the commonAppDataFolder fallback when
    // XDG_DATA_HOME is not set.
    const juce::File root = home.folder().getChildFile (".local/share/Brekkon Audio Atelier/Presets/Ambrivox");
    PointerAndKeys input;
    // Members are destroyed in reverse order, so window goes before processor, and processor
    // before input and the temporary home.
    PluginProcessor processor;
    std::unique_ptr<OpenEditor> window;
};

TEST_F (PresetBrowserOnADesktop, SaveFindChangeLoadRenameFolderCopyPasteDelete)
{
    auto& editor = *window->editor;
    // This click opens the preset bar; the editor grows to a height of 356, and 200 ms of dispatch
    // let the bar settle.
    input.click (editor, { 694, 59 });
    ASSERT_TRUE (dispatchUntil ([&] { return editor.getHeight() == 356 && bar().isShowing(); }));
    dispatchFor (200);

    // Save a preset.
    input.clickCentre (childOf (bar(), "new text editor"));
    input.selectAll();
    input.type ("hall");
    // The mix value at the moment of saving is what loading the preset must restore.
    const float savedMix = mix();
    input.clickCentre (childOf (bar(), "new button"));
    ASSERT_TRUE (dispatchUntil ([&] { return root.getChildFile ("hall.fxb").existsAsFile(); }));
    auto* hall = &waitForCell (0, "hall.fxb");

    // Change a knob, then click the preset: the knob comes back.
    auto& mixKnob = *knobsOf (editor)[5];
    // Dragging 60 pixels down from the knob's centre moves mix away from the saved value.
    input.drag (mixKnob, PointerAndKeys::centreOf (mixKnob),
                PointerAndKeys::centreOf (mixKnob) + juce::Point<int> (0, 60));
    ASSERT_TRUE (dispatchUntil ([&] { return mix() != savedMix; }));
    input.clickCentre (*hall);
    EXPECT_TRUE (dispatchUntil ([&] { return mix() == savedMix; }));
    // Loading also puts the preset's file name, extension included, into the save field.
    EXPECT_EQ (dynamic_cast<juce::TextEditor&> (childOf (bar(), "new text editor")).getText(), "hall.fxb");

    // Rename it.
    input.doubleClickCentre (*hall);
    ASSERT_TRUE (dispatchUntil ([&] { return hall->isBeingEdited(); }));
    input.selectAll();
    input.type ("room");
    input.pressReturn();
    ASSERT_TRUE (dispatchUntil ([&] { return root.getChildFile ("room.fxb").existsAsFile(); }));
    EXPECT_FALSE (root.getChildFile ("hall.fxb").exists());
    // The rename lists the column again, so the cell is found anew by its new name rather than
    // through the old pointer.
    auto* room = &waitForCell (0, "room.fxb");

    // Make a new folder through the column's menu and name it as it opens for renaming.
    auto& columnTable = bar().getColumn (0)->getTable();
    // The click lands 10 pixels above the table's bottom, below the listed rows, so the menu that
    // opens is the column's background menu. The wait that follows shows the chosen item made
    // "untitled folder".
    input.click (columnTable, { columnTable.getWidth() / 2, columnTable.getHeight() - 10 }, 3);
    chooseMenuItem (input, 3);
    ASSERT_TRUE (dispatchUntil ([&] { return root.getChildFile ("untitled folder").isDirectory(); }));
    auto* untitled = &waitForCell (0, "untitled folder");
    ASSERT_TRUE (dispatchUntil ([&] { return untitled->isBeingEdited(); }));
    input.selectAll();
    input.type ("bank");
    input.pressReturn();
    ASSERT_TRUE (dispatchUntil ([&] { return root.getChildFile ("bank").isDirectory(); }));
    auto* bankRow = &waitForCell (0, "bank");

    // Copy the preset and paste it into the folder, which opens in the next column.
    room = &waitForCell (0, "room.fxb");
    input.clickCentre (*room, 3);
    chooseMenuItem (input, 2);
    // Copy only fills the model's clipboard; nothing is written until the paste into bank.
    ASSERT_TRUE (dispatchUntil ([&] { return bar().getModel().clipboardFull; }));

    bankRow = &waitForCell (0, "bank");
    input.clickCentre (*bankRow, 3);
    chooseMenuItem (input, 2);
    ASSERT_TRUE (dispatchUntil ([&] { return root.getChildFile ("bank/room.fxb").existsAsFile(); }));
    // The paste opens bank in column 1, where the copy is then found.
    auto& pasted = waitForCell (1, "room.fxb");

    // Delete the pasted copy; its column is listed again.
    input.clickCentre (pasted, 3);
    chooseMenuItem (input, 3);
    EXPECT_TRUE (dispatchUntil ([&] { return !root.getChildFile ("bank/room.fxb").exists(); }));
    // Column 1 is listed again with no rows, while the original room.fxb in the root is left in
    // place.
    EXPECT_TRUE (dispatchUntil ([&] { return bar().getColumn (1)->getNumRows() == 0; }));
    EXPECT_TRUE (root.getChildFile ("room.fxb").existsAsFile());
}

TEST_F (PresetBrowserOnADesktop, NamesThatAreNotUtf8AreLoadedRenamedAndDeletedByTheirOwnBytes)
{
    // Each beside the file that decoding its name leniently would name: a Windows-1252 "Café"
    // (0xe9 swallows the dot after it) and "Hall.fxb" followed by a lone byte.
    const auto rootPath = root.getFullPathName().toStdString();
    // Distinct mix values show which file a load read: 0.25 can only come from the first file, and
    // 0.75 only from the one beside it.
    const auto cafePreset = stateXml ({ { "mix", "0.25" } });
    const auto decoyPreset = stateXml ({ { "mix", "0.75" } });
    writeBytes (rootPath + "/Caf\xe9.fxb", cafePreset);
    writeBytes (rootPath + "/Caf\t.fxb", decoyPreset);
    writeBytes (rootPath + "/Hall.fxb\x80", "lone byte");
    writeBytes (rootPath + "/Hall.fxb", "sibling");
    ASSERT_NO_FATAL_FAILURE (openWindow());
    // The cells are found by the names the column shows, while every check on disk goes by the raw
    // bytes.
    const auto cafe = juce::String::fromUTF8 ("Caf\xc3\xa9.fxb");
    const auto hallWithEuro = juce::String::fromUTF8 ("Hall.fxb\xe2\x82\xac");

    auto& editor = *window->editor;
    input.click (editor, { 694, 59 });
    ASSERT_TRUE (dispatchUntil ([&] { return editor.getHeight() == 356 && bar().isShowing(); }));
    dispatchFor (200);

    input.clickCentre (waitForCell (0, cafe));
    // Mix reaching 0.25 shows that the row loaded its own file and not its neighbour.
    EXPECT_TRUE (dispatchUntil ([&] { return mix() == 0.25f; }));

    auto* cafeRow = &waitForCell (0, cafe);
    input.doubleClickCentre (*cafeRow);
    ASSERT_TRUE (dispatchUntil ([&] { return cafeRow->isBeingEdited(); }));
    input.selectAll();
    input.type ("bistro");
    input.pressReturn();
    ASSERT_TRUE (dispatchUntil ([&] { return root.getChildFile ("bistro.fxb").existsAsFile(); }));
    // bistro.fxb holds the first file's content, the old byte name is gone, and the neighbour
    // keeps its own content, so the rename moved only that file.
    EXPECT_EQ (readBytes (rootPath + "/bistro.fxb"), cafePreset);
    EXPECT_FALSE (std::filesystem::exists (rootPath + "/Caf\xe9.fxb"));
    EXPECT_EQ (readBytes (rootPath + "/Caf\t.fxb"), decoyPreset);

    input.clickCentre (waitForCell (0, hallWithEuro), 3);
    chooseMenuItem (input, 3);
    // Deleting the row removes only the name with the extra byte; the plain Hall.fxb keeps
    // "sibling" and its row stays listed.
    EXPECT_TRUE (dispatchUntil ([&] { return !std::filesystem::exists (rootPath + "/Hall.fxb\x80"); }));
    EXPECT_EQ (readBytes (rootPath + "/Hall.fxb"), "sibling");
    EXPECT_TRUE (dispatchUntil ([&] { return cellNamed (0, hallWithEuro) == nullptr; }));
    EXPECT_NE (cellNamed (0, "Hall.fxb"), nullptr);
}

// A preset from another machine that repeats a value that is no number and pads its root:
// clicking it gives those parameters their defaults, the knobs stay finite and the window
// keeps answering, and a save afterwards writes a preset of the product's own form.
TEST_F (PresetBrowserOnADesktop, AHostilePresetLoadsItsDefaultsAndSavesPlain)
{
    writeFile (root.getChildFile ("Hostile.fxb"), "<state junk=\"x\"><PARAM id=\"mix\" value=\"nan\" value=\"nan\"/>"
                                                  "<PARAM id=\"decay\" value=\"inf\" value=\"1e309\"/></state>");
    // Setting both to 0.5 first means that a load leaving them unchanged would fail the checks
    // below.
    for (const auto* id : { "mix", "decay" })
        processor.parameters.getParameter (id)->setValueNotifyingHost (0.5f);

    // A new window lists the folder as it is now.
    ASSERT_NO_FATAL_FAILURE (openWindow());
    auto& editor = *window->editor;
    input.click (editor, { 694, 59 });
    ASSERT_TRUE (dispatchUntil ([&] { return editor.getHeight() == 356 && bar().isShowing(); }));

    input.clickCentre (waitForCell (0, "Hostile.fxb"));
    // Mix must reach 1.0 and decay 0.33, which the test takes as their defaults, in place of the
    // values that are no number.
    ASSERT_TRUE (dispatchUntil ([&] { return mix() == 1.0f; }));
    EXPECT_FLOAT_EQ (processor.parameters.getRawParameterValue ("decay")->load(), 0.33f);
    dispatchFor (200);
    // After 200 ms of updates, every knob's value must be finite.
    for (auto* knob : knobsOf (editor))
        EXPECT_TRUE (std::isfinite (knob->getValue())) << knob->getName();

    input.clickCentre (childOf (bar(), "new text editor"));
    input.selectAll();
    input.type ("plain");
    input.clickCentre (childOf (bar(), "new button"));
    ASSERT_TRUE (dispatchUntil ([&] { return root.getChildFile ("plain.fxb").existsAsFile(); }));

    const auto saved = juce::parseXML (root.getChildFile ("plain.fxb"));
    ASSERT_NE (saved, nullptr);
    // The saved root has no attributes, so the extra one was not carried over; it has exactly
    // eight child elements, and mix is written as "1.0".
    EXPECT_EQ (saved->getNumAttributes(), 0);
    EXPECT_EQ (saved->getNumChildElements(), 8);
    EXPECT_EQ (saved->getChildByAttribute ("id", "mix")->getStringAttribute ("value"), "1.0");
}

TEST_F (PresetBrowserOnADesktop, ClosingTheWindowWithARowMenuOpenLeavesTheMenuNothingToReach)
{
    writeFile (root.getChildFile ("Hall.fxb"), "x");
    ASSERT_NO_FATAL_FAILURE (openWindow());
    auto& editor = *window->editor;
    input.click (editor, { 694, 59 });
    ASSERT_TRUE (dispatchUntil ([&] { return bar().isShowing(); }));

    // The wait confirms that a menu window exists before the editor is destroyed beneath it.
    input.clickCentre (waitForCell (0, "Hall.fxb"), 3);
    ASSERT_TRUE (dispatchUntil ([] { return openMenuWindow() != nullptr; }));

    // The window goes first and the menu is dismissed after, the order in which the menu could
    // still reach a deleted cell.
    window.reset();
    juce::PopupMenu::dismissAllActiveMenus();
    dispatchFor (200);

    // Hall.fxb still existing shows that dismissing the menu ran no row action such as Delete.
    EXPECT_TRUE (root.getChildFile ("Hall.fxb").existsAsFile());
}
} // namespace
