/*
 * Tests ClapEditorHost against FakeWindowHost, a minimal CLAP host that records timer
 * registrations and resize requests. Creating the editor host opens the processor's editor and
 * registers one host timer. A size change made inside the editor reaches the host as one
 * request_resize, but only while the test pumps that timer. Destroying the editor host closes the
 * editor and unregisters the timer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "processor/PluginProcessor.h"
#include "targets/clap/ClapEditorHost.h"

namespace
{
/** The host side of a window: timers on its main thread and the resize requests it got. */
struct FakeWindowHost
{
    // Ids of the timers currently registered; registering appends and unregistering removes.
    std::vector<clap_id> timers;
    // Every request_resize the plug-in made, in call order.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> resizeRequests;

    // Recovers the fake host from host_data, which the host member below sets to this.
    static FakeWindowHost& of (const clap_host_t* h) { return *static_cast<FakeWindowHost*> (h->host_data); }

    // register_timer ignores the period and always hands out id 7; a second registration would
    // append another 7, and one unregister would remove both.
    clap_host_timer_support_t timerSupport { [] (const clap_host_t* h, std::uint32_t, clap_id* id)
                                             {
                                                 *id = 7;
                                                 of (h).timers.push_back (*id);
                                                 return true;
                                             },
                                             [] (const clap_host_t* h, clap_id id)
                                             {
                                                 auto& timers = of (h).timers;
                                                 timers.erase (std::remove (timers.begin(), timers.end(), id),
                                                               timers.end());
                                                 return true;
                                             } };
    // Callbacks in clap_host_gui_t order: resize_hints_changed, request_resize, request_show,
    // request_hide, closed. Only request_resize records anything, and it always accepts.
    clap_host_gui_t gui { [] (const clap_host_t*) {},
                          [] (const clap_host_t* h, std::uint32_t width, std::uint32_t height)
                          {
                              of (h).resizeRequests.emplace_back (width, height);
                              return true;
                          },
                          [] (const clap_host_t*) { return true; }, [] (const clap_host_t*) { return true; },
                          [] (const clap_host_t*, bool) {} };

    // Offers timer support and GUI only; every other id gets null.
    static const void* extension (const clap_host_t* h, const char* id)
    {
        if (std::strcmp (id, CLAP_EXT_TIMER_SUPPORT) == 0)
            return &of (h).timerSupport;
        return std::strcmp (id, CLAP_EXT_GUI) == 0 ? &of (h).gui : nullptr;
    }

    // host_data points at this object, so a FakeWindowHost must not be copied or moved once the
    // plug-in holds its host pointer.
    clap_host_t host { CLAP_VERSION, this, "", "", "", "", extension, nullptr, nullptr, nullptr };
};

TEST (ClapEditorHost, AsksTheHostForRoomWhenTheEditorChangesItsOwnSize)
{
    PluginProcessor processor;
    FakeWindowHost fakeHost;
    auto editorHost = ClapEditorHost::create (processor, fakeHost.host);
    ASSERT_NE (editorHost, nullptr);
    // Creation registered exactly one timer, the one timerFired is called with below.
    ASSERT_EQ (fakeHost.timers, std::vector<clap_id> { 7 });
    // The editor's starting size.
    EXPECT_EQ (editorHost->size(), juce::Rectangle<int> (800, 178));

    auto* editor = processor.getActiveEditor();
    ASSERT_NE (editor, nullptr);
    // The size selector is found by component name among the editor's direct children.
    juce::ComboBox* sizeChoice = nullptr;
    for (auto* child : editor->getChildren())
        if (child->getName() == "comboBox_Size")
            sizeChoice = dynamic_cast<juce::ComboBox*> (child);
    ASSERT_NE (sizeChoice, nullptr);

    // The user picks "S"; the editor takes the choice asynchronously and resizes itself on its
    // next size tick, all driven by the host's timer.
    sizeChoice->setSelectedItemIndex (1);
    // Pumps timer 7 every 10 ms until the first resize request arrives, giving up after 10 s so a
    // broken chain fails instead of hanging.
    const auto deadline = juce::Time::getMillisecondCounter() + 10000;
    while (fakeHost.resizeRequests.empty() && juce::Time::getMillisecondCounter() < deadline)
    {
        editorHost->timerFired (7);
        juce::Thread::sleep (10);
    }

    // Choice index 1 turns the 800-wide editor into a 1000 × 222 one.
    EXPECT_EQ (editor->getWidth(), 1000);
    EXPECT_EQ (editorHost->size(), juce::Rectangle<int> (1000, 222));
    const std::vector<std::pair<std::uint32_t, std::uint32_t>> expected { { 1000, 222 } };
    // Exactly one request with the new size, not one per timer tick.
    EXPECT_EQ (fakeHost.resizeRequests, expected);

    // Destroying the editor host must close the editor and unregister its timer.
    editorHost.reset();
    EXPECT_EQ (processor.getActiveEditor(), nullptr);
    EXPECT_TRUE (fakeHost.timers.empty());
}
} // namespace
