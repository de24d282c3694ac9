#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Asks, without waiting for the answer, whether a preset that exists may be replaced. The
    framework owns the callback and calls it with 1 for the first button. */
void askToReplacePreset (const juce::String& message, const juce::String& okButtonText,
                         juce::ModalComponentManager::Callback* callback);
