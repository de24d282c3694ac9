/*
 * Tests the About window on a real desktop: where AboutUs::open places it for a given mouse
 * position and desktop scale, which controls its content holds and where, what it paints, and how
 * it goes away through its Close button, through closeButtonPressed or at framework shutdown. The
 * AboutWindow fixture holds a SafePointer to the window under test, and its destructor deletes
 * that window and resets the global scale, so a test may leave the window open. Tests that go
 * through the plug-in's menu call PluginMouseListener::PopupMenuResult with result 7 and find the
 * opened windows among the top-level windows. Pictures are checked by counting bright pixels and
 * by comparing two snapshots pixel by pixel.
 */
#include <gtest/gtest.h>

#include "CaseName.h"
#include "MessageLoop.h"
#include "RecordingOpener.h"
#include "TemporaryHome.h"
#include "editor/AboutUs.h"
#include "editor/PluginMouseListener.h"
#include "processor/GlobalData.h"
#include "processor/Settings.h"

namespace
{
// Searches depth-first in child order and checks each child before its own children, so a match
// nested inside an earlier child wins over a later sibling; answers nullptr when no component of
// the type exists below the parent.
template <typename ComponentType>
ComponentType* findDescendant (juce::Component& parent)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* typed = dynamic_cast<ComponentType*> (child))
            return typed;
        if (auto* nested = findDescendant<ComponentType> (*child))
            return nested;
    }
    return nullptr;
}

class AboutWindow : public testing::Test
{
protected:
    ~AboutWindow() override
    {
        // The SafePointer is already null when the window has deleted itself, and deleting nullptr
        // does nothing. The scale is reset so that a test which changed it leaves no scaled
        // desktop behind for the next test.
        delete window.getComponent();
        juce::Desktop::getInstance().setGlobalScaleFactor (1.0f);
    }

    juce::Component::SafePointer<AboutUs> window;
};

TEST_F (AboutWindow, OpensAtTheMouseDividedByTheDesktopScale)
{
    // The odd coordinates show that halving drops the half: 601 / 2 = 300.5 gives a left edge of
    // 300, and 401 / 2 = 200.5 gives a top edge of 200, for a window 300 by 300.
    juce::Desktop::setMousePosition ({ 601, 401 });
    juce::Desktop::getInstance().setGlobalScaleFactor (2.0f);

    window = AboutUs::open ("1.2.0");

    EXPECT_EQ (window->getBounds(), juce::Rectangle<int> (300, 200, 300, 300));
    EXPECT_EQ (window->getName(), "About");
    EXPECT_TRUE (window->isVisible());
    EXPECT_TRUE (window->isAlwaysOnTop());
    EXPECT_FALSE (window->isResizable());
    EXPECT_TRUE (window->isUsingNativeTitleBar());
    EXPECT_EQ (window->getBackgroundColour(), juce::Colour (0xFFFFFFFF));
}

TEST_F (AboutWindow, ShowsTheLinkAndTheCloseButtonAtFixedPlaces)
{
    window = AboutUs::open ("1.2.0");
    auto& content = *window->getContentComponent();

    // The first TextButton found is expected to be Close, because the content is expected to hold
    // no other TextButton ahead of it.
    auto* close = findDescendant<juce::TextButton> (content);
    ASSERT_NE (close, nullptr);
    EXPECT_EQ (close->getName(), "new button");
    EXPECT_EQ (close->getButtonText(), "Close");
    EXPECT_EQ (close->getBounds(), juce::Rectangle<int> (112, 240, 78, 24));
    EXPECT_EQ (close->getConnectedEdgeFlags(), juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);

    auto* link = findDescendant<juce::HyperlinkButton> (content);
    ASSERT_NE (link, nullptr);
    EXPECT_EQ (link->getButtonText(), "www.brekkon.example");
    EXPECT_EQ (link->getTooltip(), "www.brekkon.example");
    EXPECT_EQ (link->getBounds(), juce::Rectangle<int> (75, 137, 150, 20));
    EXPECT_EQ (link->findColour (juce::HyperlinkButton::textColourId), juce::Colour (0xFFFFFFFF));
}

