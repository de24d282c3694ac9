// The browser's folder icon, 1600 x 1600 pixels, 8-bit RGBA.
// Drawn at 14 x 14 pixels in the folder rows, so the shape is bold and simple:
// a warm beige folder (the gear's colour family) with a sheet of paper in it.

#include "Painters.h"
#include "Common.h"

namespace resgen
{
juce::Image paintFolderIcon()
{
    constexpr int size = 1600;
    juce::Image image (juce::Image::ARGB, size, size, true);
    juce::Graphics g (image);

    // back panel with the tab
    juce::Path back;
    back.startNewSubPath (120.0f, 330.0f);
    back.lineTo (120.0f, 240.0f);
    back.lineTo (620.0f, 240.0f);
    back.lineTo (740.0f, 380.0f);
    back.lineTo (1480.0f, 380.0f);
    back.lineTo (1480.0f, 1360.0f);
    back.lineTo (120.0f, 1360.0f);
    back.closeSubPath();
    back = back.createPathWithRoundedCorners (70.0f);

    // front panel, slightly lower than the tab
    juce::Path front;
    front.addRoundedRectangle (120.0f, 560.0f, 1360.0f, 800.0f, 80.0f);

    juce::DropShadow (juce::Colours::black.withAlpha (0.45f), 40, { 0, 24 }).drawForPath (g, back);

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xFFB89560), 0.0f, 240.0f, juce::Colour (0xFF8E6E3E), 0.0f,
                                             1360.0f, false));
    g.fillPath (back);

    // sheet of paper peeking out
    g.setColour (juce::Colour (0xFFF3EEE2));
    g.fillRoundedRectangle (220.0f, 450.0f, 1160.0f, 500.0f, 40.0f);

    juce::DropShadow (juce::Colours::black.withAlpha (0.35f), 30, { 0, -10 }).drawForPath (g, front);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xFFF0D9A6), 0.0f, 560.0f, juce::Colour (0xFFD1B27A), 0.0f,
                                             1360.0f, false));
    g.fillPath (front);

    // highlight on the front panel's top edge
    g.setColour (juce::Colours::white.withAlpha (0.55f));
    g.fillRoundedRectangle (200.0f, 586.0f, 1200.0f, 24.0f, 12.0f);

    // crisp outline for small sizes
    g.setColour (juce::Colour (0xFF5A4424).withAlpha (0.9f));
    g.strokePath (back, juce::PathStrokeType (24.0f));
    g.strokePath (front, juce::PathStrokeType (24.0f));

    return image;
}
} // namespace resgen
