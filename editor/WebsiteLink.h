#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A hyperlink that opens its address through the desktop opener, which hands it over as one
    argument and never to a shell. */
class WebsiteLink : public juce::HyperlinkButton
{
public:
    using juce::HyperlinkButton::HyperlinkButton;

    void clicked() override;
};
