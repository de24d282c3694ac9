// The two bypass lamps (250 x 250, 8-bit RGBA).
//
//  bypass_off.png  toggle off = effect running: a lit orange lamp in the centre,
//                  with a faint orange glow over the whole square.
//  bypass_on.png   toggle on = effect bypassed: the same lamp unlit, pale
//                  yellow, on a fully transparent background.

#include "Painters.h"
#include "Common.h"

namespace resgen
{
namespace
{
constexpr int size = 250;
constexpr float cx = 125.0f, cy = 125.0f;
constexpr float bezelOuter = 92.0f; // outer edge of the metal bezel
constexpr float bezelInner = 84.0f; // inner bevel
constexpr float glassR = 78.0f;     // lamp glass

juce::Rectangle<float> circle (float r) { return { cx - r, cy - r, 2.0f * r, 2.0f * r }; }

void paintBezel (juce::Graphics& g, bool lit)
{
    // soft contact shadow just outside the bezel; only on the lit picture:
    // the unlit one keeps a fully transparent background around the lamp
    if (lit)
    {
        juce::ColourGradient shadow (juce::Colours::black.withAlpha (0.35f), cx, cy + 3.0f,
                                     juce::Colours::black.withAlpha (0.0f), cx + bezelOuter + 6.0f, cy + 3.0f, true);
        shadow.addColour (bezelOuter / (bezelOuter + 6.0f), juce::Colours::black.withAlpha (0.35f));
        g.setGradientFill (shadow);
        g.fillEllipse (circle (bezelOuter + 6.0f).translated (0.0f, 3.0f));
    }

    // outer bezel: brushed dark metal, light from above
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xFF6F8584), cx, cy - bezelOuter, juce::Colour (0xFF141E20),
                                             cx, cy + bezelOuter, false));
    g.fillEllipse (circle (bezelOuter));

    // inner bevel, shaded the other way round (a recess)
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xFF0E1719), cx, cy - bezelInner, juce::Colour (0xFF4E6364),
                                             cx, cy + bezelInner, false));
    g.fillEllipse (circle (bezelInner));

    // thin highlight line on the bezel's top edge
    g.setColour (juce::Colours::white.withAlpha (0.22f));
    juce::Path arc;
    arc.addCentredArc (cx, cy, bezelOuter - 1.0f, bezelOuter - 1.0f, 0.0f, -juce::MathConstants<float>::pi * 0.42f,
                       juce::MathConstants<float>::pi * 0.42f, true);
    g.strokePath (arc, juce::PathStrokeType (1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    // dark seat of the glass
    g.setColour (juce::Colour (0xFF070C0D).withAlpha (0.85f));
    g.fillEllipse (circle (glassR + 2.0f));

    if (lit)
    {
        // light spilling onto the inner bevel
        juce::ColourGradient spill (palette::meterOrange.withAlpha (0.0f), cx, cy,
                                    palette::meterOrange.withAlpha (0.0f), cx + bezelInner, cy, true);
        spill.addColour ((glassR + 1.0f) / bezelInner, palette::meterOrange.withAlpha (0.55f));
        g.setGradientFill (spill);
        g.fillEllipse (circle (bezelInner));
    }
}

void paintGlass (juce::Graphics& g, bool lit)
{
    const auto glass = circle (glassR);

    // body of the glass: radial gradient, centre slightly above the middle
    {
        juce::ColourGradient body;

        if (lit)
        {
            body = juce::ColourGradient (juce::Colour (0xFFFFF6D6), cx, cy - 10.0f, juce::Colour (0xFFA94A00), cx,
                                         cy - 10.0f + glassR + 12.0f, true);
            body.addColour (0.18, juce::Colour (0xFFFFE08A));
            body.addColour (0.45, juce::Colour (0xFFFFAA2E));
            body.addColour (0.75, palette::meterOrange);
        }
        else
        {
            body = juce::ColourGradient (juce::Colour (0xFFFBF6DC), cx, cy - 10.0f, juce::Colour (0xFFB3A670), cx,
                                         cy - 10.0f + glassR + 12.0f, true);
            body.addColour (0.40, juce::Colour (0xFFF1E7B8));
            body.addColour (0.78, juce::Colour (0xFFD9CB92));
        }

        g.setGradientFill (body);
        g.fillEllipse (glass);
    }

    // faint lens structure: concentric rings of the fresnel glass
    for (int i = 1; i <= 5; ++i)
    {
        const float r = glassR * (float) i / 6.0f;
        g.setColour ((lit ? juce::Colours::white : juce::Colour (0xFF8C7F4E)).withAlpha (lit ? 0.06f : 0.045f));
        g.drawEllipse (circle (r), 1.2f);
    }

    // inner shadow at the top rim (the glass sits below the bezel)
    {
        juce::Path ring;
        ring.addEllipse (glass);
        ring.setUsingNonZeroWinding (false);
        ring.addEllipse (glass.translated (0.0f, 5.0f).reduced (1.0f));
        g.setColour (juce::Colours::black.withAlpha (lit ? 0.22f : 0.28f));
        g.fillPath (ring);
    }

    // reflected light in the lower part of the glass
    {
        juce::ColourGradient low (juce::Colours::white.withAlpha (0.0f), cx, cy + glassR * 0.35f,
                                  juce::Colours::white.withAlpha (lit ? 0.30f : 0.22f), cx, cy + glassR * 0.95f, false);
        g.setGradientFill (low);
        juce::Path crescent;
        crescent.addEllipse (glass.reduced (4.0f));
        juce::Path cut;
        cut.addEllipse (glass.reduced (10.0f).translated (0.0f, -8.0f));
        crescent.setUsingNonZeroWinding (false);
        crescent.addPath (cut);
        g.fillPath (crescent);
    }

    // specular highlight: soft ellipse in the upper half
    {
        const juce::Rectangle<float> highlight (cx - 44.0f, cy - 68.0f, 88.0f, 52.0f);
        juce::ColourGradient sg (juce::Colours::white.withAlpha (lit ? 0.78f : 0.85f), cx, highlight.getY(),
                                 juce::Colours::white.withAlpha (0.0f), cx, highlight.getBottom(), false);
        g.setGradientFill (sg);
        g.fillEllipse (highlight);

        // small sharp window reflection
        g.setColour (juce::Colours::white.withAlpha (lit ? 0.55f : 0.65f));
        g.fillEllipse (cx - 34.0f, cy - 58.0f, 16.0f, 10.0f);
    }

    // crisp edge of the glass
    g.setColour (juce::Colours::black.withAlpha (0.45f));
    g.drawEllipse (glass, 1.4f);
}
} // namespace

