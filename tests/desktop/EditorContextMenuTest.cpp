#include <gtest/gtest.h>

#include "TemporaryHome.h"
#include "editor/EditorHarness.h"

namespace
{
/** Presses and releases a mouse button over a point of a component on the desktop, the way
    the window system reports it. */
void clickOnDesktop (juce::Component& window, juce::Point<int> where, juce::ModifierKeys button)
{
    auto* peer = window.getPeer();
    ASSERT_NE (peer, nullptr);
    const auto position = where.toFloat();

    juce::ModifierKeys::currentModifiers = button;
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, button,
                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                            juce::Time::currentTimeMillis());

    juce::ModifierKeys::currentModifiers = {};
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, {},
                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                            juce::Time::currentTimeMillis());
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
    harness.globalData.guiSize = 0.0f;
    auto& editor = harness.open();
    editor.addToDesktop (0);
    editor.setVisible (true);

    const auto* knob = knobsOf (editor).front();
    const auto where = c.onAKnob ? knob->getBounds().getCentre() : juce::Point<int> (2, 2);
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
                          [] (const testing::TestParamInfo<EditorClickCase>& info)
                          { return std::string (info.param.name); });
} // namespace
