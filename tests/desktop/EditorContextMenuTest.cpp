/*
 * Checks through the editor's own window peer, as real clicks arrive, that a right click on the
 * editor's background or on a knob opens the context menu and a left click does not. It also
 * checks that on the preset page a right click landing on the preset bar itself opens no menu,
 * while one on a knob still does. Each test opens an editor at guiSize 0 as a desktop window,
 * sends a press and then a release to the peer, and asks dismissAllActiveMenus whether a menu came
 * up.
 */
#include <gtest/gtest.h>

#include "CaseName.h"

#include <optional>

#include "TemporaryHome.h"
#include "editor/EditorHarness.h"
#include "presets/PresetMain.h"

namespace
{
/** Presses and releases a mouse button over a point of a component on the desktop, the way
    the window system reports it. */
void clickOnDesktop (juce::Component& window, juce::Point<int> where, juce::ModifierKeys button)
{
    auto* peer = window.getPeer();
    ASSERT_NE (peer, nullptr);
    const auto position = where.toFloat();

    // The framework's record matches the pressed button during the press and is cleared before the
    // release, as with a real click.
    juce::ModifierKeys::currentModifiers = button;
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, button,
                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                            juce::Time::currentTimeMillis());

    juce::ModifierKeys::currentModifiers = {};
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, {},
                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                            juce::Time::currentTimeMillis());
}

/** A new editor at size XS, shown in a window of its own. */
PluginEditor& openOnDesktop (EditorHarness& harness)
{
    harness.globalData.guiSize = 0.0f;
    auto& editor = harness.open();
    editor.addToDesktop (0);
    editor.setVisible (true);
    return editor;
}

struct EditorClickCase
{
    const char* name;
    juce::ModifierKeys button;
    bool onAKnob;
    bool opensMenu;

    friend void PrintTo (const EditorClickCase& c, std::ostream* os) { *os << c.name; }
};

class EditorContextMenu : public testing::TestWithParam<EditorClickCase>
{
};

TEST_P (EditorContextMenu, OpensOnARightClickOnTheEditorOrAnyChild)
{
    const auto& c = GetParam();
    const TemporaryHome home;
    EditorHarness harness;
    auto& editor = openOnDesktop (harness);

    const auto* knob = knobsOf (editor).front();
    const auto where = c.onAKnob ? knob->getBounds().getCentre() : juce::Point<int> (2, 2);
    // Guards the setup: the knob's centre must hit the knob, and (2, 2) must hit something other
    // than that knob, or the case would test the wrong target.
    ASSERT_EQ (editor.getComponentAt (where) == knob, c.onAKnob);

    clickOnDesktop (editor, where, c.button);

    EXPECT_EQ (juce::PopupMenu::dismissAllActiveMenus(), c.opensMenu);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
}

const juce::ModifierKeys right { juce::ModifierKeys::rightButtonModifier };
const juce::ModifierKeys left { juce::ModifierKeys::leftButtonModifier };

INSTANTIATE_TEST_SUITE_P (Clicks, EditorContextMenu,
                          testing::Values (EditorClickCase { "RightOnTheBackground", right, false, true },
                                           EditorClickCase { "RightOnAKnob", right, true, true },
                                           EditorClickCase { "LeftOnAKnob", left, true, false }),
                          CaseName());
/** A point of the editor where the preset bar itself, not one of its children, is hit. */
std::optional<juce::Point<int>> pointOnThePresetBar (juce::Component& editor, PresetMain& bar)
{
    // Scans the bar's bounds, which are in editor coordinates because the bar is a direct child of
    // the editor, in 4-pixel steps. It answers the first sampled point where the hit test lands on
    // the bar itself, or nullopt when every sampled point lies on one of its children.
    const auto area = bar.getBounds();
    for (int y = area.getY(); y < area.getBottom(); y += 4)
        for (int x = area.getX(); x < area.getRight(); x += 4)
            if (editor.getComponentAt (x, y) == &bar)
                return juce::Point<int> (x, y);

    return std::nullopt;
}

TEST (EditorContextMenuOnThePresetPage, ARightClickInsideThePresetBarOpensNoMenu)
{
    const TemporaryHome home;
    EditorHarness harness;
    auto& editor = openOnDesktop (harness);
    clickGear (editor);

    PresetMain* bar = nullptr;
    for (auto* child : editor.getChildren())
        if (auto* presetMain = dynamic_cast<PresetMain*> (child))
            bar = presetMain;
    // Only direct children of the editor are searched, and the last PresetMain found is kept; the
    // next asserts require that it exists and shows after clickGear.
    ASSERT_NE (bar, nullptr);
    ASSERT_TRUE (bar->isVisible());
    const auto onTheBar = pointOnThePresetBar (editor, *bar);
    ASSERT_TRUE (onTheBar.has_value());

    clickOnDesktop (editor, *onTheBar, right);
    EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus());

    // The rest of the preset page keeps its menu.
    clickOnDesktop (editor, knobsOf (editor).front()->getBounds().getCentre(), right);
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
    // Lets the dismissed menu's messages run before the editor and the harness are destroyed.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
}
} // namespace
