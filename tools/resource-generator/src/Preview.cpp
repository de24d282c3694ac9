// Preview helpers (not part of the product): compose the generated pictures
// the way the editor, the preset bar and the About window draw them, so the
// set can be judged together. See resources/README.md.

#include "Preview.h"
#include "Common.h"

#include <iostream>

namespace resgen
{
namespace
{
// On failure this prints the path and returns the invalid image. Only scaledCopy checks the
// result; the other callers pass it straight on to drawing.
juce::Image load (const juce::File& f)
{
    auto img = juce::ImageFileFormat::loadFrom (f);
    if (!img.isValid())
        std::cerr << "cannot load " << f.getFullPathName() << "\n";
    return img;
}

// Always encodes PNG, whatever the extension of f. The old file is deleted first so the stream
// does not write after its contents.
bool save (const juce::Image& img, const juce::File& f)
{
    f.deleteFile();
    juce::FileOutputStream out (f);
    juce::PNGImageFormat png;
    return out.openedOk() && png.writeImageToStream (img, out);
}

// Each value is multiplied by k and truncated on its own. With k = 1.25, for example, (131, 115,
// 50, 22) becomes (163, 143, 62, 27).
juce::Rectangle<int> scaled (float k, float x, float y, float w, float h)
{
    return { (int) (k * x), (int) (k * y), (int) (k * w), (int) (k * h) };
}

// Draws one line of text centred in r, and shortens it with an ellipsis if it does not fit.
void label (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> r, float height,
            juce::Colour colour = juce::Colours::black)
{
    g.setColour (colour);
    g.setFont (latoFont (height));
    g.drawText (text, r, juce::Justification::centred, true);
}

// Draws two families of rings around a base circle. Output rings grow outward and input rings
// shrink inward, and each ring is fainter than the one before. The level scales both the ring
// count and the fade step.
void meterRings (juce::Graphics& g, juce::Rectangle<int> bounds, float outLevel, float inLevel)
{
    juce::Graphics::ScopedSaveState s (g);
    g.setOrigin (bounds.getPosition());
    // Integer division on the width: at k = 1 the box is 28 pixels, so ringOffset is 7 and
    // ringDiameter is 14, which centres the base circle in the box.
    const float ringOffset = (float) (bounds.getWidth() / 4), ringDiameter = (float) (bounds.getWidth() / 2);

    for (int family = 0; family < 2; ++family)
    {
        // For outLevel 12, L = 12 * 0.25 * 2.55 = 7.65 and step = 33.3. That draws rings i = 0..7,
        // with alpha falling from 255 to 21.
        const float L = (family == 0 ? outLevel : inLevel) * 0.25f * 2.55f;
        const float step = 255.0f / L;
        const float n = juce::jmin (L, ringOffset);
        for (int i = 0; (float) i <= n; ++i)
        {
            const int alpha = (int) (255.0f - (float) i * step);
            const juce::uint32 rgb = family == 0 ? 0xF48200u : 0x17788Bu;
            g.setColour (juce::Colour (((juce::uint32) alpha << 24) | rgb));
            // Output rings move out by one pixel and widen by two, so they stay concentric. Input
            // rings shrink by i while their corner moves by i / 2 in integer steps.
            const int p = family == 0 ? (int) (ringOffset - (float) i) : (int) (ringOffset + (float) (i / 2));
            const int d = family == 0 ? (int) (ringDiameter + 2.0f * (float) i) : (int) (ringDiameter - (float) i);
            g.drawEllipse ((float) p, (float) p, (float) d, (float) d, 2.0f);
        }
    }
}

// Returns an exit code. The canvas stacks the main page (top) over the preset page (bottom), each
// W x h. k = 1 + 0.25 * step scales the layout coordinates; step 2, for example, gives k = 1.5 and
// W = 1200.
int mockup (const juce::File& folder, const juce::File& out, int step, bool bypassed)
{
    const int widths[] = { 800, 1000, 1200, 1400, 1600 }, heights[] = { 178, 222, 266, 311, 355 };
    const char* bgNames[] = { "background_xs.png", "background_s.png", "background_m.png", "background_l.png",
                              "background_xl.png" };
    const float s = 0.25f * (float) step, k = 1.0f + s;
    const int W = widths[step], h = heights[step];

    juce::Image canvas (juce::Image::RGB, W, 2 * h, true);
    juce::Graphics g (canvas);

    // main page
    g.drawImage (load (folder.getChildFile (bgNames[step])), 0, 0, W, h, 0, 0,
                 juce::jmax (1, load (folder.getChildFile (bgNames[step])).getWidth()),
                 load (folder.getChildFile (bgNames[step])).getHeight());

    const auto strip = load (folder.getChildFile ("knob_filmstrip.png"));
    const struct
    {
        float x, y;
        float value;
    } knobs[] = { { 86, 104, 0.50f }, { 674, 104, 0.66f }, { 576, 104, 1.0f },  { 184, 104, 0.0f },
                  { 504, 39, 0.33f }, { 257, 39, 0.5f },   { 380, 104, 0.833f } };
    for (const auto& kn : knobs)
    {
        // The frame is value * 255, truncated: 0.66 gives frame 168 and 1.0 gives the last frame,
        // 255. Each frame starts f * 128 rows down the strip.
        const int f = (int) (kn.value * 255.0f);
        g.drawImage (strip, (int) (k * kn.x), (int) (k * kn.y), (int) (k * 40), (int) (k * 40), 0, f * 128, 128, 128);
    }

    const float lf = k * 8.45f;
    label (g, "1.00", scaled (k, 131, 115, 50, 22), lf);
    label (g, "0.50", scaled (k, 202, 50, 53, 22), lf);
    label (g, "0ms", scaled (k, 239, 121, 29, 12), lf);
    label (g, "201m", scaled (k, 439, 121, 24, 11), lf);
    label (g, "1.00", scaled (k, 626, 121, 35, 10), lf);
    label (g, "100%", scaled (k, 530, 121, 35, 10), lf);
    label (g, "2.39", scaled (k, 559, 56, 29, 9), lf);
    // The "3" label is drawn only for steps above 0.
    if (s > 0.0f)
        label (g, "3", scaled (k, 454, 112, 15, 19), k * 6.0f);

    const auto lamp = load (folder.getChildFile (bypassed ? "bypass_on.png" : "bypass_off.png"));
    g.drawImage (lamp, scaled (k, 271.6f, 101.5f, 60, 60).toFloat(), juce::RectanglePlacement::stretchToFit);

    const auto gear = load (folder.getChildFile ("gear_normal.png"));
    // With centred placement the gear is scaled to fit the 18 x 18 box while keeping its
    // proportions.
    g.drawImage (gear, scaled (k, 685, 50, 18, 18).toFloat(), juce::RectanglePlacement::centred);

    const juce::Point<float> meterPos[] = { { 386, 45 },
                                            { 387, 46 },
                                            { 386.5f, 45.5f },
                                            { 386.5f, 45.5f },
                                            { 386, 45 } };
    // The meter position varies per step. Bypass sets both levels to 0, otherwise output 12 and
    // input 7 are shown.
    meterRings (g, scaled (k, meterPos[step].x, meterPos[step].y, 28, 28), bypassed ? 0.0f : 12.0f,
                bypassed ? 0.0f : 7.0f);

    // preset page lower half
    {
        // The saved state undoes the clip, origin and opacity changes when this block ends.
        juce::Graphics::ScopedSaveState save (g);
        g.reduceClipRegion (0, h, W, h);
        // From here on, coordinates start at the top of the lower half.
        g.setOrigin (0, h);
        g.setColour (juce::Colour (0xff054633));
        g.fillRect (0, 0, W, h);
        // The column panels and the photo start at -4 - 4s, so at step 2 they start 6 pixels
        // outside the top-left corner.
        const int top = (int) (-4.0f - 4.0f * s);
        g.setColour (juce::Colour (0x29ffffff));
        g.fillRect (top, top, (int) (166 * k), (int) (284 * k));
        g.setColour (juce::Colour (0x16ffffff));
        g.fillRect ((int) (163 * k), top, (int) (166 * k), (int) (284 * k));
        g.setColour (juce::Colour (0x0fffffff));
        g.fillRect ((int) (330 * k), top, (int) (166 * k), (int) (284 * k));
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xec00cdff), 792 * k, 216 * k, juce::Colour (0x00ffffff),
                                                 672 * k, 72 * k, true));
        g.fillRect ((int) (552 * k), top, (int) (251 * k), (int) (282 * k));

