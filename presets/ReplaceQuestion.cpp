/*
 * Wraps the framework's asynchronous OK/Cancel box with a fixed title, a Cancel button, no icon
 * and no associated component.
 */
#include "ReplaceQuestion.h"

void askToReplacePreset (const juce::String& message, const juce::String& okButtonText,
                         juce::ModalComponentManager::Callback* callback)
{
    juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::NoIcon, "Preset already exists", message,
                                        okButtonText, "Cancel", nullptr, callback);
}