juce::Image paintBypassOff()
{
    juce::Image image (juce::Image::ARGB, size, size, true);
    juce::Graphics g (image);

    // faint orange glow over the whole square: strongest around the lamp,
    // never fully transparent, even in the corners
    {
        const float corner = std::sqrt (2.0f) * cx;
        juce::ColourGradient glow (palette::meterOrange.withAlpha (0.60f), cx, cy,
                                   palette::meterOrange.withAlpha (0.02f), cx + corner, cy, true);
        glow.addColour (bezelOuter / corner, palette::meterOrange.withAlpha (0.55f));
        glow.addColour ((bezelOuter + 8.0f) / corner, palette::meterOrange.withAlpha (0.30f));
        glow.addColour ((bezelOuter + 20.0f) / corner, palette::meterOrange.withAlpha (0.14f));
        glow.addColour (125.0f / corner, palette::meterOrange.withAlpha (0.035f));
        g.setGradientFill (glow);
        g.fillAll();
    }

    paintBezel (g, true);
    paintGlass (g, true);

    // bloom of the lit glass over its own edge
    {
        juce::ColourGradient bloom (juce::Colour (0xFFFFC870).withAlpha (0.0f), cx, cy,
                                    juce::Colour (0xFFFFC870).withAlpha (0.0f), cx + glassR + 8.0f, cy, true);
        bloom.addColour (glassR / (glassR + 8.0f), juce::Colour (0xFFFFB040).withAlpha (0.35f));
        bloom.addColour ((glassR - 6.0f) / (glassR + 8.0f), juce::Colour (0xFFFFB040).withAlpha (0.0f));
        g.setGradientFill (bloom);
        g.fillEllipse (circle (glassR + 8.0f));
    }

    return image;
}

juce::Image paintBypassOn()
{
    juce::Image image (juce::Image::ARGB, size, size, true); // fully transparent
    juce::Graphics g (image);

    paintBezel (g, false);
    paintGlass (g, false);
    return image;
}
} // namespace resgen
