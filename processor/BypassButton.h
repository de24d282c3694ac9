#pragma once

#include <atomic>
#include <juce_gui_basics/juce_gui_basics.h>

/** The bypass switch. Every change of its toggle state (a click, the editor's attachment,
    setToggleState from anywhere) is mirrored at once into an atomic flag, which the audio
    thread reads instead of the button's juce::Value. */
class BypassButton : public juce::DrawableButton
{
public:
    BypassButton (const juce::String& name, std::atomic<bool>& bypassedMirror);

    void buttonStateChanged() override;

private:
    std::atomic<bool>& bypassed;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BypassButton)
};
