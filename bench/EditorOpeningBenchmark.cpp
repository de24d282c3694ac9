// How long a host waits, after asking for the editor, until its window first shows itself:
// with the daily update check not due (the peer), and with a check due against an update
// server that takes the connection and never answers. Needs a display: run it under
// xvfb-run. Prints one table; measures nothing against a threshold.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <juce_gui_basics/juce_gui_basics.h>
#include <vector>

#include "LoopbackHttpServer.h"
#include "TemporaryHome.h"
#include "TolerantXErrors.h"
#include "editor/MakerAddresses.h"
#include "processor/PluginProcessor.h"

namespace
{
using Clock = std::chrono::steady_clock;

/** The host's window around the editor; notes when it has been painted for the first time. */
class HostWindow : public juce::Component
{
public:
    void paintOverChildren (juce::Graphics&) override
    {
        if (!firstPaint)
            firstPaint = Clock::now();
    }

    std::optional<Clock::time_point> firstPaint;
};

double millisecondsToFirstPaint (PluginProcessor& processor)
{
    const auto asked = Clock::now();
    HostWindow window;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    window.setSize (editor->getWidth(), editor->getHeight());
    window.addAndMakeVisible (*editor);
    window.addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar);
    window.setVisible (true);

    while (!window.firstPaint && Clock::now() - asked < std::chrono::seconds (60))
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);

    const std::chrono::duration<double, std::milli> elapsed = window.firstPaint.value_or (Clock::now()) - asked;
    processor.editorBeingDeleted (editor.get());
    return elapsed.count();
}

double medianMilliseconds (PluginProcessor& processor, int runs, const juce::File& stateFileToRemove)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
    {
        stateFileToRemove.deleteFile();
        times.push_back (millisecondsToFirstPaint (processor));
    }
    std::sort (times.begin(), times.end());
    return times[times.size() / 2];
}
} // namespace

int main()
{
    tolerateXErrors();
    const TemporaryHome home;
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    PluginProcessor processor;
    const LoopbackHttpServer silentServer ({ 200, "", 0, LoopbackHttpServer::Answer::never });
    setUpdateServerAddress (silentServer.baseAddress());

    // One editor first, so that what the framework sets up once is not counted.
    millisecondsToFirstPaint (processor);

    const auto notDue = medianMilliseconds (processor, 5, juce::File());
    const auto dueWithSilentServer = medianMilliseconds (processor, 3, home.updateStateFile());

    std::printf ("Time from createEditor to the window's first paint (median):\n");
    std::printf ("  update check not due                          %10.1f ms\n", notDue);
    std::printf ("  update check due, server silent               %10.1f ms\n", dueWithSilentServer);
    std::printf ("  ratio                                         %10.2f\n", dueWithSilentServer / notDue);
    return 0;
}