        const auto photo = load (folder.getChildFile ("preset_bar.jpg"));
        // The photo is drawn at half opacity over the fills. Opacity is set back to 1 so the
        // following controls are opaque.
        g.setOpacity (0.5f);
        g.drawImage (photo, juce::Rectangle<int> (top, top, (int) (1280 * k), (int) (800 * k)).toFloat(),
                     juce::RectanglePlacement::stretchToFit);
        g.setOpacity (1.0f);

        g.setColour (juce::Colours::white);
        g.drawRoundedRectangle (641 * k, 129 * k, 150 * k, 15 * k, 5.0f, 1.0f);
        label (g, "Presetname", scaled (k, 645, 129, 146, 15), 13.0f * k * 0.85f, juce::Colours::white);
        // The Save button sits 25 * k above the bottom of the page.
        const juce::Rectangle<int> saveB ((int) (641 * k), (int) ((float) h - 25.0f * k), (int) (150 * k),
                                          (int) (15 * k));
        g.setColour (juce::Colour (0xb3b2b2b2));
        g.fillRoundedRectangle (saveB.toFloat(), 4.0f);
        label (g, "Save", saveB, 11.0f * k);

        // one browser column with a few folder rows
        const auto icon = load (folder.getChildFile ("folder_icon.png"));
        const juce::Rectangle<int> col ((int) (7 * k), (int) (6 * k), (int) (150 * k), h - (int) (12 * k));
        g.setColour (juce::Colour (0xff263238));
        g.fillRect (col);
        g.setColour (juce::Colour (0xff808080));
        g.drawRect (col);
        const char* names[] = { "Halls", "Plates", "Rooms", "Vocal.fxb", "Drums.fxb" };
        for (int r = 0; r < 5; ++r)
        {
            // The first row starts 20 * k down the column, but rows then advance a fixed 22 pixels
            // at every step. Only the first three rows get a folder icon.
            const int ry = col.getY() + (int) (20 * k) + r * 22;
            if (r < 3)
                g.drawImage (icon, { col.getX() + 4.0f * k, (float) ry + 2.0f + s, 14.0f, 14.0f },
                             juce::RectanglePlacement::stretchToFit);
            g.setColour (juce::Colours::white);
            g.setFont (latoFont (14.0f));
            g.drawText (names[r], col.getX() + 24, ry, 120, 18, juce::Justification::centredLeft);
        }
    }

    return save (canvas, out) ? 0 : 1;
}

