/*
 * Tests the plugin editor window as a user drives it: the five-entry size choice, the gear that
 * switches between the main page and a taller page, and the bypass, ignore-mix and value-label
 * controls. Each test first creates a TemporaryHome so the settings file the editor writes lands
 * in a throwaway folder. It then opens an editor through EditorHarness, or through OpenEditor
 * around its own PluginProcessor. Many changes reach the window only through the message loop, so
 * the tests use dispatchUntil to wait for a condition and dispatchFor to keep messages running
 * long enough for a wrong late change to show.
 */
#include <gtest/gtest.h>

#include "EditorHarness.h"
#include "editor/CustomTypeface.h"
#include "OpenEditor.h"
#include "TemporaryHome.h"

namespace
{
// setSelectedId is called with the ComboBox default, an asynchronous change notification, so the
// editor only sees the new size once messages are dispatched.
void chooseSize (juce::Component& editor, int comboId)
{
    namedChild<juce::ComboBox> (editor, "comboBox_Size").setSelectedId (comboId);
}

// Compares exact pixel sizes, so the expected sizes in the tests must match the editor's rounding.
bool hasSize (const juce::Component& editor, int width, int height)
{
    return editor.getWidth() == width && editor.getHeight() == height;
}

TEST (EditorWindow, OffersTheFiveSizes)
{
    const TemporaryHome home;
    EditorHarness harness;
    // Starts at the smallest scale so the expected sizes below are known; the tests after it do
    // the same.
    harness.globalData.guiSize = 0.0f;
    auto& sizeChoice = namedChild<juce::ComboBox> (harness.open(), "comboBox_Size");

    EXPECT_FALSE (sizeChoice.isTextEditable());
    EXPECT_EQ (sizeChoice.getTextWhenNoChoicesAvailable(), "(no choices)");
    EXPECT_EQ (sizeChoice.getTextWhenNothingSelected(), "");
    // ASSERT rather than EXPECT, so the loop never reads past the items that exist.
    ASSERT_EQ (sizeChoice.getNumItems(), 5);
    const char* names[] = { "XS", "S", "M", "L", "XL" };
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ (sizeChoice.getItemText (i), names[i]);
        // Item ids are one-based: XS is id 1 and XL is id 5, which is why chooseSize later passes
        // 4 for L.
        EXPECT_EQ (sizeChoice.getItemId (i), i + 1);
    }
}

TEST (EditorWindow, ChoosingLReachesTheWindowThroughTheTimer)
{
    const TemporaryHome home;
    EditorHarness harness;
    harness.globalData.guiSize = 0.0f;
    auto& editor = harness.open();
    // The gear switches to the taller page, which at the smallest scale is 800 x 356, twice the
    // main page's 178.
    clickGear (editor);
    ASSERT_TRUE (hasSize (editor, 800, 356));

    // Id 4 is L; the lines below expect it to store 0.75, resize the taller page to 1400 x 622 and
    // write "Size = 0.75;" as the settings file's first line.
    chooseSize (editor, 4);

    EXPECT_TRUE (dispatchUntil ([&] { return hasSize (editor, 1400, 622); }));
    EXPECT_EQ (harness.globalData.guiSize, 0.75f);
    EXPECT_EQ (firstLineOf (home.guiSettingsFile()), "Size = 0.75;");
    // The bypass button's bounds are expected to be rescaled along with the window.
    EXPECT_EQ (harness.bypassButton.getBounds(), juce::Rectangle<int> (475, 177, 105, 105));

    clickGear (editor);
    // Back on the main page at scale 0.75, the height drops to 311.
    EXPECT_TRUE (hasSize (editor, 1400, 311));
}

// The meter repaints the window every 60 ms, so a paint often falls between the choice and
// the combo box's asynchronous change message; the choice must survive it.
TEST (EditorWindow, ChoiceSurvivesAPaintBeforeTheChangeMessage)
{
    const TemporaryHome home;
    EditorHarness harness;
    harness.globalData.guiSize = 0.5f;
    auto& editor = harness.open();
    auto& sizeChoice = namedChild<juce::ComboBox> (editor, "comboBox_Size");
    // Lets the startup messages and the first meter ticks run before the choice is made.
    dispatchFor (50);

    chooseSize (editor, 4);
    // Paints the editor synchronously, standing in for a meter repaint that lands before the
    // asynchronous change message.
    editor.createComponentSnapshot (editor.getLocalBounds());

    EXPECT_TRUE (dispatchUntil ([&] { return harness.globalData.guiSize == 0.75f; }));
    // Keeps messages running well past several meter periods, so a later paint or timer that
    // reverted the choice would show in the checks below.
    dispatchFor (300);
    EXPECT_EQ (harness.globalData.guiSize, 0.75f);
    EXPECT_EQ (sizeChoice.getText(), "L");
    EXPECT_EQ (firstLineOf (home.guiSettingsFile()), "Size = 0.75;");
    EXPECT_EQ (editor.getWidth(), 1400);
}

