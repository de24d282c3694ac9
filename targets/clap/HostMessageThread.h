#pragma once

#include <memory>

// JUCE's message thread inside a plug-in on Linux, kept the way the framework's own VST2 and
// VST3 wrappers keep it: while the host does not drive JUCE's event loop, a background thread
// of JUCE's runs it; while a HostDrivenMessageThread exists, the host's main thread is JUCE's
// message thread and that background thread is stopped, so product code that runs on the
// message thread never runs at the same time as a call from the host.

/** Keeps JUCE initialised and its background message thread available for one plug-in
    instance. Construct and destroy on the host's main thread. */
class JuceForPlugin
{
public:
    JuceForPlugin();
    ~JuceForPlugin();

    JuceForPlugin (const JuceForPlugin&) = delete;
    JuceForPlugin& operator= (const JuceForPlugin&) = delete;

private:
    struct Members;
    std::unique_ptr<Members> members;
};

/** For its lifetime the calling thread (the host's main thread) is JUCE's message thread. */
class HostDrivenMessageThread
{
public:
    HostDrivenMessageThread();
    ~HostDrivenMessageThread();

    HostDrivenMessageThread (const HostDrivenMessageThread&) = delete;
    HostDrivenMessageThread& operator= (const HostDrivenMessageThread&) = delete;

    /** Delivers every message and window-system event that is waiting. */
    void dispatchPendingMessages();

    /** Waits until the window system has carried out what JUCE has asked of it so far, so
        that the host sees a window shown, hidden or embedded when the call that asked returns. */
    void syncWindowSystem();

private:
    struct Members;
    std::unique_ptr<Members> members;
};
