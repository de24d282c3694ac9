/*
 * Tests for the preset bar (PresetMain) and its model. They cover how a typed name becomes a save
 * request, and which names request nothing. They check how preset selections, folder opens,
 * rescans and the ignore flag are ordered within one tick. Further tests check the layout at each
 * GUI size and the widgets' initial setup. Two end-to-end tests use the real editor and processor,
 * where requests travel on the bar's and the processor's own timers.
 */
#include <gtest/gtest.h>

#include "CaseName.h"

#include "editor/EditorHarness.h"
#include "OpenEditor.h"
#include "processor/PresetFixture.h"
#include "PresetBrowserHarness.h"

namespace
{
// One save case: typed is the text in the name field; requestedFile is the file name expected
// under the current folder.
struct SaveNameCase
{
    const char* name;
    const char* typed;
    const char* requestedFile;

    friend void PrintTo (const SaveNameCase& c, std::ostream* os) { *os << c.name; }
};

class SaveName : public testing::TestWithParam<SaveNameCase>
{
};

TEST_P (SaveName, RequestsTheFileInTheCurrentFolder)
{
    PresetBrowserHarness harness;
    harness.open();
    harness.nameField().setText (juce::String::fromUTF8 (GetParam().typed));

    // triggerClick goes through the message loop, so the request is waited for below rather than
    // checked at once.
    harness.saveButton().triggerClick();

    ASSERT_TRUE (dispatchUntil ([&] { return harness.globalData.presetSaveRequested; }));
    EXPECT_EQ (harness.globalData.presetSavePath, pathOf (harness.root()) + "/" + GetParam().requestedFile);
}

// These rules match renaming: "" becomes ".fxb", "fxb" becomes "fxb.fxb" because no ".fxb" with
// its dot is present, and "Hall.FXB" becomes "Hall.FXB.fxb".
INSTANTIATE_TEST_SUITE_P (Names, SaveName,
                          testing::Values (SaveNameCase { "Plain", "Hall", "Hall.fxb" },
                                           SaveNameCase { "WithExtension", "Hall.fxb", "Hall.fxb" },
                                           SaveNameCase { "CapitalExtension", "Hall.FXB", "Hall.FXB.fxb" },
                                           SaveNameCase { "ExtensionInside", "a.fxb.old", "a.fxb.old" },
                                           SaveNameCase { "Empty", "", ".fxb" },
                                           SaveNameCase { "ShortName", "fxb", "fxb.fxb" },
                                           SaveNameCase { "Dot", ".", "..fxb" },
                                           SaveNameCase { "TwoDots", "..", "...fxb" },
                                           SaveNameCase { "OutsideAscii", "H\xc3\xa4ll", "H\xc3\xa4ll.fxb" }),
                          CaseName());

class UnusableSaveName : public testing::TestWithParam<const char*>
{
};

TEST_P (UnusableSaveName, RequestsNothing)
{
    PresetBrowserHarness harness;
    harness.open();
    harness.nameField().setText (GetParam());

    // Calling buttonClicked directly runs the save synchronously, so the flags can be checked
    // straight after.
    harness.bar->buttonClicked (&harness.saveButton());

    EXPECT_FALSE (harness.globalData.presetSaveRequested);
    EXPECT_EQ (harness.globalData.presetSavePath, "");
}

// Any name with a "/", absolute or with a ".." part, leaves both the flag and the path untouched.
INSTANTIATE_TEST_SUITE_P (Names, UnusableSaveName, testing::Values ("../Hall", "Bank/Hall", "/tmp/Hall"));

TEST (PresetBar, SavesIntoTheFolderOfTheLastClickedColumn)
{
    PresetBrowserHarness harness;
    const auto bank = harness.root().getChildFile ("Bank");
    bank.createDirectory();
    harness.open();
    harness.listInColumn (bank, 1);

    auto& table = harness.column (1).getTable();
    // A click on column 1's empty background makes Bank the current folder, so the save lands
    // there.
    harness.column (1).backgroundClicked (clickOn (table, juce::ModifierKeys::leftButtonModifier));
    harness.nameField().setText ("Hall");
    harness.bar->buttonClicked (&harness.saveButton());

    EXPECT_EQ (harness.globalData.presetSavePath, pathOf (bank.getChildFile ("Hall.fxb")));
    EXPECT_EQ (harness.model().lastClickColumn, 0);
}

TEST (PresetBar, ChoosingAPresetRequestsItsLoadAndShowsItsName)
{
    PresetBrowserHarness harness;
    harness.open();
    const auto first = harness.root().getChildFile ("First.fxb").getFullPathName().toStdString();
    const auto second = harness.root().getChildFile ("Second.fxb").getFullPathName().toStdString();

    harness.model().selectPreset (first);
    harness.model().selectPreset (second);
    // Two selections within one tick: only the later one reaches globalData, and the field shows
    // its file name with the extension.
    harness.tick();

    EXPECT_TRUE (harness.globalData.presetLoadRequested);
    EXPECT_EQ (harness.globalData.presetLoadPath, second);
    EXPECT_EQ (harness.nameField().getText(), "Second.fxb");
}

TEST (PresetBar, AFolderOpenedAfterAPresetInOneTickReplacesTheLoad)
{
    PresetBrowserHarness harness;
    const auto bank = harness.root().getChildFile ("Bank");
    bank.createDirectory();
    harness.open();

    harness.model().selectPreset (harness.root().getChildFile ("x.fxb").getFullPathName().toStdString());
    // Opening a folder in the same tick drops the pending preset load.
    harness.listInColumn (bank, 1);

    EXPECT_FALSE (harness.globalData.presetLoadRequested);
    EXPECT_EQ (harness.column (1).getFolderPath(), pathOf (bank));
}

TEST (PresetBar, ASavedPresetIsListedAtTheTickAfterTheOneThatNoticesIt)
{
    PresetBrowserHarness harness;
    harness.open();
    writeFile (harness.root().getChildFile ("Hall.fxb"), "x");
    harness.globalData.presetSaved = true;

    // The first tick only clears presetSaved, so the new file is not listed yet.
    harness.tick();
    EXPECT_FALSE (harness.globalData.presetSaved);
    EXPECT_EQ (harness.column (0).getNumRows(), 0);

    harness.tick();
    EXPECT_EQ (harness.column (0).getNames(), juce::StringArray ("Hall.fxb"));
}

TEST (PresetBar, AnIgnoredOpenDropsOnlyTheNextFolderOpen)
{
    PresetBrowserHarness harness;
    const auto bank = harness.root().getChildFile ("Bank");
    bank.createDirectory();
    harness.open();
    harness.model().ignoreNextOpen = true;

    harness.model().selectPreset (harness.root().getChildFile ("x.fxb").getFullPathName().toStdString());
    harness.tick();
    EXPECT_TRUE (harness.globalData.presetLoadRequested);
    // A preset load does not use up ignoreNextOpen.
    EXPECT_TRUE (harness.model().ignoreNextOpen);

    harness.listInColumn (bank, 1);
    // The next folder open is dropped and clears the flag; the open after it goes ahead.
    EXPECT_EQ (harness.bar->getColumn (1), nullptr);
    EXPECT_FALSE (harness.model().ignoreNextOpen);

    harness.listInColumn (bank, 1);
    EXPECT_NE (harness.bar->getColumn (1), nullptr);
}

TEST (PresetBar, OneTickTakesRescanBeforeFolderOpen)
{
    PresetBrowserHarness harness;
    const auto bank = harness.root().getChildFile ("Bank");
    bank.createDirectory();
    harness.open();
    auto* rootColumn = &harness.column (0);

    // The dropped open is the rescan, which the tick takes first; the folder open goes ahead.
    harness.model().ignoreNextOpen = true;
    harness.model().rescanPath = harness.root().getFullPathName().toStdString();
    harness.model().rescanColumn = 0;
    harness.model().rescanRequested = true;
    harness.listInColumn (bank, 1);

    // Column 0 is still the same object and Bank opens, so only the rescan was dropped.
    EXPECT_EQ (&harness.column (0), rootColumn);
    EXPECT_EQ (harness.column (1).getFolderPath(), pathOf (bank));
    EXPECT_FALSE (harness.model().ignoreNextOpen);
}

TEST (PresetBar, ItsOwnTimerCarriesARequestOut)
{
    PresetBrowserHarness harness;
    harness.open();
    const auto preset = harness.root().getChildFile ("Hall.fxb").getFullPathName().toStdString();

    harness.model().selectPreset (preset);

    // No harness.tick here: the bar's own timer must carry the selection out while the message
    // loop runs.
    EXPECT_TRUE (dispatchUntil ([&] { return harness.globalData.presetLoadRequested; }));
    EXPECT_EQ (harness.globalData.presetLoadPath, preset);
}

struct BarPlace
{
    const char* name;
    float size;
    int barHeight;
    // Expected bounds of the name field. Each value is the XS value times 1 + size, rounded down:
    // width 150 at size 0.25 gives 187.5, so 187.
    juce::Rectangle<int> nameField;
    juce::Rectangle<int> saveButton;

