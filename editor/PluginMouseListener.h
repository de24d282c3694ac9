#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

#include "UpdateRequest.h"

class GlobalData;
class Settings;

/** Opens the editor's context menu on a right click anywhere in the editor: the five window
    sizes, "Search for Update", "About" and "Website". */
class PluginMouseListener : public juce::MouseListener
{
public:
    PluginMouseListener (GlobalData* globalDataToUse, Settings* settingsToUse);
    ~PluginMouseListener() override;

    void mouseDown (const juce::MouseEvent& event) override;

    /** Right clicks on this component or anything inside it open no menu: it has menus of its own. */
    void ignoreClicksInside (juce::Component& area);

    /** The menu's items, all enabled and none ticked. */
    static juce::PopupMenu createMenu();

    /** Acts on the menu's choice when it closes. A choice that arrives after the listener is
        gone (its editor was closed while the menu was open) is dropped. */
    struct PopupMenuResult
    {
        juce::WeakReference<PluginMouseListener> listener;

        void operator() (int result) const;
    };

private:
    GlobalData* globalData;
    Settings* settings;
    juce::Component::SafePointer<juce::Component> ignoredArea;
    /** The request of "Search for Update"; it ends with the listener, and so with its editor. */
    std::unique_ptr<UpdateRequest> updateSearch;

    JUCE_DECLARE_WEAK_REFERENCEABLE (PluginMouseListener)
    JUCE_DECLARE_NON_COPYABLE (PluginMouseListener)
};
