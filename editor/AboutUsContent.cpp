/*
 * Builds the About window's content: a Close button, a link to the maker's home page and the logo
 * decoded from embedded data, all at fixed pixel positions across 300 pixels of width. A click on
 * Close goes to whichever DocumentWindow encloses the content, so that window's own close handling
 * decides what follows.
 */
#include "AboutUsContent.h"

#include <AmbrivoxBinaryData.h>

#include "MakerAddresses.h"

namespace
{
const juce::Colour contentBackground { 0xFF30514C };
const juce::Colour white { 0xFFFFFFFF };
constexpr float versionFontHeight = 13.0f;
} // namespace

AboutUsContent::AboutUsContent (const juce::String& version)
    : versionText ("Version: " + version)
{
    closeButton = std::make_unique<juce::TextButton> ("new button");
    closeButton->setButtonText ("Close");
    closeButton->setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
    closeButton->addListener (this);
    addAndMakeVisible (*closeButton);

    // The link's caption and tooltip show only the host part of the home-page address, while a
    // click opens the whole address.
    const juce::URL homePage (juce::String::fromUTF8 (websiteAddress().c_str()));
    const auto hostName = homePage.getDomain();
    websiteLink = std::make_unique<WebsiteLink> (hostName, homePage);
    websiteLink->setTooltip (hostName);
    websiteLink->setButtonText (hostName);
    websiteLink->setColour (juce::HyperlinkButton::textColourId, white);
    addAndMakeVisible (*websiteLink);

    logo = juce::ImageFileFormat::loadFrom (AmbrivoxBinaryData::logo_png, AmbrivoxBinaryData::logo_pngSize);
}

AboutUsContent::~AboutUsContent()
{
    closeButton.reset();
    websiteLink.reset();
}

void AboutUsContent::paint (juce::Graphics& g)
{
    g.fillAll (contentBackground);
    g.setColour (white);

    // A logo that failed to decode is skipped; a valid one is stretched into 200 by 36 pixels,
    // whatever its own proportions.
    if (logo.isValid())
        g.drawImage (logo, 50, 30, 200, 36, 0, 0, logo.getWidth(), logo.getHeight());

    g.setFont (juce::Font (juce::Font::getDefaultSansSerifFontName(), versionFontHeight, juce::Font::plain));
    g.drawText (versionText, 0, 100, 300, 24, juce::Justification::centred, true);
}

void AboutUsContent::resized()
{
    closeButton->setBounds (112, 240, 78, 24);
    websiteLink->setBounds (75, 137, 150, 20);
}

void AboutUsContent::buttonClicked (juce::Button* button)
{
    if (button != closeButton.get())
        return;

    // With no enclosing DocumentWindow the click does nothing; closing deletes the About window,
    // so nothing may follow this call.
    if (auto* window = findParentComponentOfClass<juce::DocumentWindow>())
        window->closeButtonPressed();
}
