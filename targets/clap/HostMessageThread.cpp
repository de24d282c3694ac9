#include "HostMessageThread.h"

// The framework's message-thread classes for plug-ins need the X11 declarations of its GUI
// module, so this is the one file of the wrapper that includes them.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_audio_plugin_client/juce_audio_plugin_client.h>
#include <juce_audio_plugin_client/utility/juce_LinuxMessageThread.h>

struct JuceForPlugin::Members
{
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    juce::SharedResourcePointer<juce::MessageThread> backgroundMessageThread;
};

JuceForPlugin::JuceForPlugin()
    : members (std::make_unique<Members>())
{
}

JuceForPlugin::~JuceForPlugin() = default;

struct HostDrivenMessageThread::Members
{
    juce::SharedResourcePointer<juce::HostDrivenEventLoop> eventLoop;
};

HostDrivenMessageThread::HostDrivenMessageThread()
    : members (std::make_unique<Members>())
{
}

HostDrivenMessageThread::~HostDrivenMessageThread() = default;

void HostDrivenMessageThread::dispatchPendingMessages() { members->eventLoop->processPendingEvents(); }

void HostDrivenMessageThread::syncWindowSystem()
{
    if (auto* display = juce::XWindowSystem::getInstance()->getDisplay())
        juce::X11Symbols::getInstance()->xSync (display, False);
}