    friend void PrintTo (const BarPlace& c, std::ostream* os) { *os << c.name; }
};

class PresetBarGeometry : public testing::TestWithParam<BarPlace>
{
};

TEST_P (PresetBarGeometry, NameFieldAndSaveButtonFollowTheSize)
{
    PresetBrowserHarness harness (GetParam().size);
    auto& bar = harness.open();
    bar.setSize (bar.getWidth(), GetParam().barHeight);

    juce::Image canvas (juce::Image::ARGB, bar.getWidth(), bar.getHeight(), true);
    juce::Graphics g (canvas);
    // Painted into an image so that the bar's own drawing can be checked as well as its layout.
    bar.paintEntireComponent (g, false);

    EXPECT_EQ (harness.nameField().getBounds(), GetParam().nameField);
    EXPECT_EQ (harness.saveButton().getBounds(), GetParam().saveButton);
    // The bottom-left pixel must be fully opaque, so the bar paints down to its last row.
    EXPECT_EQ (canvas.getPixelAt (0, bar.getHeight() - 1).getAlpha(), 255);
}

// The save button sits below the field at each size, with the same x and size as the field.
INSTANTIATE_TEST_SUITE_P (FiveSizes, PresetBarGeometry,
                          testing::Values (BarPlace { "XS", 0.0f, 178, { 641, 129, 150, 15 }, { 641, 153, 150, 15 } },
                                           BarPlace { "S", 0.25f, 222, { 801, 161, 187, 18 }, { 801, 190, 187, 18 } },
                                           BarPlace { "M", 0.5f, 266, { 961, 193, 225, 22 }, { 961, 228, 225, 22 } },
                                           BarPlace { "L", 0.75f, 311, { 1121, 225, 262, 26 }, { 1121, 267, 262, 26 } },
                                           BarPlace {
                                               "XL", 1.0f, 355, { 1282, 258, 300, 30 }, { 1282, 305, 300, 30 } }),
                          CaseName());

TEST (PresetBar, NameFieldAndSaveButtonAsSetUp)
{
    PresetBrowserHarness harness;
    harness.open();
    auto& field = harness.nameField();
    auto& save = harness.saveButton();

    EXPECT_EQ (field.getText(), "Presetname");
    EXPECT_FALSE (field.isMultiLine());
    EXPECT_FALSE (field.getReturnKeyStartsNewLine());
    EXPECT_FALSE (field.isReadOnly());
    EXPECT_FALSE (field.isPopupMenuEnabled());
    EXPECT_EQ (field.findColour (juce::TextEditor::textColourId), juce::Colour (0xffffffff));
    EXPECT_EQ (field.findColour (juce::TextEditor::backgroundColourId), juce::Colour (0x00000000));
    EXPECT_EQ (field.findColour (juce::TextEditor::highlightColourId), juce::Colour (0xff000000));
    EXPECT_EQ (save.getButtonText(), "Save");
    EXPECT_EQ (save.findColour (juce::TextButton::buttonColourId), juce::Colour (0xb3b2b2b2));
}

TEST (PresetBar, TakesItsPlaceOnThePresetPageOnly)
{
    const TemporaryHome home;
    EditorHarness editorHarness;
    editorHarness.globalData.guiSize = 0.0f;
    auto& editor = editorHarness.open();
    PresetMain* bar = nullptr;
    for (auto* child : editor.getChildren())
        if (auto* found = dynamic_cast<PresetMain*> (child))
            bar = found;
    ASSERT_NE (bar, nullptr);
    // The bar exists from the start but stays hidden until the gear opens the preset page.
    EXPECT_FALSE (bar->isVisible());

    clickGear (editor);

    EXPECT_TRUE (bar->isVisible());
    // At guiSize 0 the bar fills an 800 × 178 area starting at y 178.
    EXPECT_EQ (bar->getBounds(), juce::Rectangle<int> (0, 178, 800, 178));
    // btn_ignoreMix comes later in the child order, so it stays in front of the bar.
    EXPECT_GT (editor.getIndexOfChildComponent (&namedChild<juce::ToggleButton> (editor, "btn_ignoreMix")),
               editor.getIndexOfChildComponent (bar));
}

TEST (PresetBar, AChosenPresetReachesTheParametersThroughBothTimers)
{
    const TemporaryHome home;
    PluginProcessor processor;
    const OpenEditor window (processor);
    PresetMain* bar = nullptr;
    for (auto* child : window.editor->getChildren())
        if (auto* found = dynamic_cast<PresetMain*> (child))
            bar = found;
    ASSERT_NE (bar, nullptr);
    ASSERT_TRUE (bar->getPresetRoot().has_value());
    const auto preset = juce::File (*bar->getPresetRoot()).getChildFile ("Quarter.fxb");
    writeFile (preset, stateXml ({ { "mix", "0.25" } }));
    auto* mix = processor.parameters.getRawParameterValue ("mix");
    // The starting value must differ, or the wait below could pass without any load.
    ASSERT_NE (mix->load(), 0.25f);

    bar->getModel().selectPreset (preset.getFullPathName().toStdString());

    // The bar's timer posts the load request, and the processor's timer applies it; dispatchUntil
    // lets both run.
    EXPECT_TRUE (dispatchUntil ([&] { return mix->load() == 0.25f; }));
}
} // namespace
