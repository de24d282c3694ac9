#include "CustomFontLookAndFeel.h"

#include "CustomTypeface.h"

CustomFontLookAndFeel::CustomFontLookAndFeel() { setDefaultSansSerifTypeface (getCustomTypeface().getTypefacePtr()); }

// JUCE 7 resolves a font without a typeface of its own through the process's default
// look-and-feel, never through the component's, so the default typeface set above does not
// reach the texts the framework draws in a plain font: a toggle's, a text button's and a
// table header's. They are drawn here as the framework draws them, in the embedded face.
void CustomFontLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button,
                                              bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    const auto fontSize = juce::jmin (15.0f, static_cast<float> (button.getHeight()) * 0.75f);
    const auto tickWidth = fontSize * 1.1f;

    drawTickBox (g, button, 4.0f, (static_cast<float> (button.getHeight()) - tickWidth) * 0.5f, tickWidth, tickWidth,
                 button.getToggleState(), button.isEnabled(), shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);

    g.setColour (button.findColour (juce::ToggleButton::textColourId));
    g.setFont (getCustomTypeface().withHeight (fontSize));

    if (!button.isEnabled())
        g.setOpacity (0.5f);

    g.drawFittedText (button.getButtonText(),
                      button.getLocalBounds().withTrimmedLeft (juce::roundToInt (tickWidth) + 10).withTrimmedRight (2),
                      juce::Justification::centredLeft, 10);
}

juce::Font CustomFontLookAndFeel::getTextButtonFont (juce::TextButton& button, int buttonHeight)
{
    return getCustomTypeface().withHeight (LookAndFeel_V4::getTextButtonFont (button, buttonHeight).getHeight());
}

void CustomFontLookAndFeel::drawTableHeaderColumn (juce::Graphics& g, juce::TableHeaderComponent& header,
                                                   const juce::String& columnName, int columnId, int width, int height,
                                                   bool isMouseOver, bool isMouseDown, int columnFlags)
{
    // The framework's background and sort arrow, then the name where the framework puts it.
    LookAndFeel_V4::drawTableHeaderColumn (g, header, {}, columnId, width, height, isMouseOver, isMouseDown,
                                           columnFlags);

    auto area = juce::Rectangle<int> (width, height).reduced (4, 0);
    if ((columnFlags & (juce::TableHeaderComponent::sortedForwards | juce::TableHeaderComponent::sortedBackwards)) != 0)
        area.removeFromRight (height / 2);

    g.setColour (header.findColour (juce::TableHeaderComponent::textColourId));
    g.setFont (getCustomTypeface().withHeight (static_cast<float> (height) * 0.5f));
    g.drawFittedText (columnName, area, juce::Justification::centredLeft, 1);
}
