/*
 * Builds the processor's editor inside a plain window component, embeds that window in a host
 * window, and keeps JUCE's messages moving by dispatching them each time a host timer, registered
 * at creation, fires. create succeeds only when the host can register that timer, and the
 * destructor unregisters it after the editor and window are gone. When the editor resizes itself,
 * the window follows, and the host is asked to resize only for a size it has not yet accepted.
 */
#include "ClapEditorHost.h"

namespace
{
// Often enough for the editor's repaints and the meter's 60 ms animation to look smooth.
constexpr std::uint32_t messageTimerMs = 10;
} // namespace

std::unique_ptr<ClapEditorHost> ClapEditorHost::create (juce::AudioProcessor& processor, const clap_host_t& host)
{
    const auto* timers =
        host.get_extension != nullptr
            ? static_cast<const clap_host_timer_support_t*> (host.get_extension (&host, CLAP_EXT_TIMER_SUPPORT))
            : nullptr;
    if (timers == nullptr || timers->register_timer == nullptr || timers->unregister_timer == nullptr)
        return nullptr;

    clap_id timerId = CLAP_INVALID_ID;
    // A host that refuses the timer gets no editor, since messages are dispatched only from
    // timerFired.
    if (!timers->register_timer (&host, messageTimerMs, &timerId))
        return nullptr;

    return std::unique_ptr<ClapEditorHost> (new ClapEditorHost (processor, host, *timers, timerId));
}

ClapEditorHost::ClapEditorHost (juce::AudioProcessor& processorToShow, const clap_host_t& hostToUse,
                                const clap_host_timer_support_t& hostTimers, clap_id timer)
    : processor (processorToShow),
      host (hostToUse),
      timers (hostTimers),
      timerId (timer),
      window (std::make_unique<juce::Component>()),
      editor (processorToShow.createEditorIfNeeded())
{
    window->setOpaque (true);
    window->addAndMakeVisible (*editor);
    fitWindowToEditor();
    sizeKnownToHost = size(); // the host asks for it before it makes room
    editor->addComponentListener (this);
}

ClapEditorHost::~ClapEditorHost()
{
    editor->removeComponentListener (this);
    // The processor is told before the editor is destroyed, so it stops holding the editor as its
    // active one; the timer is unregistered only after the editor and window are gone.
    processor.editorBeingDeleted (editor.get());
    editor.reset();
    window.reset();
    timers.unregister_timer (&host, timerId);
}

juce::Rectangle<int> ClapEditorHost::size() const
{
    const auto* peer = window->getPeer();
    // Before the window has a peer the scale is 1; a 400 by 300 window on a peer scaling by 1.5 is
    // reported as 600 by 450.
    const auto scale = peer != nullptr ? peer->getPlatformScaleFactor() : 1.0;
    return { juce::roundToInt (window->getWidth() * scale), juce::roundToInt (window->getHeight() * scale) };
}

bool ClapEditorHost::setParent (unsigned long x11Window)
{
    // A null handle is refused; a window already embedded is taken off its current parent before
    // it is added to the new one.
    if (x11Window == 0)
        return false;

    if (window->isOnDesktop())
        window->removeFromDesktop();

    window->addToDesktop (0, reinterpret_cast<void*> (x11Window));
    window->setVisible (true);
    messageThread.syncWindowSystem();
    // Reports whether the window actually ended up on the desktop.
    return window->isOnDesktop();
}

bool ClapEditorHost::setVisible (bool shouldBeVisible)
{
    window->setVisible (shouldBeVisible);
    messageThread.syncWindowSystem();
    return true;
}

void ClapEditorHost::timerFired (clap_id firedId)
{
    // Timers the host fires for other ids are ignored.
    if (firedId == timerId)
        messageThread.dispatchPendingMessages();
}

void ClapEditorHost::componentMovedOrResized (juce::Component&, bool, bool wasResized)
{
    // Moves are ignored; only a change of size can need the host's attention.
    if (!wasResized)
        return;

    fitWindowToEditor();

    // The editor may set its size several times over while it lays itself out; the host only
    // needs to hear of a size that differs from the one it has.
    const auto physical = size();
    if (physical == sizeKnownToHost)
        return;

    const auto* hostGui = host.get_extension != nullptr
                              ? static_cast<const clap_host_gui_t*> (host.get_extension (&host, CLAP_EXT_GUI))
                              : nullptr;
    // If the host has no resize call or refuses, sizeKnownToHost keeps the old size, so the next
    // resize asks again.
    if (hostGui != nullptr && hostGui->request_resize != nullptr
        && hostGui->request_resize (&host, static_cast<std::uint32_t> (physical.getWidth()),
                                    static_cast<std::uint32_t> (physical.getHeight())))
        sizeKnownToHost = physical;
}

void ClapEditorHost::fitWindowToEditor()
{
    // The editor sits at the window's origin and the window takes exactly its size, so size()
    // measures the editor.
    editor->setTopLeftPosition (0, 0);
    window->setSize (editor->getWidth(), editor->getHeight());
}
