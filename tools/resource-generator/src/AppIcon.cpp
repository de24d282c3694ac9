// The application / plug-in icon,
// 256 x 256 RGBA. Not embedded as binary data: it is meant for
// juce_add_plugin's ICON_BIG / ICON_SMALL, from which the build makes the
// 16, 32, 48 and 256 pixel images of the icon groups.

#include "Painters.h"
#include "Common.h"

namespace resgen
{
juce::Image paintAppIcon()
{
    constexpr float size = 256.0f, c = 128.0f;
    juce::Image image (juce::Image::ARGB, (int) size, (int) size, true);
    juce::Graphics g (image);

    const juce::Rectangle<float> tile (12.0f, 12.0f, size - 24.0f, size - 24.0f);

    juce::Path tilePath;
    tilePath.addRoundedRectangle (tile, 44.0f);
    juce::DropShadow (juce::Colours::black.withAlpha (0.5f), 10, { 0, 4 }).drawForPath (g, tilePath);

    juce::ColourGradient ground (juce::Colour (0xFF24595A), c, tile.getY(), juce::Colour (0xFF0A2226), c,
                                 tile.getBottom(), false);
    g.setGradientFill (ground);
    g.fillPath (tilePath);

    g.setColour (juce::Colours::white.withAlpha (0.18f));
    g.strokePath (tilePath, juce::PathStrokeType (2.0f));

    // the mark of the logo: output rings outward, input rings inward
    for (int i = 3; i >= 1; --i)
    {
        const float r = 46.0f + 17.0f * (float) i;
        g.setColour (palette::meterOrange.withAlpha (1.0f - 0.27f * (float) i));
        g.drawEllipse (c - r, c - r, 2.0f * r, 2.0f * r, 9.0f);
    }
    g.setColour (juce::Colours::white);
    g.drawEllipse (c - 46.0f, c - 46.0f, 92.0f, 92.0f, 10.0f);
    for (int i = 1; i <= 2; ++i)
    {
        const float r = 46.0f - 16.0f * (float) i;
        g.setColour (juce::Colour (0xFF3FB6C9).withAlpha (1.0f - 0.3f * (float) (i - 1)));
        g.drawEllipse (c - r, c - r, 2.0f * r, 2.0f * r, 8.0f);
    }

    return image;
}
} // namespace resgen
