// The About window logo, 2000 x 282 pixels, 8-bit RGBA.
//
// The About window draws it stretched into 200 x 36 pixels on the colour
// 0xFF30514C. That squeezes the picture horizontally (x 0.100, y 0.128), so
// the design is drawn in display units (200 x 36) and mapped onto the picture
// with scale (10, 7.833): on screen it shows in its true proportions.

#include "Painters.h"
#include "Common.h"

namespace resgen
{
juce::Image paintLogo()
{
    constexpr int width = 2000, height = 282;
    constexpr float dispW = 200.0f, dispH = 36.0f;

    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale ((float) width / dispW, (float) height / dispH));

    // the mark: a base circle with output rings (orange) growing outward and
    // input rings (teal) shrinking inward, as the level meter draws them
    {
        const float cx = 18.0f, cy = 18.0f;
        for (int i = 3; i >= 1; --i)
        {
            const float r = 9.0f + 2.6f * (float) i;
            g.setColour (palette::meterOrange.withAlpha (1.0f - 0.27f * (float) i));
            g.drawEllipse (cx - r, cy - r, 2.0f * r, 2.0f * r, 1.5f);
        }
        g.setColour (juce::Colours::white);
        g.drawEllipse (cx - 9.0f, cy - 9.0f, 18.0f, 18.0f, 1.7f);
        for (int i = 1; i <= 3; ++i)
        {
            const float r = 9.0f - 2.4f * (float) i;
            g.setColour (juce::Colour (0xFF3FB6C9).withAlpha (1.0f - 0.22f * (float) (i - 1)));
            g.drawEllipse (cx - r, cy - r, 2.0f * r, 2.0f * r, 1.3f);
        }
    }

    // word mark "Ambrivox", emboldened from the thin face for this small size
    {
        const float h = 27.0f;
        const auto word = textPath ("Ambrivox", h, 42.0f, 25.0f, 0.03f);
        drawTextPath (g, word, juce::Colours::white, 1.05f);
    }

    // maker line, right-aligned under the word mark's end
    {
        const juce::String maker ("BREKKON");
        const float h = 5.8f, tracking = 0.5f;
        const float w = pathWidth (maker, h, tracking);
        drawTextPath (g, textPath (maker, h, 196.0f - w, 33.5f, tracking), juce::Colour (0xFFF4A04A), 0.45f);
    }

    return image;
}
} // namespace resgen