TEST (EditorWindow, LeavesTheTypefaceOfOtherWindowsAlone)
{
    const TemporaryHome home;
    // The embedded typeface is shared, so its pointer identifies it in every comparison below.
    const auto embedded = getCustomTypeface().getTypefacePtr();
    EditorHarness harness;

    harness.open();
    // Opening an editor must change neither a plain Font's typeface nor the process's default
    // look-and-feel.
    EXPECT_NE (juce::Font (15.0f).getTypefacePtr(), embedded);
    EXPECT_NE (juce::LookAndFeel::getDefaultLookAndFeel().getTypefaceForFont (juce::Font (15.0f)), embedded);

    harness.close();
    EXPECT_NE (juce::Font (15.0f).getTypefacePtr(), embedded);
}

TEST (EditorWindow, TwoInstancesEachFollowTheirOwnSize)
{
    const TemporaryHome home;
    // Each harness has its own globalData, so each editor must follow only its own size.
    EditorHarness first, second;
    first.globalData.guiSize = 0.0f;
    second.globalData.guiSize = 0.0f;
    auto& firstEditor = first.open();
    auto& secondEditor = second.open();

    chooseSize (firstEditor, 5);
    EXPECT_TRUE (dispatchUntil ([&] { return hasSize (firstEditor, 1600, 355); }));
    // Gives the second editor's timer time to react; it must stay at the smallest main-page size.
    dispatchFor (400);
    EXPECT_TRUE (hasSize (secondEditor, 800, 178));

    // The second switches to the size the first already has; the first must not move.
    chooseSize (secondEditor, 5);
    EXPECT_TRUE (dispatchUntil ([&] { return hasSize (secondEditor, 1600, 355); }));

    // Id 2 is S, which the test expects to make the first window 1000 x 222 while the second stays
    // at XL.
    chooseSize (firstEditor, 2);
    EXPECT_TRUE (dispatchUntil ([&] { return hasSize (firstEditor, 1000, 222); }));
    dispatchFor (400);
    EXPECT_TRUE (hasSize (secondEditor, 1600, 355));
}

TEST (EditorWindow, ReopeningShowsTheSameTextsBypassAndHalvedLevels)
{
    const TemporaryHome home;
    PluginProcessor processor;

    juce::Component* meterComponent = nullptr;
    {
        OpenEditor open (processor);
        auto& editor = *open.editor;
        namedChild<juce::Label> (editor, "label_input").setText ("-3.5 dB", juce::dontSendNotification);
        namedChild<juce::Label> (editor, "label_mix").setText ("40%", juce::dontSendNotification);
        // Sends a notification so the processor's bypass parameter is set as a click would set it.
        namedChild<juce::DrawableButton> (editor, "bypass").setToggleState (true, juce::sendNotification);

        auto& meter = meterOf (editor);
        // Only the previous levels are set; the reopened editor is expected to show half of each,
        // 8 becoming 4 and 6 becoming 3, in both the current and the previous level.
        meter.previousInputLevel = 8.0f;
        meter.previousOutputLevel = 6.0f;
        // Kept so the reopened editor can be shown to use the same meter component rather than a
        // new one.
        meterComponent = &meter;
        // Leaves the taller page open at close, so the height check below shows that reopening
        // does not keep it.
        clickGear (editor);
    }

    OpenEditor reopened (processor);
    auto& editor = *reopened.editor;
    EXPECT_EQ (namedChild<juce::Label> (editor, "label_input").getText(), "-3.5 dB");
    EXPECT_EQ (namedChild<juce::Label> (editor, "label_mix").getText(), "40%");
    EXPECT_TRUE (namedChild<juce::DrawableButton> (editor, "bypass").getToggleState());
    EXPECT_EQ (processor.parameters.getRawParameterValue ("bypass")->load(), 1.0f);

    auto& meter = meterOf (editor);
    // The meter outlives the editor: the reopened window shows the very component the first one
    // had.
    EXPECT_EQ (&meter, meterComponent);
    EXPECT_EQ (meter.inputLevel.load(), 4.0f);
    EXPECT_EQ (meter.previousInputLevel.load(), 4.0f);
    EXPECT_EQ (meter.outputLevel.load(), 3.0f);
    EXPECT_EQ (meter.previousOutputLevel.load(), 3.0f);

    // Every editor opens on the main page.
    EXPECT_EQ (editor.getHeight(), 178);
    EXPECT_FALSE (namedChild<juce::ToggleButton> (editor, "btn_ignoreMix").isVisible());
}

