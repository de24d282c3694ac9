#include "CustomFontLookAndFeel.h"

#include "CustomTypeface.h"

CustomFontLookAndFeel::CustomFontLookAndFeel() { setDefaultSansSerifTypeface (getCustomTypeface().getTypefacePtr()); }

// JUCE 7 resolves a font without a typeface of its own through the process's default
// look-and-feel, never through the component's, so the default typeface set above does not
// reach a toggle's text. It is drawn here as the framework draws it, in the embedded face.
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
