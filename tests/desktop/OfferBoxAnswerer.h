#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Watches for a question box while it lives, notes what it asked and answers it by pressing
    one of its buttons, as a user would. */
class OfferBoxAnswerer : private juce::Timer
{
public:
    explicit OfferBoxAnswerer (juce::String buttonToPress);
    ~OfferBoxAnswerer() override;

    int boxesAnswered = 0;
    /** The title and the message of the last box, as the box describes itself. */
    juce::String description;
    juce::MessageBoxIconType icon = juce::MessageBoxIconType::NoIcon;
    juce::StringArray buttonTexts;

private:
    void timerCallback() override;

    juce::String buttonToPress;
    juce::Component::SafePointer<juce::AlertWindow> answeredBox;
};
