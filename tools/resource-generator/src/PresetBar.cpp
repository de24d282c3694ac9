// The preset bar's background photo, 2560 x 1600, written as JPEG.
//
// The bar draws it at opacity 0.5 into (-4 - 4s, -4 - 4s, 1280(1 + s),
// 800(1 + s)) over its green fill, so only the top-left part of the picture,
// about 1610 x 365 pixels, is ever on screen. The picture is a soft-focus
// "photo" of a dim studio: bokeh lights in the product's orange, teal and
// green over a deep green-teal ground, busiest in that visible band.

#include "Painters.h"
#include "Common.h"

namespace resgen
{
namespace
{
void bokeh (juce::Graphics& g, float x, float y, float r, juce::Colour colour, float alpha)
{
    // a disc with a slightly brighter rim, as out-of-focus highlights look
    juce::ColourGradient disc (colour.withAlpha (alpha * 0.75f), x, y, colour.withAlpha (0.0f), x + r * 1.06f, y, true);
    disc.addColour (0.80, colour.withAlpha (alpha * 0.85f));
    disc.addColour (0.93, colour.withAlpha (alpha));
    g.setGradientFill (disc);
    g.fillEllipse (x - r * 1.06f, y - r * 1.06f, r * 2.12f, r * 2.12f);
}
} // namespace

juce::Image paintPresetBarPhoto()
{
    constexpr int width = 2560, height = 1600;
    juce::Image image (juce::Image::RGB, width, height, true);

    {
        juce::Graphics g (image);

        // ground
        juce::ColourGradient ground (juce::Colour (0xFF0F3B3A), 0.0f, 0.0f, juce::Colour (0xFF03150F), 0.0f,
                                     (float) height, false);
        ground.addColour (0.25, juce::Colour (0xFF0A2D2A));
        g.setGradientFill (ground);
        g.fillAll();

        // large soft light pools
        const struct
        {
            float x, y, r;
            juce::uint32 c;
            float a;
        } pools[] = {
            { 300.0f, 120.0f, 700.0f, 0xFF2F8C86, 0.45f },  { 1350.0f, 200.0f, 600.0f, 0xFF1F6F8A, 0.40f },
            { 900.0f, -50.0f, 420.0f, 0xFFF48200, 0.18f },  { 2100.0f, 700.0f, 900.0f, 0xFF1C5E52, 0.35f },
            { 700.0f, 1200.0f, 800.0f, 0xFF0F4A3B, 0.35f },
        };
        for (const auto& p : pools)
        {
            juce::ColourGradient pool (juce::Colour (p.c).withAlpha (p.a), p.x, p.y,
                                       juce::Colour (p.c).withAlpha (0.0f), p.x + p.r, p.y, true);
            g.setGradientFill (pool);
            g.fillEllipse (p.x - p.r, p.y - p.r, 2.0f * p.r, 2.0f * p.r);
        }

        // diagonal light shafts from the upper left
        for (int i = 0; i < 4; ++i)
        {
            juce::Path shaft;
            const float x0 = 120.0f + 380.0f * (float) i;
            shaft.startNewSubPath (x0, -10.0f);
            shaft.lineTo (x0 + 140.0f + 30.0f * (float) i, -10.0f);
            shaft.lineTo (x0 + 900.0f, (float) height);
            shaft.lineTo (x0 + 520.0f, (float) height);
            shaft.closeSubPath();
            g.setGradientFill (juce::ColourGradient (juce::Colour (0xFFBFE8DA).withAlpha (0.07f), x0, 0.0f,
                                                     juce::Colour (0xFFBFE8DA).withAlpha (0.0f), x0 + 400.0f, 900.0f,
                                                     false));
            g.fillPath (shaft);
        }

        // bokeh lights, most of them in the band the bar shows
        const juce::Colour colours[] = { juce::Colour (0xFFF4A04A), juce::Colour (0xFF3FB6C9),
                                         juce::Colour (0xFF8FD6B0), juce::Colour (0xFFE8F4EE) };
        Rng rng (0xB0CE4ull);

        for (int i = 0; i < 130; ++i)
        {
            const bool band = i < 75;
            const float x = rng.range (-60.0f, band ? 1700.0f : (float) width + 60.0f);
            const float y = band ? rng.range (-40.0f, 420.0f) : rng.range (300.0f, (float) height + 60.0f);
            const float r = band ? rng.range (14.0f, 70.0f) : rng.range (20.0f, 140.0f);
            const auto colour = colours[(int) (rng.uniform() * 4.0) % 4];
            const float alpha = rng.range (0.04f, band ? 0.17f : 0.14f);
            bokeh (g, x, y, r, colour, alpha);
        }

        // a few tiny sharp points of light
        for (int i = 0; i < 60; ++i)
        {
            const float x = rng.range (0.0f, (float) width), y = rng.range (0.0f, (float) height);
            const float r = rng.range (1.5f, 4.0f);
            juce::ColourGradient dot (juce::Colours::white.withAlpha (0.55f), x, y,
                                      juce::Colours::white.withAlpha (0.0f), x + r * 3.0f, y, true);
            g.setGradientFill (dot);
            g.fillEllipse (x - r * 3.0f, y - r * 3.0f, r * 6.0f, r * 6.0f);
        }

        // lens vignette
        juce::ColourGradient vig (juce::Colours::black.withAlpha (0.0f), 1280.0f, 700.0f,
                                  juce::Colours::black.withAlpha (0.45f), 1280.0f + 1550.0f, 700.0f, true);
        vig.addColour (0.5, juce::Colours::black.withAlpha (0.0f));
        g.setGradientFill (vig);
        g.fillAll();
    }

    addGrain (image, 2.5f, 0x9A1Aull); // film grain
    return image;
}
} // namespace resgen
