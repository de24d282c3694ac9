#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

#include "presets/PresetMain.h"
#include "presets/TableDemoComponent.h"
#include "processor/GlobalData.h"
#include "processor/Settings.h"
#include "TemporaryHome.h"
#include "TestFiles.h"

using NameCell = TableDemoComponent::EditableTextCustomComponent;

/** A preset bar on its own, with the shared state a processor would hand it, in a temporary
    home. Tests run the bar's, columns' and cells' timer ticks themselves, one at a time. */
class PresetBrowserHarness
{
public:
    explicit PresetBrowserHarness (float guiSize = 0.0f);
    ~PresetBrowserHarness();

    /** Makes the bar and gives it the size of the preset page's lower half. */
    PresetMain& open();

    juce::File root() const;
    void tick() { bar->timerCallback(); }
    /** Asks for the folder in that column, as a click on its row would, and runs one tick. */
    void listInColumn (const juce::File& folder, int column);

    TableDemoComponent& column (int index);
    /** The name cell of that row, made by the column's table. */
    NameCell& cell (int columnIndex, int row);
    PresetBrowserModel& model() { return bar->getModel(); }
    juce::TextEditor& nameField();
    juce::TextButton& saveButton();

    TemporaryHome home;
    Settings settings;
    GlobalData globalData { &settings };
    std::unique_ptr<PresetMain> bar;
};

/** A click on a component as the framework would report it, with those buttons and keys. */
juce::MouseEvent clickOn (juce::Component& component, juce::ModifierKeys mods);
