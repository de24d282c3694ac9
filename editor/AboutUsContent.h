#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "WebsiteLink.h"

/** What the About window shows: the logo, the version line, the link to the maker's web site
    and a "Close" button. Fixed pixel sizes: it does not follow the editor's size steps. */
class AboutUsContent : public juce::Component, public juce::Button::Listener
{
public:
    explicit AboutUsContent (const juce::String& version);
    ~AboutUsContent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button* button) override;

private:
    std::unique_ptr<juce::TextButton> closeButton;
    std::unique_ptr<WebsiteLink> websiteLink;
    juce::String versionText;
    juce::Image logo;

    JUCE_DECLARE_NON_COPYABLE (AboutUsContent)
};
