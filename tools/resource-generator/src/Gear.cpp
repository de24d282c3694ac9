// The two gear images of the page-switch button, 250 x 250 RGBA.
// gear_normal.png: a beige gear wheel drawn raised (normal and hover image).
// gear_pressed.png: the same gear drawn flat (image while pressed).
// The editor shows them at 18 x 18 (XS) up to 36 x 36 (XL) pixels.

#include "Painters.h"
#include "Common.h"

namespace resgen
{
namespace
{
constexpr float c = 125.0f;

juce::Path gearPath()
{
    constexpr int teeth = 8;
    constexpr float tipR = 104.0f, rootR = 80.0f, holeR = 33.0f;
    const float pitch = juce::MathConstants<float>::twoPi / (float) teeth;

    juce::Path outline;
    for (int i = 0; i < teeth; ++i)
    {
        const float a = (float) i * pitch;
        // root from -0.5 to -0.28 pitch, flank up, tip from -0.17 to +0.17, flank down, root on
        const float pts[][2] = { { rootR, a - 0.50f * pitch },
                                 { rootR, a - 0.27f * pitch },
                                 { tipR, a - 0.16f * pitch },
                                 { tipR, a + 0.16f * pitch },
                                 { rootR, a + 0.27f * pitch } };
        for (int k = 0; k < 5; ++k)
        {
            const juce::Point<float> p (c + pts[k][0] * std::sin (pts[k][1]), c - pts[k][0] * std::cos (pts[k][1]));
            if (i == 0 && k == 0)
                outline.startNewSubPath (p);
            else
                outline.lineTo (p);
        }
    }
    outline.closeSubPath();
    juce::Path gear = outline.createPathWithRoundedCorners (7.0f);

    gear.setUsingNonZeroWinding (false);
    gear.addEllipse (c - holeR, c - holeR, 2.0f * holeR, 2.0f * holeR);
    return gear;
}

void paintGear (juce::Graphics& g, bool raised)
{
    const juce::Path gear = gearPath();

    if (raised)
    {
        juce::DropShadow (juce::Colours::black.withAlpha (0.55f), 14, { 4, 9 }).drawForPath (g, gear);

        g.setGradientFill (juce::ColourGradient (juce::Colour (0xFFF1E7CF), c - 60.0f, c - 100.0f,
                                                 juce::Colour (0xFFA8966F), c + 60.0f, c + 100.0f, false));
        g.fillPath (gear);

        // bevel: light edge at the upper left, shade at the lower right
        {
            juce::Graphics::ScopedSaveState save (g);
            g.reduceClipRegion (gear);
            juce::Path edge = gear;
            g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.85f), c - 70.0f, c - 90.0f,
                                                     juce::Colours::white.withAlpha (0.0f), c + 10.0f, c + 10.0f,
                                                     false));
            g.strokePath (edge, juce::PathStrokeType (12.0f));
            g.setGradientFill (juce::ColourGradient (juce::Colour (0xFF4A3C22).withAlpha (0.0f), c - 10.0f, c - 10.0f,
                                                     juce::Colour (0xFF4A3C22).withAlpha (0.75f), c + 70.0f, c + 90.0f,
                                                     false));
            g.strokePath (edge, juce::PathStrokeType (12.0f));
        }

        // a shallow ring around the hub
        g.setColour (juce::Colour (0xFF7A6A48).withAlpha (0.5f));
        g.drawEllipse (c - 52.0f, c - 52.0f, 104.0f, 104.0f, 3.0f);
        g.setColour (juce::Colours::white.withAlpha (0.45f));
        g.drawEllipse (c - 52.0f, c - 50.0f, 104.0f, 104.0f, 2.0f);

        g.setColour (juce::Colour (0xFF3B301B).withAlpha (0.8f));
        g.strokePath (gear, juce::PathStrokeType (2.5f));
    }
    else
    {
        g.setColour (juce::Colour (0xFFC9B892));
        g.fillPath (gear);
        g.setColour (juce::Colour (0xFF7A6A48).withAlpha (0.5f));
        g.drawEllipse (c - 52.0f, c - 52.0f, 104.0f, 104.0f, 3.0f);
        g.setColour (juce::Colour (0xFF3B301B).withAlpha (0.8f));
        g.strokePath (gear, juce::PathStrokeType (2.5f));
    }
}
} // namespace

juce::Image paintGearNormal()
{
    juce::Image image (juce::Image::ARGB, 250, 250, true);
    juce::Graphics g (image);
    paintGear (g, true);
    return image;
}

juce::Image paintGearPressed()
{
    juce::Image image (juce::Image::ARGB, 250, 250, true);
    juce::Graphics g (image);
    // drawn flat and pushed down a little, as if pressed into the panel
    g.addTransform (juce::AffineTransform::scale (0.97f, 0.97f, 125.0f, 125.0f).translated (1.0f, 3.0f));
    paintGear (g, false);
    return image;
}
} // namespace resgen
