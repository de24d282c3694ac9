/*
 * Builds a preset bar outside any editor, wired to a settings object and shared global data, and
 * gives tests handles on its columns, name cells, name field and save button. open must run before
 * any accessor that dereferences bar, since bar stays empty until then. tick drives the bar's
 * timer by hand, so each test decides when the model's pending requests take effect. Lookups throw
 * std::runtime_error rather than returning null, so a missing component fails the test with a
 * message.
 */
#include "PresetBrowserHarness.h"

#include <stdexcept>

PresetBrowserHarness::PresetBrowserHarness (float guiSize) { globalData.guiSize = guiSize; }

PresetBrowserHarness::~PresetBrowserHarness() { bar.reset(); }

PresetMain& PresetBrowserHarness::open()
{
    bar = std::make_unique<PresetMain> (&settings, &globalData);
    // guiSize 0 gives the base 800 by 178; guiSize 1.0 doubles both, to 1600 by 356.
    const float k = 1.0f + globalData.guiSize;
    bar->setBounds (0, 0, static_cast<int> (800.0f * k), static_cast<int> (178.0f * k));
    return *bar;
}

juce::File PresetBrowserHarness::root() const
{
    return home.folder().getChildFile (".local/share/Brekkon Audio Atelier/Presets/Ambrivox");
}

void PresetBrowserHarness::listInColumn (const juce::File& folder, int columnIndex)
{
    // The model is given one less than the target column, so a folder meant for column 1 is passed
    // with column 0.
    model().openFolder (folder.getFullPathName().toStdString(), columnIndex - 1);
    // One tick lets the bar act on the request the model now holds.
    tick();
}

TableDemoComponent& PresetBrowserHarness::column (int index)
{
    if (auto* found = bar->getColumn (index))
        return *found;

    throw std::runtime_error ("no column " + std::to_string (index));
}

NameCell& PresetBrowserHarness::cell (int columnIndex, int row)
{
    auto& table = column (columnIndex).getTable();
    // The table only has cell components for rows in its content that are on screen, so it is
    // refreshed and scrolled before the lookup.
    table.updateContent();
    table.scrollToEnsureRowIsOnscreen (row);

    // Cells of table column id 2 must be NameCells; any other component, or none, throws.
    if (auto* found = dynamic_cast<NameCell*> (table.getCellComponent (2, row)))
        return *found;

    throw std::runtime_error ("no name cell at row " + std::to_string (row));
}

namespace
{
template <typename ComponentType>
ComponentType& childNamed (juce::Component& parent, const juce::String& name)
{
    for (auto* child : parent.getChildren())
        if (auto* typed = dynamic_cast<ComponentType*> (child); typed != nullptr && child->getName() == name)
            return *typed;

    throw std::runtime_error ("no child named " + name.toStdString());
}
} // namespace

juce::TextEditor& PresetBrowserHarness::nameField() { return childNamed<juce::TextEditor> (*bar, "new text editor"); }

juce::TextButton& PresetBrowserHarness::saveButton() { return childNamed<juce::TextButton> (*bar, "new button"); }

juce::MouseEvent clickOn (juce::Component& component, juce::ModifierKeys mods)
{
    // The position is the component's centre in its own coordinates, used both as the current
    // position and as the mouse-down position.
    const juce::Point<float> centre = component.getLocalBounds().getCentre().toFloat();
    const auto now = juce::Time::getCurrentTime();
    // The event and originating components are both the clicked component, with a click count of 1
    // and no drag.
    return { juce::Desktop::getInstance().getMainMouseSource(),
             centre,
             mods,
             juce::MouseInputSource::defaultPressure,
             juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation,
             juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY,
             &component,
             &component,
             now,
             centre,
             now,
             1,
             false };
}
