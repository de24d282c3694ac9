#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The editor's own look-and-feel: every text of the editor comes out in the embedded
    typeface, while the framework's other windows in the process keep the system's. */
class CustomFontLookAndFeel : public juce::LookAndFeel_V4
{
public:
    CustomFontLookAndFeel();

    void drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool shouldDrawButtonAsHighlighted,
                           bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont (juce::TextButton& button, int buttonHeight) override;
    void drawTableHeaderColumn (juce::Graphics& g, juce::TableHeaderComponent& header, const juce::String& columnName,
                                int columnId, int width, int height, bool isMouseOver, bool isMouseDown,
                                int columnFlags) override;
};
