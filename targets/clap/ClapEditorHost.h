#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

#include "ClapAbi.h"
#include "HostMessageThread.h"

/** The processor's editor embedded in a host's X11 window. While it exists the host's main
    thread is JUCE's message thread, driven by a host timer: the same arrangement as the
    framework's VST2 plug-in, whose host drives JUCE from its idle calls while a window is open. */
class ClapEditorHost : private juce::ComponentListener
{
public:
    /** Nothing when the host offers no timers on its main thread, or has none to spare. */
    static std::unique_ptr<ClapEditorHost> create (juce::AudioProcessor& processor, const clap_host_t& host);
    ~ClapEditorHost() override;

    /** The window's size in the host's (physical) pixels. */
    juce::Rectangle<int> size() const;
    bool setParent (unsigned long x11Window);
    bool setVisible (bool shouldBeVisible);
    void timerFired (clap_id timerId);

private:
    ClapEditorHost (juce::AudioProcessor& processor, const clap_host_t& host, const clap_host_timer_support_t& timers,
                    clap_id timerId);

    void componentMovedOrResized (juce::Component& component, bool wasMoved, bool wasResized) override;
    void fitWindowToEditor();

    HostDrivenMessageThread messageThread;
    juce::AudioProcessor& processor;
    const clap_host_t& host;
    const clap_host_timer_support_t& timers;
    const clap_id timerId;
    std::unique_ptr<juce::Component> window;
    juce::Rectangle<int> sizeKnownToHost;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};