// Draws the About window's top part into a 300 x 300 canvas, with the logo stretched into 200 x 36
// at (50, 30) on the window colour.
int about (const juce::File& folder, const juce::File& out)
{
    juce::Image canvas (juce::Image::RGB, 300, 300, true);
    juce::Graphics g (canvas);
    g.fillAll (juce::Colour (0xFF30514C));
    g.setColour (juce::Colours::white);
    const auto logo = load (folder.getChildFile ("logo.png"));
    g.drawImage (logo, 50, 30, 200, 36, 0, 0, logo.getWidth(), logo.getHeight());
    g.setFont (latoFont (13.0f));
    g.drawText ("Version: 1.2.0", 0, 100, 300, 24, juce::Justification::centred, true);
    label (g, "brekkon.example", { 75, 137, 150, 20 }, 14.0f, juce::Colours::white);
    return save (canvas, out) ? 0 : 1;
}

// If hh > 0, the image is first cropped to rows y0 .. y0 + hh. It is then scaled to maxWidth,
// keeping its proportions; a 2560 x 1600 photo with maxWidth 640, for example, gives f = 0.25 and
// a 640 x 400 result.
int scaledCopy (const juce::File& in, const juce::File& out, int maxWidth, int y0, int hh)
{
    auto img = load (in);
    if (!img.isValid())
        return 1;
    if (hh > 0)
        img = img.getClippedImage ({ 0, y0, img.getWidth(), hh });
    const float f = (float) maxWidth / (float) img.getWidth();
    const int w = juce::jmax (1, (int) (img.getWidth() * f)), h = juce::jmax (1, (int) (img.getHeight() * f));
    juce::Image canvas (juce::Image::RGB, w, h, true);
    juce::Graphics g (canvas);
    // checkerboard under transparent pictures
    for (int y = 0; y < h; y += 8)
        for (int x = 0; x < w; x += 8)
        {
            // The square colour alternates with the parity of (x + y) / 8. At (8, 0) the parity is
            // 1, which gives the lighter grey.
            g.setColour (((x + y) / 8) % 2 ? juce::Colour (0xFF9A9A9A) : juce::Colour (0xFF6A6A6A));
            g.fillRect (x, y, 8, 8);
        }
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.drawImage (img, 0, 0, w, h, 0, 0, img.getWidth(), img.getHeight());
    return save (canvas, out) ? 0 : 1;
}
} // namespace

// The checks on a.size() cover only the required arguments. Missing optional ones come back from
// StringArray as empty strings: no "bypassed" means not bypassed, and absent crop values read as
// 0, which means no crop. The step is clamped to 0..4, so "7" becomes 4 and a non-number becomes
// 0.
int runPreview (const juce::StringArray& a)
{
    const auto cwd = juce::File::getCurrentWorkingDirectory();

    if (a[0] == "--mockup" && a.size() >= 4)
        return mockup (cwd.getChildFile (a[1]), cwd.getChildFile (a[2]), juce::jlimit (0, 4, a[3].getIntValue()),
                       a[4] == "bypassed");
    if (a[0] == "--about" && a.size() >= 3)
        return about (cwd.getChildFile (a[1]), cwd.getChildFile (a[2]));
    if (a[0] == "--scaled" && a.size() >= 4)
        return scaledCopy (cwd.getChildFile (a[1]), cwd.getChildFile (a[2]), a[3].getIntValue(), a[4].getIntValue(),
                           a[5].getIntValue());

    // Unknown modes and short argument lists end here with exit code 2.
    std::cerr << "usage:\n"
                 "  AmbrivoxResGen --mockup <images-folder> <out.png> <step 0-4> [bypassed]\n"
                 "  AmbrivoxResGen --about <images-folder> <out.png>\n"
                 "  AmbrivoxResGen --scaled <in-image> <out.png> <max-width> [crop-y crop-height]\n";
    return 2;
}
} // namespace resgen
