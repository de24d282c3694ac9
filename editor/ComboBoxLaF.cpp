/*
 * Every font this returns is the stored font at a height of (scale + 1) × 11: scale 0 gives 11,
 * scale 0.5 gives 16.5.
 */
#include "ComboBoxLaF.h"

namespace
{
constexpr float baseFontHeight = 11.0f;
}

ComboBoxLaF::ComboBoxLaF (juce::Font fontToUse)
    : font (std::move (fontToUse))
{
}

juce::Font ComboBoxLaF::getTextButtonFont (juce::TextButton&, int) { return scaledFont(); }

juce::Font ComboBoxLaF::getPopupMenuFont() { return scaledFont(); }

juce::Font ComboBoxLaF::getComboBoxFont (juce::ComboBox&) { return scaledFont(); }

juce::Font ComboBoxLaF::scaledFont() const { return font.withHeight ((scale + 1.0f) * baseFontHeight); }
