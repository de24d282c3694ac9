// The five editor backgrounds, 8-bit RGB (no alpha):
//   XS 800 x 177, S 1000 x 222, M 1200 x 266, L 1400 x 310, XL 1600 x 355.
//
// Each is painted from one design in the base coordinates of the XS window
// (800 x 178). The editor stretches a picture into (step width, main-area
// height) and places its children at k x base position (k = 1 + size value),
// so the design is scaled by k horizontally and by k x picture height /
// main-area height vertically: every seat, plate and caption lines up with
// the knobs, value labels, meter, bypass lamp and gear of the editor layout.

#include "Painters.h"
#include "Common.h"

namespace resgen
{
namespace
{
struct Step
{
    int width, imageHeight, mainHeight;
    float k;
};

const Step steps[] = {
    { 800, 177, 178, 1.00f },  { 1000, 222, 222, 1.25f }, { 1200, 266, 266, 1.50f },
    { 1400, 310, 311, 1.75f }, { 1600, 355, 355, 2.00f },
};

// Base bounds of the editor layout (x, y, width, height).
struct Box
{
    float x, y, w, h;
    juce::Point<float> centre() const { return { x + w * 0.5f, y + h * 0.5f }; }
};

const Box inputKnob { 86, 104, 40, 40 };
const Box preDelayKnob { 184, 104, 40, 40 };
const Box sizeKnob { 380, 104, 40, 40 };
const Box mixKnob { 576, 104, 40, 40 };
const Box outputKnob { 674, 104, 40, 40 };
const Box densityKnob { 257, 39, 40, 40 };
const Box decayKnob { 504, 39, 40, 40 };
const Box meter { 386, 45, 28, 28 };
const Box gear { 685, 50, 18, 18 };

const Box inputLabel { 131, 115, 50, 22 };
const Box densityLabel { 202, 50, 53, 22 };
const Box preDelayLabel { 239, 121, 29, 12 };
const Box sizeLabel { 439, 121, 24, 11 };
const Box outputLabel { 626, 121, 35, 10 };
const Box mixLabel { 530, 121, 35, 10 };
const Box decayLabel { 559, 56, 29, 9 };

constexpr float plateW = 36.0f, plateH = 13.0f;
constexpr float sizeSuperscriptRoom = 5.0f;

void caption (juce::Graphics& g, const juce::String& text, float centreX, float baseline, float height = 6.6f,
              float alpha = 0.78f)
{
    constexpr float tracking = 0.16f;
    const float w = pathWidth (text, height, tracking);
    drawTextPath (g, textPath (text, height, centreX - w * 0.5f, baseline, tracking),
                  palette::captionText.withAlpha (alpha), 0.42f);
}

void knobSeat (juce::Graphics& g, const Box& knob)
{
    const auto p = knob.centre();
    const float r = knob.w * 0.5f + 3.5f;

    // recessed, slightly darker disc under the knob and its arc
    juce::ColourGradient seat (juce::Colour (0xFF051214).withAlpha (0.55f), p.x, p.y,
                               juce::Colour (0xFF051214).withAlpha (0.0f), p.x + r, p.y, true);
    seat.addColour (0.80, juce::Colour (0xFF051214).withAlpha (0.42f));
    g.setGradientFill (seat);
    g.fillEllipse (p.x - r, p.y - r, 2.0f * r, 2.0f * r);

    // catch light on the lower lip of the recess
    juce::Path lip;
    lip.addCentredArc (p.x, p.y, r - 0.3f, r - 0.3f, 0.0f, juce::MathConstants<float>::pi * 0.62f,
                       juce::MathConstants<float>::pi * 1.38f, true);
    g.setColour (juce::Colours::white.withAlpha (0.07f));
    g.strokePath (lip, juce::PathStrokeType (0.6f));
}

void readoutPlate (juce::Graphics& g, juce::Point<float> centre, float width = plateW, float height = plateH)
{
    const auto r = juce::Rectangle<float> (width, height).withCentre (centre);

    // outer highlight below, as if the window were set into the panel
    g.setColour (juce::Colours::white.withAlpha (0.10f));
    g.fillRoundedRectangle (r.translated (0.0f, 0.6f).expanded (0.6f), 3.2f);
    g.setColour (juce::Colour (0xFF020A0B).withAlpha (0.75f));
    g.fillRoundedRectangle (r.expanded (0.6f), 3.2f);

    // pale display face: black value texts sit on it
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xFFD5E3DE), r.getX(), r.getY(), juce::Colour (0xFFF1F6F4),
                                             r.getX(), r.getBottom(), false));
    g.fillRoundedRectangle (r, 2.6f);

    // inner shadow along the top edge
    juce::Graphics::ScopedSaveState save (g);
    juce::Path face;
    face.addRoundedRectangle (r, 2.6f);
    g.reduceClipRegion (face);
    g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.28f), r.getX(), r.getY(),
                                             juce::Colours::black.withAlpha (0.0f), r.getX(), r.getY() + 2.6f, false));
    g.fillRect (r);
}

