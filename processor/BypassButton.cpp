#include "BypassButton.h"

BypassButton::BypassButton (const juce::String& name, std::atomic<bool>& bypassedMirror)
    : juce::DrawableButton (name, juce::DrawableButton::ImageStretched),
      bypassed (bypassedMirror)
{
}

// juce::Button calls this synchronously after every toggle-state change (and on hover or
// press changes, where storing the unchanged state again does no harm).
void BypassButton::buttonStateChanged()
{
    juce::DrawableButton::buttonStateChanged();
    bypassed.store (getToggleState());
}
