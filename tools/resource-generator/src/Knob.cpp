// The knob filmstrip, 128 x 32,768 pixels, 8-bit RGBA:
// 256 frames of 128 x 128 stacked vertically. Frame 0 shows the minimum,
// frame 255 the maximum; the pointer sweeps clockwise through 270 degrees
// from "7:30" to "4:30". The editor stretches a frame into 40 x 40 (XS) up to
// 80 x 80 (XL) pixels, so strokes are kept at least ~5 px wide here.

#include "Painters.h"
#include "Common.h"

namespace resgen
{
namespace
{
constexpr int frame = 128;
constexpr int numFrames = 256;
constexpr float c = 64.0f;
constexpr float startAngle = -0.75f * juce::MathConstants<float>::pi; // 7:30
constexpr float endAngle = 0.75f * juce::MathConstants<float>::pi;    // 4:30

constexpr float arcR = 56.0f; // value arc
constexpr float arcWidth = 5.5f;
constexpr float skirtR = 46.0f; // knurled skirt
constexpr float capR = 38.0f;   // top of the knob

juce::Rectangle<float> circle (float r, float dy = 0.0f) { return { c - r, c - r + dy, 2.0f * r, 2.0f * r }; }

juce::Point<float> polar (float r, float angle) { return { c + r * std::sin (angle), c - r * std::cos (angle) }; }

void paintFrame (juce::Graphics& g, float value)
{
    const float angle = startAngle + value * (endAngle - startAngle);
    const auto round = juce::PathStrokeType (arcWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    // arc track
    {
        juce::Path track;
        track.addCentredArc (c, c, arcR, arcR, 0.0f, startAngle, endAngle, true);
        g.setColour (juce::Colour (0xFF081417).withAlpha (0.85f));
        g.strokePath (
            track, juce::PathStrokeType (arcWidth + 2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        g.setColour (juce::Colour (0xFF1C3136));
        g.strokePath (track, round);
    }

    // value arc with a soft glow
    if (value > 0.0f)
    {
        juce::Path arc;
        arc.addCentredArc (c, c, arcR, arcR, 0.0f, startAngle, angle, true);
        g.setColour (palette::knobAccent.withAlpha (0.18f));
        g.strokePath (
            arc, juce::PathStrokeType (arcWidth + 6.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        g.setColour (palette::knobAccent.withAlpha (0.30f));
        g.strokePath (
            arc, juce::PathStrokeType (arcWidth + 3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        g.setColour (palette::knobAccent);
        g.strokePath (arc, round);
    }

    // drop shadow of the knob (light from above)
    {
        juce::ColourGradient sh (juce::Colours::black.withAlpha (0.55f), c, c + 4.0f,
                                 juce::Colours::black.withAlpha (0.0f), c + skirtR + 5.0f, c + 4.0f, true);
        sh.addColour (skirtR / (skirtR + 5.0f), juce::Colours::black.withAlpha (0.45f));
        g.setGradientFill (sh);
        g.fillEllipse (circle (skirtR + 5.0f, 4.0f));
    }

    // skirt: dark metal, lit from the top
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xFF4A5B62), c, c - skirtR, juce::Colour (0xFF0E1417), c,
                                             c + skirtR, false));
    g.fillEllipse (circle (skirtR));

    // knurl ridges turning with the knob
    {
        constexpr int ridges = 40;
        for (int i = 0; i < ridges; ++i)
        {
            const float a = angle + juce::MathConstants<float>::twoPi * (float) i / (float) ridges;
            const auto p1 = polar (capR + 1.5f, a), p2 = polar (skirtR - 1.0f, a);
            // ridges facing the light are brighter
            const float lit = 0.5f + 0.5f * std::cos (a);
            g.setColour (juce::Colours::white.withAlpha (0.04f + 0.10f * lit));
            g.drawLine ({ p1, p2 }, 1.6f);
            const auto q1 = polar (capR + 1.5f, a + 0.06f), q2 = polar (skirtR - 1.0f, a + 0.06f);
            g.setColour (juce::Colours::black.withAlpha (0.25f));
            g.drawLine ({ q1, q2 }, 1.4f);
        }
    }

    // skirt edge
    g.setColour (juce::Colours::black.withAlpha (0.7f));
    g.drawEllipse (circle (skirtR - 0.5f), 1.2f);

    // cap: the knob body colour, gently domed
    {
        juce::ColourGradient cap (juce::Colour (0xFF3A4A52), c, c - capR, juce::Colour (0xFF182126), c, c + capR,
                                  false);
        cap.addColour (0.5, palette::knobBody);
        g.setGradientFill (cap);
        g.fillEllipse (circle (capR));

        juce::ColourGradient dome (juce::Colours::white.withAlpha (0.10f), c - 10.0f, c - 16.0f,
                                   juce::Colours::white.withAlpha (0.0f), c - 10.0f + capR, c - 16.0f, true);
        g.setGradientFill (dome);
        g.fillEllipse (circle (capR));

        // chamfer: bright rim at the top, dark at the bottom
        juce::ColourGradient rim (juce::Colours::white.withAlpha (0.30f), c, c - capR,
                                  juce::Colours::black.withAlpha (0.50f), c, c + capR, false);
        g.setGradientFill (rim);
        g.drawEllipse (circle (capR - 0.8f), 1.6f);
    }

    // pointer: a light groove from near the centre to the cap's edge
    {
        const auto inner = polar (13.0f, angle), outer = polar (capR - 5.0f, angle);
        juce::Path line;
        line.startNewSubPath (inner);
        line.lineTo (outer);
        g.setColour (juce::Colours::black.withAlpha (0.45f));
        g.strokePath (line, juce::PathStrokeType (7.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        g.setColour (juce::Colour (0xFFE4F1F2));
        g.strokePath (line, juce::PathStrokeType (5.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    // accent dot at the end of the value arc
    {
        const auto tip = polar (arcR, angle);
        g.setColour (juce::Colour (0xFFBFE6F4));
        g.fillEllipse (juce::Rectangle<float> (4.0f, 4.0f).withCentre (tip));
    }
}
} // namespace

juce::Image paintKnobFilmstrip()
{
    juce::Image strip (juce::Image::ARGB, frame, frame * numFrames, true);
    juce::Graphics g (strip);

    for (int i = 0; i < numFrames; ++i)
    {
        juce::Graphics::ScopedSaveState save (g);
        g.reduceClipRegion (0, i * frame, frame, frame);
        g.setOrigin (0, i * frame);
        paintFrame (g, (float) i / (float) (numFrames - 1));
    }

    return strip;
}
} // namespace resgen
