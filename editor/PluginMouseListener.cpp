/*
 * Turns a right mouse press in the editor into a context menu. The menu lists the size steps
 * first, then three items that start an update search, open the About window and open the product
 * website. mouseDown drops presses inside the ignored area and presses without the right button,
 * then shows the menu asynchronously. PopupMenuResult acts on the chosen id later through a weak
 * reference, so a choice that arrives after the listener is gone does nothing.
 */
#include "PluginMouseListener.h"

#include "../platform/DesktopOpener.h"
#include "../processor/GlobalData.h"
#include "../processor/Settings.h"
#include "AboutUs.h"
#include "MakerAddresses.h"
#include "SizeStep.h"

namespace
{
enum MenuItem
{
    // These ids start above the size items' combo ids 1 to 5, so one result number identifies
    // either kind of item.
    searchForUpdateItem = 6,
    aboutItem = 7,
    websiteItem = 8
};

constexpr const char* productPagePath = "/ambrivox/";
} // namespace

PluginMouseListener::PluginMouseListener (GlobalData* globalDataToUse, Settings* settingsToUse)
    : globalData (globalDataToUse),
      settings (settingsToUse)
{
}

PluginMouseListener::~PluginMouseListener() = default;

// Held as a SafePointer: once the area is deleted, the check in mouseDown sees null and no longer
// ignores any press.
void PluginMouseListener::ignoreClicksInside (juce::Component& area) { ignoredArea = &area; }

void PluginMouseListener::mouseDown (const juce::MouseEvent& event)
{
    if (auto* area = ignoredArea.getComponent())
        if (event.originalComponent == area || area->isParentOf (event.originalComponent))
            return;

    // The framework's own record of the buttons, as it keeps it for its windows.
    if (!juce::ModifierKeys::currentModifiers.isRightButtonDown())
        return;

    // showMenuAsync returns at once; the callback holds only a weak reference to this listener.
    createMenu().showMenuAsync (juce::PopupMenu::Options(),
                                juce::ModalCallbackFunction::create (PopupMenuResult { this }));
}

juce::PopupMenu PluginMouseListener::createMenu()
{
    juce::PopupMenu menu;

    // The size items share their ids with the size combo box.
    for (const auto& step : allSizeSteps())
        menu.addItem (step.comboId, step.name);

    menu.addSeparator();
    menu.addItem (searchForUpdateItem, "Search for Update");
    menu.addSeparator();
    menu.addItem (aboutItem, "About");
    menu.addSeparator();
    menu.addItem (websiteItem, "Website");
    return menu;
}

void PluginMouseListener::PopupMenuResult::operator() (int result) const
{
    auto* target = listener.get();
    if (target == nullptr)
        return;

    // Size ids are tried first; 0, which the menu reports when dismissed, matches no step and
    // falls through to default.
    if (const auto* step = findSizeStepForComboId (result))
    {
        // The editor's timer lays the window out again once it sees the new size.
        target->globalData->setSize (step->size);
        return;
    }

    switch (result)
    {
        case searchForUpdateItem:
            // The new request is built first; the assignment then destroys any previous one, whose
            // destructor cancels its fetch and waits for its thread.
            target->updateSearch = std::make_unique<UpdateRequest> (*target->settings);
            break;
        case aboutItem:
            AboutUs::open (target->settings->version);
            break;
        case websiteItem:
            platform::openWithDesktop (websiteAddress() + productPagePath);
            break;
        default:
            break;
    }
}
