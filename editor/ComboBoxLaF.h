#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Look-and-feel of the window-size combo box: its text, its popup list and any text button
    use the given font at a height that follows the window size. */
class ComboBoxLaF : public juce::LookAndFeel_V4
{
public:
    explicit ComboBoxLaF (juce::Font fontToUse);

    juce::Font getTextButtonFont (juce::TextButton& button, int buttonHeight) override;
    juce::Font getPopupMenuFont() override;
    juce::Font getComboBoxFont (juce::ComboBox& box) override;

    /** The window-size value (0 to 1); the editor's layout keeps it current. */
    float scale = 0.0f;

private:
    juce::Font scaledFont() const;

    juce::Font font;
};
