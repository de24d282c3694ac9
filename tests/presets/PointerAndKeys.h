#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <string>

/** Real pointer and key events, made by the X server's test extension, so that they reach the
    windows exactly as a user's would: through the server, the framework's event loop and its
    own pointer-state queries. Each step lets the message loop run until the event has arrived. */
class PointerAndKeys
{
public:
    PointerAndKeys();
    ~PointerAndKeys();

    /** False without a display or without the test extension. */
    bool isAvailable() const { return display != nullptr; }

    void click (juce::Component& target, juce::Point<int> local, int button = 1);
    void clickCentre (juce::Component& target, int button = 1) { click (target, centreOf (target), button); }
    void doubleClickCentre (juce::Component& target);
    void drag (juce::Component& target, juce::Point<int> from, juce::Point<int> to);

    /** Types lower-case letters, digits and spaces. */
    void type (const std::string& text);
    void pressReturn();
    void selectAll();

    static juce::Point<int> centreOf (juce::Component& target) { return target.getLocalBounds().getCentre(); }

private:
    void moveTo (juce::Component& target, juce::Point<int> local);
    void fakeButton (int number, bool down);
    void button (int number, bool down);
    void key (unsigned long keySymbol, bool down);
    void settle (int milliseconds = 60);

    void* display = nullptr;

    JUCE_DECLARE_NON_COPYABLE (PointerAndKeys)
};

/** The popup menu on the desktop, or null when none is open. */
juce::Component* openMenuWindow();

/** Clicks the menu's item at that position, counting from 0. */
void chooseMenuItem (PointerAndKeys& input, int itemIndex);