juce::Image pictureOfContent (AboutUs& window)
{
    auto& content = *window.getContentComponent();
    // Renders the content and its children at scale 1, so picture coordinates match the content's
    // own coordinates.
    return content.createComponentSnapshot (content.getLocalBounds(), true, 1.0f);
}

// Counts the pixels whose brightness is above 0.9, which treats near-white anti-aliased text as
// white.
int whitePixelsIn (const juce::Image& picture, juce::Rectangle<int> area)
{
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (picture.getPixelAt (x, y).getBrightness() > 0.9f)
                ++count;
    return count;
}

// Stops at the first differing pixel, so it answers true only if every pixel in the area is equal.
bool samePixelsIn (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

TEST_F (AboutWindow, PaintsTheLogoAndTheVersionOnItsBackground)
{
    window = AboutUs::open ("1.2.0");
    const auto picture = pictureOfContent (*window);
    // A second window with a longer version string is snapshotted and deleted at once, so the
    // fixture owns only the first window.
    juce::Component::SafePointer<AboutUs> otherVersion (AboutUs::open ("10.20.30"));
    const auto otherPicture = pictureOfContent (*otherVersion);
    delete otherVersion.getComponent();

    EXPECT_EQ (picture.getPixelAt (5, 5), juce::Colour (0xFF30514C));
    EXPECT_GT (whitePixelsIn (picture, { 50, 30, 200, 36 }), 100); // the logo
    // The band between the logo and the version holds no white at all, which keeps the version's
    // band apart from the logo.
    EXPECT_EQ (whitePixelsIn (picture, { 0, 70, 300, 25 }), 0);

    // The version line lies in its own band and shows the version it was given.
    const juce::Rectangle<int> versionBand { 0, 100, 300, 24 };
    EXPECT_GT (whitePixelsIn (picture, versionBand), 20);
    EXPECT_FALSE (samePixelsIn (picture, otherPicture, versionBand));
    // Everything above the version band is identical for both versions, so the version string
    // changes only its own band.
    EXPECT_TRUE (samePixelsIn (picture, otherPicture, { 0, 0, 300, 100 }));
}

TEST_F (AboutWindow, CloseDeletesTheWindow)
{
    window = AboutUs::open ("1.2.0");
    auto* close = findDescendant<juce::TextButton> (*window->getContentComponent());
    ASSERT_NE (close, nullptr);

    close->triggerClick();

    // The message loop runs until the SafePointer goes null, so the check also passes when the
    // deletion arrives later as a message.
    EXPECT_TRUE (dispatchUntil ([&] { return window.getComponent() == nullptr; }));
}

TEST_F (AboutWindow, EachChoiceOfAboutOpensOneMoreWindow)
{
    const TemporaryHome home;
    Settings settings;
    GlobalData globalData { &settings };
    PluginMouseListener listener (&globalData, &settings);
    const int windowsBefore = juce::TopLevelWindow::getNumTopLevelWindows();

    // Two choices of the same result must open two windows rather than reuse the first.
    PluginMouseListener::PopupMenuResult { &listener }(7);
    PluginMouseListener::PopupMenuResult { &listener }(7);

    EXPECT_EQ (juce::TopLevelWindow::getNumTopLevelWindows(), windowsBefore + 2);

    // Walks backwards because each close takes a window off the top-level list, which shifts the
    // indices after it. The count is checked right after without running the message loop, so each
    // close must remove its window immediately.
    for (int i = juce::TopLevelWindow::getNumTopLevelWindows(); --i >= 0;)
        if (auto* about = dynamic_cast<AboutUs*> (juce::TopLevelWindow::getTopLevelWindow (i)))
            about->closeButtonPressed();

    EXPECT_EQ (juce::TopLevelWindow::getNumTopLevelWindows(), windowsBefore);
}

struct CornerCase
{
    const char* name;
    float desktopScale;

    // Makes googletest print a case by its name instead of its bytes.
    friend void PrintTo (const CornerCase& c, std::ostream* os) { *os << c.name; }
};

class AboutWindowAtTheCorner : public testing::TestWithParam<CornerCase>
{
protected:
    // The test reaches its window only through the top-level list, so any AboutUs still open is
    // closed here before the scale is reset.
    ~AboutWindowAtTheCorner() override
    {
        for (int i = juce::TopLevelWindow::getNumTopLevelWindows(); --i >= 0;)
            if (auto* about = dynamic_cast<AboutUs*> (juce::TopLevelWindow::getTopLevelWindow (i)))
                about->closeButtonPressed();
        juce::Desktop::getInstance().setGlobalScaleFactor (1.0f);
    }
};

// Chosen from a menu opened at the bottom-right corner of the display, the window moves back
// until all of it, the Close button included, lies inside the display's user area.
TEST_P (AboutWindowAtTheCorner, LiesInsideTheUserAreaWhenChosenAtTheBottomRight)
{
    const TemporaryHome home;
    Settings settings;
    GlobalData globalData { &settings };
    PluginMouseListener listener (&globalData, &settings);
    const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->totalArea;
    // The mouse is set to the last pixel of the primary display, so a window opened at the mouse
    // would hang off both the right and bottom edges.
    juce::Desktop::setMousePosition (screen.getBottomRight() - juce::Point<int> (1, 1));
    juce::Desktop::getInstance().setGlobalScaleFactor (GetParam().desktopScale);

    PluginMouseListener::PopupMenuResult { &listener }(7);

    AboutUs* window = nullptr;
    // Keeps the last AboutUs in the list, which is the one the choice has just opened.
    for (int i = 0; i < juce::TopLevelWindow::getNumTopLevelWindows(); ++i)
        if (auto* about = dynamic_cast<AboutUs*> (juce::TopLevelWindow::getTopLevelWindow (i)))
            window = about;
    ASSERT_NE (window, nullptr);

    const auto userArea = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    // For example, with a user area ending at 1920 by 1080, the window is expected at (1620, 780)
    // with size 300 by 300, flush with both edges.
    EXPECT_EQ (window->getBounds(),
               juce::Rectangle<int> (userArea.getRight() - 300, userArea.getBottom() - 300, 300, 300));
}

INSTANTIATE_TEST_SUITE_P (Scales, AboutWindowAtTheCorner,
                          testing::Values (CornerCase { "Unscaled", 1.0f }, CornerCase { "ScaledTwice", 2.0f }),
                          CaseName());

TEST_F (AboutWindow, TheLinkOpensTheHomePageWithoutAShell)
{
    const TemporaryHome home;
    // The opener records the address the link opens inside the temporary home, so no real browser
    // starts.
    RecordingOpener opener (home.folder());
    window = AboutUs::open ("1.2.0");
    auto* link = findDescendant<juce::HyperlinkButton> (*window->getContentComponent());
    ASSERT_NE (link, nullptr);

    // The click comes as a message: it has run once the messages posted before now have.
    link->triggerClick();
    ASSERT_TRUE (dispatchPosted());

    EXPECT_EQ (opener.waitForRecord(), "1\nhttps://www.brekkon.example");
}

// An About window left open when the framework shuts down, as it does when a host unloads the
// plug-in, is closed and deleted with it.
TEST (AboutWindowLifetime, AWindowStillOpenGoesWhenTheFrameworkShutsDown)
{
    // The statement runs in a separate run of the test program. The exit code is 0 only if
    // shutdownJuce_GUI deleted the window, which nulls the SafePointer.
    EXPECT_EXIT (
        {
            juce::Component::SafePointer<AboutUs> openWindow (AboutUs::open ("1.2.0"));
            juce::shutdownJuce_GUI();
            std::exit (openWindow.getComponent() == nullptr ? 0 : 1);
        },
        testing::ExitedWithCode (0), "");
}
} // namespace
