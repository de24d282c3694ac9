#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The editor's own look-and-feel: every text drawn with the default sans-serif font comes
    out in the embedded typeface. */
class CustomFontLookAndFeel : public juce::LookAndFeel_V4
{
public:
    CustomFontLookAndFeel();
};
