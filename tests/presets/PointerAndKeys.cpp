#include "PointerAndKeys.h"

#include "editor/EditorHarness.h"

// After every framework header: Xlib's macros (None, Status, Bool ...) would clash with them.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace
{
Display* asDisplay (void* display) { return static_cast<Display*> (display); }
} // namespace

PointerAndKeys::PointerAndKeys()
{
    Display* opened = XOpenDisplay (nullptr);
    if (opened == nullptr)
        return;

    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!XTestQueryExtension (opened, &eventBase, &errorBase, &major, &minor))
    {
        XCloseDisplay (opened);
        return;
    }

    display = opened;
}

PointerAndKeys::~PointerAndKeys()
{
    if (display != nullptr)
        XCloseDisplay (asDisplay (display));
}

void PointerAndKeys::settle (int milliseconds)
{
    // Once the server has answered, it has made the events and stamped their times: the wait
    // below keeps this step's events that far apart from the next step's in the server's time,
    // however long the server took to get to them.
    XSync (asDisplay (display), False);
    dispatchFor (milliseconds);
}

void PointerAndKeys::moveTo (juce::Component& target, juce::Point<int> local)
{
    const auto screen = target.localPointToGlobal (local);
    XTestFakeMotionEvent (asDisplay (display), -1, screen.x, screen.y, CurrentTime);
    settle();
}

void PointerAndKeys::fakeButton (int number, bool down)
{
    XTestFakeButtonEvent (asDisplay (display), static_cast<unsigned int> (number), down ? True : False, CurrentTime);
}

void PointerAndKeys::button (int number, bool down)
{
    fakeButton (number, down);
    settle();
}

void PointerAndKeys::click (juce::Component& target, juce::Point<int> local, int number)
{
    moveTo (target, local);
    // Sent together: a menu that the press opens takes a release it sees more than a quarter
    // of a second later for a choice, and a loaded machine can take that long between steps.
    fakeButton (number, true);
    fakeButton (number, false);
    // Far enough apart that two clicks never count as one double click.
    settle (500);
}

void PointerAndKeys::doubleClickCentre (juce::Component& target)
{
    moveTo (target, centreOf (target));
    // Sent together, so that a slow machine cannot spread them beyond a double click's time.
    for (int i = 0; i < 2; ++i)
    {
        fakeButton (1, true);
        fakeButton (1, false);
    }
    settle (200);
}

void PointerAndKeys::drag (juce::Component& target, juce::Point<int> from, juce::Point<int> to)
{
    moveTo (target, from);
    button (1, true);
    for (int step = 1; step <= 10; ++step)
        moveTo (target, from + (to - from) * step / 10);
    button (1, false);
    settle (300);
}

void PointerAndKeys::key (unsigned long keySymbol, bool down)
{
    const auto code = XKeysymToKeycode (asDisplay (display), keySymbol);
    XTestFakeKeyEvent (asDisplay (display), code, down ? True : False, CurrentTime);
    settle (20);
}

void PointerAndKeys::type (const std::string& text)
{
    for (const char c : text)
    {
        const auto symbol = c == ' ' ? static_cast<unsigned long> (XK_space) : static_cast<unsigned long> (c);
        key (symbol, true);
        key (symbol, false);
    }
    settle();
}

void PointerAndKeys::pressReturn()
{
    key (XK_Return, true);
    key (XK_Return, false);
    settle();
}

void PointerAndKeys::selectAll()
{
    key (XK_Control_L, true);
    key (XK_a, true);
    key (XK_a, false);
    key (XK_Control_L, false);
    settle();
}

juce::Component* openMenuWindow()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = desktop.getComponent (i); window->getName() == "menu" && window->isShowing())
            return window;

    return nullptr;
}

void chooseMenuItem (PointerAndKeys& input, int itemIndex)
{
    dispatchUntil ([] { return openMenuWindow() != nullptr; });
    auto* menu = openMenuWindow();
    if (menu == nullptr || itemIndex >= menu->getNumChildComponents())
        throw std::runtime_error ("no menu item " + std::to_string (itemIndex));

    // A menu takes no click in its first quarter of a second.
    dispatchFor (300);
    auto& item = *menu->getChildComponent (itemIndex);
    input.click (item, PointerAndKeys::centreOf (item));
    dispatchUntil ([] { return openMenuWindow() == nullptr; });
}
