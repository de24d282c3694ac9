/*
 * Helpers for editor tests. EditorHarness builds a PluginEditor from objects it owns, and closes
 * it by telling the processor before destroying it. Free functions find children by type or name,
 * click the gear and read a file's first line.
 */
#include "EditorHarness.h"

#include <gtest/gtest.h>

EditorHarness::EditorHarness()
{
    // The bypass button becomes a toggle that starts off, without notifying listeners.
    bypassButton.setClickingTogglesState (true);
    bypassButton.setToggleable (true);
    bypassButton.setToggleState (false, juce::dontSendNotification);
}

// Closing in the destructor makes sure the processor hears of the editor's deletion.
EditorHarness::~EditorHarness() { close(); }

PluginEditor& EditorHarness::open()
{
    openEditor = std::make_unique<PluginEditor> (processor, &globalData, &settings, &meter, &inputLabel, &densityLabel,
                                                 &preDelayLabel, &sizeLabel, &decayLabel, &mixLabel, &outputLabel,
                                                 &bypassButton);
    return *openEditor;
}

void EditorHarness::close()
{
    // With no editor open, close does nothing, so the destructor may follow an explicit close.
    if (openEditor == nullptr)
        return;

    // The processor is told while the editor still exists, before reset destroys it.
    processor.editorBeingDeleted (openEditor.get());
    openEditor.reset();
}

std::vector<juce::Slider*> knobsOf (juce::Component& editor)
{
    std::vector<juce::Slider*> knobs;
    for (auto* child : editor.getChildren())
        if (auto* knob = dynamic_cast<juce::Slider*> (child))
            knobs.push_back (knob);
    return knobs;
}

RoundMeter& meterOf (juce::Component& editor)
{
    for (auto* child : editor.getChildren())
        if (auto* meter = dynamic_cast<RoundMeter*> (child))
            return *meter;

    throw std::runtime_error ("no meter");
}

void clickGear (juce::Component& editor)
{
    const int heightBefore = editor.getHeight();
    namedChild<juce::ImageButton> (editor, "new button").triggerClick();
    // The height changes on a later message, so the loop is pumped; the test fails if the height
    // never changes.
    EXPECT_TRUE (dispatchUntil ([&] { return editor.getHeight() != heightBefore; }));
}

// Out-of-range indexing of a StringArray yields an empty string, so an empty or missing file gives
// "".
juce::String firstLineOf (const juce::File& file) { return juce::StringArray::fromLines (file.loadFileAsString())[0]; }
