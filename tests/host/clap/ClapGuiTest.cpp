/*
 * Tests the CLAP GUI extension. It checks that only embedded X11 windows are offered, that no
 * window is created without host timer support, and that calls are refused while no window exists.
 * It also checks that the window has the editor's size and the host cannot change it. With a real
 * X server, it embeds the editor into a host window, then hides and destroys it. The editor
 * advances only when the host's timers fire, which runTimers does by calling on_timer for every
 * timer the host holds.
 */
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <cstdlib>
#include <cstring>

#include "ClapTestHost.h"
#include "TemporaryHome.h"

namespace
{
const clap_plugin_gui_t& guiOf (const ClapInstance& instance)
{
    return instance.extension<clap_plugin_gui_t> (CLAP_EXT_GUI);
}

// Each of the given rounds fires every timer the host currently holds once, in the host's own
// order.
void runTimers (const ClapInstance& instance, const TestHost& host, int times)
{
    const auto& timers = instance.extension<clap_plugin_timer_support_t> (CLAP_EXT_TIMER_SUPPORT);
    for (int i = 0; i < times; ++i)
        for (const auto& [id, period] : host.timers)
            timers.on_timer (instance.plugin, id);
}

TEST (ClapGuiApi, EmbedsInAnX11WindowOnly)
{
    TestHost host;
    ClapInstance instance (host);
    const auto& gui = guiOf (instance);

    EXPECT_TRUE (gui.is_api_supported (instance.plugin, CLAP_WINDOW_API_X11, false));
    // Floating windows are refused; only embedding is offered.
    EXPECT_FALSE (gui.is_api_supported (instance.plugin, CLAP_WINDOW_API_X11, true));
    EXPECT_FALSE (gui.is_api_supported (instance.plugin, "wayland", false));
    // A null API name is refused rather than dereferenced.
    EXPECT_FALSE (gui.is_api_supported (instance.plugin, nullptr, false));

    const char* api = nullptr;
    bool floating = true;
    ASSERT_TRUE (gui.get_preferred_api (instance.plugin, &api, &floating));
    EXPECT_STREQ (api, CLAP_WINDOW_API_X11);
    EXPECT_FALSE (floating);

    EXPECT_FALSE (gui.create (instance.plugin, "wayland", false));
    EXPECT_FALSE (gui.create (instance.plugin, CLAP_WINDOW_API_X11, true));
}

TEST (ClapGuiApi, NeedsTheHostsTimersToDriveTheWindow)
{
    TestHost host;
    // This host answers no timer support, and without it create fails.
    host.offersTimers = false;
    ClapInstance instance (host);
    EXPECT_FALSE (guiOf (instance).create (instance.plugin, CLAP_WINDOW_API_X11, false));
}

TEST (ClapGuiApi, RefusesCallsWithoutAWindow)
{
    TestHost host;
    ClapInstance instance (host);
    const auto& gui = guiOf (instance);
    std::uint32_t width = 0, height = 0;
    // A window that looks valid; every call still fails because no GUI was created.
    clap_window_t window {};
    window.api = CLAP_WINDOW_API_X11;
    window.x11 = 1;

    EXPECT_FALSE (gui.get_size (instance.plugin, &width, &height));
    EXPECT_FALSE (gui.set_parent (instance.plugin, &window));
    EXPECT_FALSE (gui.show (instance.plugin));
    EXPECT_FALSE (gui.hide (instance.plugin));
    gui.destroy (instance.plugin);
}

TEST (ClapGuiApi, HasTheEditorsSizeWhichTheHostCannotChange)
{
    // A temporary home whose GUI settings file holds Size = 0.5; with it the editor reports 1200 ×
    // 266.
    const TemporaryHome home;
    ASSERT_TRUE (home.settingsFolder().createDirectory());
    ASSERT_TRUE (home.guiSettingsFile().replaceWithText ("Size = 0.5;\n"));

    TestHost host;
    ClapInstance instance (host);
    const auto& gui = guiOf (instance);
    ASSERT_TRUE (gui.create (instance.plugin, CLAP_WINDOW_API_X11, false));
    // Only one window per instance; a second create fails while the first exists.
    EXPECT_FALSE (gui.create (instance.plugin, CLAP_WINDOW_API_X11, false)) << "a second window";
    // create registered exactly one host timer.
    ASSERT_EQ (host.timers.size(), 1u);

    std::uint32_t width = 0, height = 0;
    ASSERT_TRUE (gui.get_size (instance.plugin, &width, &height));
    EXPECT_EQ (width, 1200u);
    EXPECT_EQ (height, 266u);

    EXPECT_FALSE (gui.can_resize (instance.plugin));
    EXPECT_FALSE (gui.set_scale (instance.plugin, 2.0)) << "JUCE follows the desktop's scale itself";
    clap_gui_resize_hints_t hints {};
    EXPECT_FALSE (gui.get_resize_hints (instance.plugin, &hints));
    // set_size is accepted only for the size the editor already has.
    EXPECT_TRUE (gui.set_size (instance.plugin, 1200, 266));
    EXPECT_FALSE (gui.set_size (instance.plugin, 640, 480));

    gui.destroy (instance.plugin);
    // destroy unregisters the timer and leaves no window, so get_size fails again.
    EXPECT_TRUE (host.timers.empty());
    EXPECT_FALSE (gui.get_size (instance.plugin, &width, &height));
}

TEST (ClapGui, ShowsAndHidesInsideAHostWindow)
{
    // Skips without an X display, since the test needs a real parent window.
    if (std::getenv ("DISPLAY") == nullptr)
        GTEST_SKIP() << "needs an X server";

    // Like any host with a toolkit, this one survives X errors: without a window manager the
    // plug-in's window properties name atoms that do not exist, and Xlib's default handler
    // would end the process.
    XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });

    auto* display = XOpenDisplay (nullptr);
    ASSERT_NE (display, nullptr);
    // A 1000 × 400 parent, larger than the editor, so the child's own size can be read.
    const auto parent = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, 1000, 400, 0, 0, 0);
    XMapWindow (display, parent);
    XFlush (display);

    {
        TestHost host;
        ClapInstance instance (host);
        const auto& gui = guiOf (instance);
        ASSERT_TRUE (gui.create (instance.plugin, CLAP_WINDOW_API_X11, false));

        clap_window_t window {};
        window.api = CLAP_WINDOW_API_X11;
        window.x11 = parent;
        ASSERT_TRUE (gui.set_parent (instance.plugin, &window));
        ASSERT_TRUE (gui.show (instance.plugin));
        // Twenty timer rounds let the editor create and map its window under the parent.
        runTimers (instance, host, 20);

        // The editor's window is now a child of the host's.
        ::Window root = 0, parentOfParent = 0, *children = nullptr;
        unsigned int childCount = 0;
        // XQueryTree reports the parent's children; the plug-in's window must be the only one.
        ASSERT_NE (XQueryTree (display, parent, &root, &parentOfParent, &children, &childCount), 0);
        EXPECT_EQ (childCount, 1u);
        XWindowAttributes attributes {};
        if (childCount == 1)
        {
            XGetWindowAttributes (display, children[0], &attributes);
            // The child has the editor's 800 × 178 size.
            EXPECT_EQ (attributes.width, 800);
            EXPECT_EQ (attributes.height, 178);
            EXPECT_EQ (attributes.map_state, IsViewable);
        }

        ASSERT_TRUE (gui.hide (instance.plugin));
        // Five rounds are given for the hide to reach the X window.
        runTimers (instance, host, 5);
        if (childCount == 1)
        {
            XGetWindowAttributes (display, children[0], &attributes);
            EXPECT_NE (attributes.map_state, IsViewable);
        }
        // The child list from XQueryTree is Xlib-allocated and must be freed with XFree.
        XFree (children);

        gui.destroy (instance.plugin);
        EXPECT_TRUE (host.timers.empty());

        // Window id 0 is refused.
        window.x11 = 0;
        EXPECT_FALSE (gui.set_parent (instance.plugin, &window));
    }

    // The parent is destroyed only after the instance's scope has ended, so the plug-in's window
    // is gone before its parent.
    XDestroyWindow (display, parent);
    XCloseDisplay (display);
}
} // namespace
