/*
 * Checks when PluginMouseListener::mouseDown opens its popup menu, with no window on the desktop:
 * a hand-made press goes straight to the listener on a small tree of plain components whose bar is
 * excluded through ignoreClicksInside. The framework's current modifiers and the event's own
 * modifiers are set independently, and the cases show that only the framework's record decides. A
 * press on the bar or on any component inside it opens nothing. Whether a menu came up is read
 * from dismissAllActiveMenus, which also closes it.
 */
#include <gtest/gtest.h>

#include "CaseName.h"

#include "TemporaryHome.h"
#include "editor/PluginMouseListener.h"
#include "processor/GlobalData.h"
#include "processor/Settings.h"

namespace
{
juce::MouseEvent pressOn (juce::Component& component, juce::ModifierKeys eventModifiers)
{
    const auto now = juce::Time::getCurrentTime();
    // The press lies at (5, 5) in the component, which is both the event's target and its original
    // component, and counts as a single click.
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), { 5.0f, 5.0f }, eventModifiers,
                             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &component, &component,
                             now, { 5.0f, 5.0f }, now, 1, false);
}

/** Stands for an editor with a child that has menus of its own, such as the preset bar. */
struct ComponentTree
{
    ComponentTree()
    {
        editor.setSize (200, 100);
        editor.addAndMakeVisible (knob);
        editor.addAndMakeVisible (bar);
        bar.addAndMakeVisible (cellInBar);
    }

    juce::Component editor, knob, bar, cellInBar;
};

enum class Target
{
    editor,
    knob,
    bar,
    cellInBar
};

struct PressCase
{
    const char* name;
    Target target;
    /** The buttons as the framework records them for its windows. */
    juce::ModifierKeys frameworkButtons;
    /** The buttons the event itself carries: never consulted. */
    juce::ModifierKeys eventButtons;
    bool opensMenu;

    friend void PrintTo (const PressCase& c, std::ostream* os) { *os << c.name; }
};

class ContextMenuOpening : public testing::TestWithParam<PressCase>
{
};

TEST_P (ContextMenuOpening, OnlyOnARightClickOutsideTheExcludedArea)
{
    const auto& c = GetParam();
    const TemporaryHome home;
    Settings settings;
    GlobalData globalData { &settings };
    ComponentTree tree;
    PluginMouseListener listener (&globalData, &settings);
    listener.ignoreClicksInside (tree.bar);

    juce::Component* targets[] = { &tree.editor, &tree.knob, &tree.bar, &tree.cellInBar };
    // The framework's record is set only for the press and cleared after it, so no button seems
    // held in later cases.
    juce::ModifierKeys::currentModifiers = c.frameworkButtons;
    listener.mouseDown (pressOn (*targets[static_cast<int> (c.target)], c.eventButtons));
    juce::ModifierKeys::currentModifiers = {};

    EXPECT_EQ (juce::PopupMenu::dismissAllActiveMenus(), c.opensMenu);
    // Lets the dismissed menu's pending messages run before the next case begins.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
}

const juce::ModifierKeys right { juce::ModifierKeys::rightButtonModifier };
const juce::ModifierKeys left { juce::ModifierKeys::leftButtonModifier };

INSTANTIATE_TEST_SUITE_P (
    Presses, ContextMenuOpening,
    testing::Values (PressCase { "RightOnTheEditor", Target::editor, right, right, true },
                     PressCase { "RightOnAChild", Target::knob, right, right, true },
                     PressCase { "LeftOnAChild", Target::knob, left, left, false },
                     PressCase { "FrameworkSaysRightEventSaysLeft", Target::knob, right, left, true },
                     PressCase { "FrameworkSaysLeftEventSaysRight", Target::knob, left, right, false },
                     PressCase { "RightOnTheExcludedArea", Target::bar, right, right, false },
                     PressCase { "RightInsideTheExcludedArea", Target::cellInBar, right, right, false }),
    CaseName());
} // namespace
