// Shared helpers of the resource generator: palette, typeface, random numbers.
#pragma once

#include <juce_graphics/juce_graphics.h>
#include <cmath>
#include <cstdint>

namespace resgen
{
// ---- Palette ---------------------------------------------------------
// The product's colours and the
// product's own studio palette derived from them.
namespace palette
{
const juce::Colour meterOrange { 0xFFF48200 }; // output rings
const juce::Colour meterTeal { 0xFF17788B };   // input rings
const juce::Colour knobBody { 0xFF263238 };    // slider background colour
const juce::Colour knobAccent { 0xFF42A2C8 };  // slider thumb colour
const juce::Colour aboutTeal { 0xFF30514C };   // About background
const juce::Colour presetGreen { 0xFF054633 }; // preset bar fill

const juce::Colour panelDeep { 0xFF0D2226 };
const juce::Colour panelMid { 0xFF163A3E };
const juce::Colour panelLight { 0xFF21504F };
const juce::Colour captionText { 0xFFB9D3CF };
const juce::Colour readoutFace { 0xFFD9E6E0 }; // light plates behind black value labels
const juce::Colour beige { 0xFFD8C9A8 };
} // namespace palette

// ---- Typeface ----------------------------------------------------------
// The product's embedded Lato Thin, created from the generator's own copy
// of resources/fonts/Lato-Thin.ttf.
juce::Typeface::Ptr getLato();
juce::Font latoFont (float height);

// Outline of a single line of text, its left baseline at (x, y), with extra
// horizontal tracking (in units of the font height).
juce::Path textPath (const juce::String& text, float height, float x, float baselineY, float tracking = 0.0f);

// Fills a text outline; a positive weight additionally strokes it with
// that thickness so the thin face gets heavier for small or distant text.
void drawTextPath (juce::Graphics& g, const juce::Path& p, juce::Colour colour, float weight);

float pathWidth (const juce::String& text, float height, float tracking = 0.0f);

// ---- Random numbers ------------------------------------------------------
// A tiny fixed-seed generator (SplitMix64), so textures are identical on
// every run and every machine.
class Rng
{
public:
    explicit Rng (std::uint64_t seed)
        : state (seed)
    {
    }

    std::uint64_t next()
    {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // uniform in [0, 1)
    double uniform() { return (double) (next() >> 11) * (1.0 / 9007199254740992.0); }
    float uniformf() { return (float) uniform(); }
    float range (float a, float b) { return a + (b - a) * uniformf(); }

private:
    std::uint64_t state;
};

// Adds a small fixed-seed luminance noise to every pixel (dithering of
// gradients; keeps large smooth areas from banding).
void addGrain (juce::Image& image, float amount, std::uint64_t seed);
} // namespace resgen