void paintDesign (juce::Graphics& g, std::uint64_t seed)
{
    constexpr float W = 800.0f, H = 178.0f;

    // ground: deep teal, a little lighter at the top
    {
        juce::ColourGradient ground (juce::Colour (0xFF1C4A4B), 0.0f, 0.0f, juce::Colour (0xFF0B2428), 0.0f, H, false);
        ground.addColour (0.45, juce::Colour (0xFF143A3D));
        g.setGradientFill (ground);
        g.fillRect (0.0f, 0.0f, W, H);
    }

    // soft light from above the meter
    {
        juce::ColourGradient light (juce::Colour (0xFF5FA3A0).withAlpha (0.20f), 400.0f, -20.0f,
                                    juce::Colour (0xFF5FA3A0).withAlpha (0.0f), 400.0f + 330.0f, -20.0f, true);
        g.setGradientFill (light);
        g.fillRect (0.0f, 0.0f, W, H);
    }

    // vignette towards the left and right ends
    {
        juce::ColourGradient vig (juce::Colours::black.withAlpha (0.0f), 400.0f, 80.0f,
                                  juce::Colours::black.withAlpha (0.38f), 400.0f + 470.0f, 80.0f, true);
        vig.addColour (0.55, juce::Colours::black.withAlpha (0.0f));
        g.setGradientFill (vig);
        g.fillRect (0.0f, 0.0f, W, H);
    }

    // faint brushed texture: horizontal hairlines of random strength
    {
        Rng rng (seed);
        for (float y = 0.25f; y < H; y += 0.5f)
        {
            const float v = rng.range (-1.0f, 1.0f);
            g.setColour ((v > 0.0f ? juce::Colours::white : juce::Colours::black).withAlpha (std::abs (v) * 0.022f));
            const float x0 = rng.range (-40.0f, 300.0f), len = rng.range (200.0f, 900.0f);
            g.fillRect (x0, y, len, 0.5f);
        }
    }

    // bevel: light top edge, dark bottom edge
    g.setColour (juce::Colours::white.withAlpha (0.16f));
    g.fillRect (0.0f, 0.0f, W, 0.8f);
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.fillRect (0.0f, H - 1.2f, W, 1.2f);

    // seats of the seven knobs
    for (const auto* k : { &inputKnob, &preDelayKnob, &sizeKnob, &mixKnob, &outputKnob, &densityKnob, &decayKnob })
        knobSeat (g, *k);

    // meter well: the meter rings draw over it without a fill
    {
        const auto p = meter.centre();
        const float r = meter.w * 0.5f + 2.5f;
        g.setColour (juce::Colours::white.withAlpha (0.08f));
        g.fillEllipse (p.x - r - 0.6f, p.y - r - 0.1f, 2.0f * r + 1.2f, 2.0f * r + 1.2f);
        juce::ColourGradient well (juce::Colour (0xFF03090A), p.x, p.y - r, juce::Colour (0xFF0B1D20), p.x, p.y + r,
                                   false);
        g.setGradientFill (well);
        g.fillEllipse (p.x - r, p.y - r, 2.0f * r, 2.0f * r);

        // dim hint of the meter's base circle (diameter = meter width / 2)
        g.setColour (palette::meterTeal.withAlpha (0.45f));
        g.drawEllipse (p.x - 7.0f, p.y - 7.0f, 14.0f, 14.0f, 0.8f);
    }

    // gear seat
    {
        const auto p = gear.centre();
        const float r = gear.w * 0.5f + 3.0f;
        g.setColour (juce::Colour (0xFF051214).withAlpha (0.35f));
        g.fillEllipse (p.x - r, p.y - r, 2.0f * r, 2.0f * r);
    }

    // readout plates behind the value labels (their texts are black)
    readoutPlate (g, inputLabel.centre());
    readoutPlate (g, densityLabel.centre());
    readoutPlate (g, preDelayLabel.centre(), 34.0f);
    // Wider and taller upwards, bottom edge in line with the others: the superscript "3" after
    // the size value sits on the face instead of on the rim.
    readoutPlate (g, { sizeLabel.centre().x + 2.0f, sizeLabel.centre().y - sizeSuperscriptRoom * 0.5f }, 36.0f,
                  plateH + sizeSuperscriptRoom);
    readoutPlate (g, mixLabel.centre());
    readoutPlate (g, outputLabel.centre());
    readoutPlate (g, decayLabel.centre());

    // captions
    caption (g, "INPUT", inputKnob.centre().x, 156.0f);
    caption (g, "PRE-DELAY", preDelayKnob.centre().x, 156.0f);
    caption (g, "SIZE", sizeKnob.centre().x, 156.0f);
    caption (g, "MIX", mixKnob.centre().x, 156.0f);
    caption (g, "OUTPUT", outputKnob.centre().x, 156.0f);
    caption (g, "DENSITY", densityKnob.centre().x, 91.0f);
    caption (g, "DECAY", decayKnob.centre().x, 91.0f);
    caption (g, "LEVEL", meter.centre().x, 91.0f);
    caption (g, "BYPASS", 301.6f, 171.5f, 5.6f, 0.55f);
    caption (g, "PRESETS", gear.centre().x, 78.0f, 5.6f, 0.55f);

    // product name and maker
    {
        const auto name = textPath ("Ambrivox", 24.0f, 24.0f, 38.0f, 0.02f);
        drawTextPath (g, name, juce::Colours::black.withAlpha (0.35f), 0.55f);
        juce::Path shifted = name;
        shifted.applyTransform (juce::AffineTransform::translation (0.0f, -0.6f));
        drawTextPath (g, shifted, juce::Colour (0xFFE6F0ED), 0.55f);

        const juce::String sub ("STEREO REVERB");
        drawTextPath (g, textPath (sub, 5.8f, 25.5f, 50.0f, 0.42f), juce::Colour (0xFFF4A04A).withAlpha (0.85f), 0.35f);

        const juce::String maker ("BREKKON");
        const float mw = pathWidth (maker, 6.6f, 0.45f);
        drawTextPath (g, textPath (maker, 6.6f, 776.0f - mw, 27.0f, 0.45f), palette::captionText.withAlpha (0.55f),
                      0.40f);
    }
}
} // namespace

juce::Image paintBackground (int index)
{
    const Step& s = steps[juce::jlimit (0, 4, index)];
    juce::Image image (juce::Image::RGB, s.width, s.imageHeight, true);

    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (s.k, s.k * (float) s.imageHeight / (float) s.mainHeight));
        paintDesign (g, 0xA3B1u);
    }

    addGrain (image, 1.1f, 0x5EEDu + (std::uint64_t) index);
    return image;
}
} // namespace resgen