TEST (EditorWindow, BypassShowsAParameterChangedWhileNoEditorWasOpen)
{
    const TemporaryHome home;
    PluginProcessor processor;
    auto& bypass = *processor.parameters.getParameter ("bypass");

    // Runs once with bypass on and once with it off, so a button that always started in one state
    // would fail.
    for (const float state : { 1.0f, 0.0f })
    {
        bypass.setValueNotifyingHost (state);
        OpenEditor open (processor);
        // The toggle is expected to read the stored parameter when the editor opens, on when its
        // value is above 0.5.
        EXPECT_EQ (namedChild<juce::DrawableButton> (*open.editor, "bypass").getToggleState(), state > 0.5f);
    }
}

TEST (EditorWindow, BypassButtonAndParameterMoveTogetherWhileOpen)
{
    const TemporaryHome home;
    EditorHarness harness;
    harness.open();
    auto& bypass = *harness.processor.parameters.getParameter ("bypass");

    // The click reaches the parameter only through the message loop, hence the wait.
    harness.bypassButton.triggerClick();
    EXPECT_TRUE (dispatchUntil ([&] { return bypass.getValue() == 1.0f; }));
    EXPECT_TRUE (harness.bypassButton.getToggleState());

    // The parameter change reaches the button asynchronously in the other direction as well.
    bypass.setValueNotifyingHost (0.0f);
    EXPECT_TRUE (dispatchUntil ([&] { return !harness.bypassButton.getToggleState(); }));

    // Once the editor is gone the button no longer follows the parameter.
    harness.close();
    bypass.setValueNotifyingHost (1.0f);
    // Gives any leftover listener time to act; the button, owned by the harness, must keep its old
    // state.
    dispatchFor (100);
    EXPECT_FALSE (harness.bypassButton.getToggleState());
}

TEST (EditorWindow, IgnoreMixMirrorsTheSharedValueAcrossEditors)
{
    const TemporaryHome home;
    EditorHarness harness;
    // Set before the first editor opens, so the toggle must read the shared value when it is
    // built.
    harness.globalData.ignoreMix = true;

    {
        auto& toggle = namedChild<juce::ToggleButton> (harness.open(), "btn_ignoreMix");
        EXPECT_EQ (toggle.getButtonText(), "Ignore Mix");
        EXPECT_TRUE (toggle.getToggleState());

        toggle.triggerClick();
        EXPECT_TRUE (dispatchUntil ([&] { return !harness.globalData.ignoreMix; }));
        // Closing and reopening shows that the next editor starts from the value the click left in
        // globalData.
        harness.close();
    }

    auto& toggle = namedChild<juce::ToggleButton> (harness.open(), "btn_ignoreMix");
    EXPECT_FALSE (toggle.getToggleState());
    toggle.triggerClick();
    EXPECT_TRUE (dispatchUntil ([&] { return harness.globalData.ignoreMix; }));
}

TEST (EditorWindow, ValueLabelsAreCentredReadOnlyAndKeepTheirTexts)
{
    const TemporaryHome home;
    EditorHarness harness;
    // Text set before the editor opens, to show that opening keeps it.
    harness.inputLabel.setText ("0.0 dB", juce::dontSendNotification);
    auto& editor = harness.open();

    // The value labels belong to the harness and are only placed in the editor while it is open.
    for (auto* label : { &harness.inputLabel, &harness.densityLabel, &harness.preDelayLabel, &harness.sizeLabel,
                         &harness.decayLabel, &harness.mixLabel, &harness.outputLabel })
    {
        EXPECT_EQ (label->getParentComponent(), &editor);
        EXPECT_EQ (label->getJustificationType(), juce::Justification::centred);
        EXPECT_FALSE (label->isEditable());
        // 0xFF000000 is opaque black in ARGB, for both the label text and its editor text.
        EXPECT_EQ (label->findColour (juce::Label::textColourId).getARGB(), 0xFF000000u);
        EXPECT_EQ (label->findColour (juce::TextEditor::textColourId).getARGB(), 0xFF000000u);
    }
    EXPECT_EQ (harness.inputLabel.getText(), "0.0 dB");

    auto& sizeCaption = namedChild<juce::Label> (editor, "label_pluginSize");
    EXPECT_EQ (sizeCaption.getText(), "Size: ");
    // The caption in front of the size choice is left-aligned, unlike the centred value labels.
    EXPECT_EQ (sizeCaption.getJustificationType(), juce::Justification::centredLeft);

    harness.close();
    // Closing removes the labels from the editor without clearing their texts.
    EXPECT_EQ (harness.inputLabel.getParentComponent(), nullptr);
    EXPECT_EQ (harness.inputLabel.getText(), "0.0 dB");
}
} // namespace
