/*
 * Polls every 20 ms on the message thread for a modal AlertWindow and answers each new box once.
 * It records the box's description, icon and button texts and clicks the TextButton whose text
 * matches; if none matches, the box is counted but left open. The pointer to the last answered box
 * keeps the same box from being counted twice.
 */
#include "OfferBoxAnswerer.h"

OfferBoxAnswerer::OfferBoxAnswerer (juce::String button)
    : buttonToPress (std::move (button))
{
    startTimer (20);
}

OfferBoxAnswerer::~OfferBoxAnswerer() { stopTimer(); }

void OfferBoxAnswerer::timerCallback()
{
    auto* box = dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent());
    if (box == nullptr || box == answeredBox.getComponent())
        return;

    answeredBox = box;
    ++boxesAnswered;
    description = box->getDescription();
    icon = box->getAlertType();
    buttonTexts.clear();

    juce::Button* chosen = nullptr;
    for (auto* child : box->getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child))
        {
            buttonTexts.add (button->getButtonText());
            if (button->getButtonText() == buttonToPress)
                chosen = button;
        }

    if (chosen != nullptr)
        chosen->triggerClick();
}
