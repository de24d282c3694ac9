/*
 * Checks on a real desktop that keys typed into the editor's window change no parameter and no
 * page, also right after a click on the bypass lamp or the gear, and that clicking the lamp still
 * toggles bypass. EditorOnDesktop owns a temporary home, a processor and its open editor, shows
 * the editor in a titled window and waits until it has a peer. Its click and type methods send
 * events through that peer, then run the message loop briefly so their effects land before the
 * test reads values. A page change shows up as a change of the editor's height.
 */
#include <gtest/gtest.h>

#include "OpenEditor.h"
#include "TemporaryHome.h"
#include "CaseName.h"
#include "MessageLoop.h"

namespace
{
/** The processor's editor in a window of its own on the desktop, as a host shows it. */
struct EditorOnDesktop
{
    EditorOnDesktop()
    {
        auto& editor = *open.editor;
        editor.setTopLeftPosition (100, 100);
        editor.addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        editor.setVisible (true);
        // Events can go through the peer only once the window shows and has one; the extra 100 ms
        // lets the messages still pending from showing the window run first.
        EXPECT_TRUE (dispatchUntil ([&] { return editor.isShowing() && editor.getPeer() != nullptr; }));
        juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
    }

    juce::ComponentPeer& peer() { return *open.editor->getPeer(); }

    /** A press and release of the left mouse button over the child, through the window. */
    void click (juce::Component& child)
    {
        // The editor is the top-level component, so its coordinates are the peer's, and the
        // child's centre is converted into them.
        const auto centre = open.editor->getLocalPoint (&child, child.getLocalBounds().getCentre()).toFloat();
        const auto time = juce::Time::currentTimeMillis();
        // A press and then a release 50 ms later over the same point make one left click.
        peer().handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, centre,
                                 juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 0.0f, 0.0f, time);
        peer().handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, centre, juce::ModifierKeys(), 0.0f,
                                 0.0f, time + 50);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    }

    /** A key typed into the window, the way the window system or a host hands it on. */
    void type (const juce::KeyPress& key)
    {
        peer().handleKeyPress (key);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    }

    juce::Component& child (const juce::String& name)
    {
        // Only direct children are searched. A missing name throws, which googletest reports as a
        // failure of the test rather than a crash.
        for (auto* c : open.editor->getChildren())
            if (c->getName() == name)
                return *c;

        throw std::runtime_error ("no child named " + name.toStdString());
    }

    // Members are built in this order and destroyed in reverse, so the editor closes before its
    // processor and the temporary home goes last.
    TemporaryHome home;
    PluginProcessor processor;
    OpenEditor open { processor };
};

struct ClickedControl
{
    const char* name;
    const char* componentName;
};

void PrintTo (const ClickedControl& c, std::ostream* out) { *out << c.name; }

class KeysAfterAClick : public testing::TestWithParam<ClickedControl>
{
};

// A click on the lamp or the gear must leave no keyboard focus behind that a later Return or
// space would turn into another click.
TEST_P (KeysAfterAClick, ChangeNeitherBypassNorPage)
{
    EditorOnDesktop window;
    auto* bypass = window.processor.parameters.getParameter ("bypass");
    // The lamp is the child named "bypass" and the gear the one named "new button".
    auto& control = window.child (GetParam().componentName);

    window.click (control);
    const auto bypassAfterClick = bypass->getValue();
    const auto heightAfterClick = window.open.editor->getHeight();
    // Passing true also counts focus held by any child of the control.
    EXPECT_FALSE (control.hasKeyboardFocus (true));

    for (const auto& key : { juce::KeyPress (juce::KeyPress::returnKey), juce::KeyPress (juce::KeyPress::spaceKey) })
    {
        window.type (key);
        EXPECT_EQ (bypass->getValue(), bypassAfterClick) << key.getTextDescription();
        EXPECT_EQ (window.open.editor->getHeight(), heightAfterClick) << key.getTextDescription();
    }
}

INSTANTIATE_TEST_SUITE_P (Controls, KeysAfterAClick,
                          testing::Values (ClickedControl { "bypass_lamp", "bypass" },
                                           ClickedControl { "gear", "new button" }),
                          CaseName());

TEST (EditorKeyboard, ClickingTheLampStillTogglesBypass)
{
    EditorOnDesktop window;
    auto* bypass = window.processor.parameters.getParameter ("bypass");

    // The normalised bypass value is expected to go from 0 to 1 and back with each click.
    window.click (window.child ("bypass"));
    EXPECT_EQ (bypass->getValue(), 1.0f);

    window.click (window.child ("bypass"));
    EXPECT_EQ (bypass->getValue(), 0.0f);
}

TEST (EditorKeyboard, KeysTypedIntoTheWindowChangeNoParameter)
{
    EditorOnDesktop window;
    std::vector<float> before;
    // Every parameter's normalised value is taken once, and each key's result is compared against
    // this first snapshot, so any change is reported with the key and the parameter index.
    for (auto* parameter : window.processor.getParameters())
        before.push_back (parameter->getValue());

    for (const auto& key : { juce::KeyPress (juce::KeyPress::returnKey), juce::KeyPress (juce::KeyPress::spaceKey),
                             juce::KeyPress (juce::KeyPress::upKey), juce::KeyPress (juce::KeyPress::rightKey),
                             juce::KeyPress (juce::KeyPress::pageUpKey), juce::KeyPress (juce::KeyPress::tabKey) })
    {
        window.type (key);

        for (int i = 0; i < static_cast<int> (before.size()); ++i)
            EXPECT_EQ (window.processor.getParameters()[i]->getValue(), before[static_cast<size_t> (i)])
                << key.getTextDescription() << ", parameter " << i;
    }
}
} // namespace
