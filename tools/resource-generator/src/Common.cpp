/*
 * Builds text outlines in the embedded typeface, measures their width, fills and strokes them, and
 * adds fixed-seed noise to images. textPath and pathWidth both step one character at a time with
 * the same advance, so a measured width matches the outline drawn from the same text, height and
 * tracking.
 */
#include "Common.h"
#include "ResGenFont.h"

namespace resgen
{
juce::Typeface::Ptr getLato()
{
    // Created on first call and then shared by every later call and font.
    static juce::Typeface::Ptr typeface =
        juce::Typeface::createSystemTypefaceFor (ResGenFont::LatoThin_ttf, (size_t) ResGenFont::LatoThin_ttfSize);
    jassert (typeface != nullptr);
    return typeface;
}

juce::Font latoFont (float height) { return juce::Font (getLato()).withHeight (height); }

juce::Path textPath (const juce::String& text, float height, float x, float baselineY, float tracking)
{
    juce::Font font = latoFont (height);
    juce::Path result;
    float pen = x;

    for (auto c : text)
    {
        juce::GlyphArrangement ga;
        ga.addLineOfText (font, juce::String::charToString (c), pen, baselineY);
        juce::Path glyph;
        ga.createPath (glyph);
        result.addPath (glyph);
        // Advance is the character's own width plus tracking scaled by the height; e.g. height 20,
        // tracking 0.05 adds 1 px after each character.
        pen += font.getStringWidthFloat (juce::String::charToString (c)) + tracking * height;
    }

    return result;
}

float pathWidth (const juce::String& text, float height, float tracking)
{
    juce::Font font = latoFont (height);
    float w = 0.0f;

    for (auto c : text)
        w += font.getStringWidthFloat (juce::String::charToString (c)) + tracking * height;

    // Drops the tracking after the last character; an empty string gives 0.
    return text.isEmpty() ? 0.0f : w - tracking * height;
}

void drawTextPath (juce::Graphics& g, const juce::Path& p, juce::Colour colour, float weight)
{
    g.setColour (colour);
    g.fillPath (p);

    if (weight > 0.0f)
        g.strokePath (p, juce::PathStrokeType (weight, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void addGrain (juce::Image& image, float amount, std::uint64_t seed)
{
    Rng rng (seed);
    juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);

    for (int y = 0; y < data.height; ++y)
    {
        for (int x = 0; x < data.width; ++x)
        {
            auto* p = data.getPixelPointer (x, y);
            // Both random draws happen before the alpha check below, so each pixel's noise depends
            // only on the seed and its position.
            const float n = (rng.uniformf() + rng.uniformf() - 1.0f) * amount; // triangular

            // RGB channels only; in ARGB images the colour is premultiplied,
            // so only opaque pixels are touched there.
            if (image.getFormat() == juce::Image::ARGB && p[3] != 255)
                continue;

            for (int c = 0; c < 3; ++c)
                p[c] = (juce::uint8) juce::jlimit (0, 255, (int) std::lround (p[c] + n));
        }
    }
}
} // namespace resgen
