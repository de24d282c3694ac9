#include "AboutUs.h"

#include <algorithm>
#include <vector>

#include "AboutUsContent.h"

namespace
{
constexpr int windowSize = 300;
const juce::Colour windowBackground { 0xFFFFFFFF };

/** Every About window still open. The framework deletes this list when it shuts down, which
    closes the windows. */
class OpenAboutWindows : private juce::DeletedAtShutdown
{
public:
    ~OpenAboutWindows() override
    {
        while (!windows.empty())
            delete windows.back();

        clearSingletonInstance();
    }

    void add (AboutUs* window) { windows.push_back (window); }

    void remove (AboutUs* window)
    {
        windows.erase (std::remove (windows.begin(), windows.end(), window), windows.end());
    }

    JUCE_DECLARE_SINGLETON (OpenAboutWindows, true)

private:
    std::vector<AboutUs*> windows;
};

JUCE_IMPLEMENT_SINGLETON (OpenAboutWindows)
} // namespace

AboutUs* AboutUs::open (const std::string& version)
{
    auto* window = new AboutUs (juce::String::fromUTF8 (version.c_str()));

    if (auto* openWindows = OpenAboutWindows::getInstance())
        openWindows->add (window);

    return window;
}

AboutUs::AboutUs (const juce::String& version)
    : DocumentWindow ("About", windowBackground, juce::DocumentWindow::allButtons, true)
{
    setContentOwned (new AboutUsContent (version), false);
    setSize (windowSize, windowSize);

    const auto mouse = juce::Desktop::getInstance().getMainMouseSource().getScreenPosition();
    const juce::Point<int> corner (static_cast<int> (mouse.x), static_cast<int> (mouse.y));
    juce::Rectangle<int> bounds (corner.x, corner.y, windowSize, windowSize);

    // Opened near the bottom or the right edge, the window would show little more than its
    // title: it moves back until it lies inside the user area of the display at the mouse.
    if (const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForPoint (corner))
        bounds = bounds.constrainedWithin (display->userArea);

    setBounds (bounds);

    setResizable (false, false);
    setUsingNativeTitleBar (true);
    setVisible (true);
    toFront (true);
    setAlwaysOnTop (true);
}

AboutUs::~AboutUs()
{
    if (auto* openWindows = OpenAboutWindows::getInstanceWithoutCreating())
        openWindows->remove (this);
}

void AboutUs::closeButtonPressed() { delete this; }
