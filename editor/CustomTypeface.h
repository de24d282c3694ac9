#pragma once

#include <juce_graphics/juce_graphics.h>

/** A font of the product's embedded typeface at the framework's default height. The typeface
    is made once per process and shared by every font this returns. */
juce::Font getCustomTypeface();
