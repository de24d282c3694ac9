// Ambrivox resource generator: one painter per embedded picture.
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace resgen
{
// bypass button lamps, 250 x 250, 8-bit RGBA.
juce::Image paintBypassOff(); // lit orange lamp with a faint glow over the whole square
juce::Image paintBypassOn();  // the same lamp unlit, pale yellow, transparent background

// gear button images, 250 x 250, 8-bit RGBA.
juce::Image paintGearNormal();  // beige gear drawn raised
juce::Image paintGearPressed(); // the same gear drawn flat

// knob filmstrip, 128 x 32768 (256 frames of 128 x 128), RGBA.
juce::Image paintKnobFilmstrip();

// editor background of one size step (0 = XS ... 4 = XL), 8-bit RGB.
juce::Image paintBackground (int step);

// About window logo, 2000 x 282, 8-bit RGBA.
juce::Image paintLogo();

// preset bar photo, 2560 x 1600 (written as JPEG).
juce::Image paintPresetBarPhoto();

// browser folder icon, 1600 x 1600, RGBA.
juce::Image paintFolderIcon();

// application icon, 256 x 256, RGBA.
juce::Image paintAppIcon();
} // namespace resgen
