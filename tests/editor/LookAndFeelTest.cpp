/*
 * Tests the editor's drawing helpers: the embedded typeface, the look-and-feel that uses it only
 * for the editor's own windows, the combo box fonts that grow with the window scale, and the
 * rotary slider that draws one frame of a vertical filmstrip. The filmstrip tests paint a strip
 * whose frames are each filled with a colour encoding their index. They draw the knob into a small
 * transparent canvas and read the chosen frame back from a single pixel's red value. The last test
 * checks the shipped filmstrip against the canvas pixel by pixel.
 */
#include <gtest/gtest.h>

#include <AmbrivoxBinaryData.h>
#include <cmath>
#include <thread>

#include "editor/ComboBoxLaF.h"
#include "editor/CustomFontLookAndFeel.h"
#include "editor/CustomTypeface.h"
#include "editor/LookAndFeelSlider.h"
#include "DrawnTypefaces.h"

namespace
{
TEST (CustomTypeface, IsTheEmbeddedThinLatoAtTheDefaultHeight)
{
    const auto font = getCustomTypeface();
    EXPECT_EQ (font.getTypefaceName(), "Lato");
    EXPECT_EQ (font.getTypefaceStyle(), "Thin");
    // The embedded font starts at height 14; the combo box fonts below derive other heights from
    // their scale.
    EXPECT_FLOAT_EQ (font.getHeight(), 14.0f);
}

TEST (CustomTypeface, IsMadeOnceHoweverManyThreadsAsk)
{
    // Each thread writes only its own slot, so the threads never touch the same element.
    std::vector<juce::Typeface::Ptr> seen (8);
    std::vector<std::thread> threads;
    for (auto& typeface : seen)
        threads.emplace_back ([&typeface] { typeface = getCustomTypeface().getTypefacePtr(); });
    for (auto& thread : threads)
        thread.join();

    const auto typeface = getCustomTypeface().getTypefacePtr();
    for (const auto& other : seen)
        EXPECT_EQ (other, typeface);
}

// The editor's texts take the embedded typeface; the framework's own windows in the same
// process (the standalone's menus and dialogs, question boxes) keep the system's.
TEST (CustomFontLookAndFeel, MakesTheEmbeddedTypefaceItsOwnDefaultOnly)
{
    const auto embedded = getCustomTypeface().getTypefacePtr();
    // The process-wide default, which must never switch to the embedded typeface.
    auto& processDefault = juce::LookAndFeel::getDefaultLookAndFeel();

    {
        CustomFontLookAndFeel lookAndFeel;
        // Only this look-and-feel resolves a plain font to the embedded typeface.
        EXPECT_EQ (lookAndFeel.getTypefaceForFont (juce::Font (15.0f)), embedded);
        EXPECT_NE (processDefault.getTypefaceForFont (juce::Font (15.0f)), embedded);
        EXPECT_NE (juce::Font (15.0f).getTypefacePtr(), embedded);
    }

    // After the editor's look-and-feel is destroyed, the process default is still the system
    // typeface.
    EXPECT_NE (processDefault.getTypefaceForFont (juce::Font (15.0f)), embedded);
    EXPECT_NE (juce::Font (15.0f).getTypefacePtr(), embedded);
}

std::set<juce::Typeface*> typefacesOfToggle (juce::LookAndFeel& lookAndFeel)
{
    juce::ToggleButton toggle ("Ignore Mix");
    toggle.setButtonText ("Ignore Mix");
    // The look-and-feel is detached again before it goes out of scope, since JUCE asserts when a
    // look-and-feel is deleted while a component still uses it.
    toggle.setLookAndFeel (&lookAndFeel);
    toggle.setBounds (0, 0, 150, 24);
    // Collects the typefaces typefacesDrawnBy reports for the painted toggle, so the result can be
    // compared as a set.
    const auto typefaces = typefacesDrawnBy (toggle);
    toggle.setLookAndFeel (nullptr);
    return typefaces;
}

// A toggle's text carries no typeface of its own, so the framework draws it in the process's
// default; the editor's look-and-feel draws it in the embedded one.
TEST (CustomFontLookAndFeel, DrawsToggleTextsInTheEmbeddedTypeface)
{
    CustomFontLookAndFeel editorLookAndFeel;
    juce::LookAndFeel_V4 framework;
    const std::set<juce::Typeface*> embeddedOnly { getCustomTypeface().getTypefacePtr().get() };

    // With the editor's look-and-feel the only typeface drawn is the embedded one.
    EXPECT_EQ (typefacesOfToggle (editorLookAndFeel), embeddedOnly);

    const auto withoutEditor = typefacesOfToggle (framework);
    // Guards against an empty set, which would make the count check below pass without drawing
    // anything.
    EXPECT_FALSE (withoutEditor.empty());
    EXPECT_EQ (withoutEditor.count (getCustomTypeface().getTypefacePtr().get()), 0u);
}

TEST (ComboBoxLaF, FontsFollowTheWindowSize)
{
    // Built from the 14-point embedded font, yet the scaled heights below do not depend on that
    // height.
    ComboBoxLaF lookAndFeel (getCustomTypeface());
    juce::ComboBox box;
    juce::TextButton button;

    const struct
    {
        float scale, height;
    } cases[] = { { 0.0f, 11.0f }, { 0.25f, 13.75f }, { 0.5f, 16.5f }, { 0.75f, 19.25f }, { 1.0f, 22.0f } };

    for (const auto& c : cases)
    {
        lookAndFeel.scale = c.scale;
        // All three fonts, the combo box, popup menu and text button ones, must follow the same
        // scale.
        for (const auto& font : { lookAndFeel.getComboBoxFont (box), lookAndFeel.getPopupMenuFont(),
                                  lookAndFeel.getTextButtonFont (button, 99) })
        {
            EXPECT_FLOAT_EQ (font.getHeight(), c.height) << c.scale;
            EXPECT_EQ (font.getTypefacePtr(), getCustomTypeface().getTypefacePtr());
        }
    }

    // The font it was given keeps its height however often the scaled fonts are asked for.
    lookAndFeel.scale = 0.0f;
    EXPECT_FLOAT_EQ (lookAndFeel.getComboBoxFont (box).getHeight(), 11.0f);
}

/** Frame i of this filmstrip is filled with red i and green 255 - i, so a drawn pixel tells
    which frame was chosen. */
juce::Image colouredFilmstrip (int frames, int side)
{
    // The frames are stacked vertically, so the strip is side wide and frames times side tall;
    // with 256 frames of side 8 it is 8 x 2048.
    juce::Image strip (juce::Image::ARGB, side, frames * side, false);
    juce::Graphics g (strip);
    for (int frame = 0; frame < frames; ++frame)
    {
        // Red is the frame index and green its complement, so both a wrong frame and a blend of
        // frames show up.
        g.setColour (juce::Colour (static_cast<juce::uint8> (frame), static_cast<juce::uint8> (255 - frame),
                                   static_cast<juce::uint8> (0x80)));
        g.fillRect (0, frame * side, side, side);
    }
    return strip;
}

/** Draws the knob 40 x 40, told to start at (5, 5), into a transparent 48 x 48 picture. */
juce::Image drawKnob (LookAndFeelSlider& lookAndFeel, juce::Slider& slider)
{
    // Cleared to transparent, so any pixel with alpha above 0 was drawn by the knob.
    juce::Image canvas (juce::Image::ARGB, 48, 48, true);
    juce::Graphics g (canvas);
    // Slider position 0.3 is passed, yet the cases expect the frame to follow the slider's value,
    // not this argument.
    lookAndFeel.drawRotarySlider (g, 5, 5, 40, 40, 0.3f, 1.0f, 5.0f, slider);
    return canvas;
}

// Red at the centre reads the frame index back, since colouredFilmstrip fills frame i with red i.
int drawnFrame (const juce::Image& canvas) { return canvas.getPixelAt (20, 20).getRed(); }

struct FrameCase
{
    const char* name;
    // The skew is set on the slider to show it does not change the frame.
    double start, end, value, skew;
    int frame;
};

void PrintTo (const FrameCase& c, std::ostream* out) { *out << c.name << ", frame " << c.frame; }

class FilmstripFrame : public testing::TestWithParam<FrameCase>
{
};

TEST_P (FilmstripFrame, FollowsTheValuesLinearPlaceInTheRange)
{
    const auto& c = GetParam();
    LookAndFeelSlider lookAndFeel;
    // 256 frames, so frame indices run from 0 to 255.
    lookAndFeel.setFilmstrip (colouredFilmstrip (256, 8));

    juce::Slider slider;
    slider.setRange (c.start, c.end);
    slider.setSkewFactor (c.skew);
    slider.setValue (c.value, juce::dontSendNotification);

    // Frame index is the value's linear position in the range times 255, rounded down: 0.999 gives
    // 254.7, drawn as frame 254, and 0.5 gives 127.5, drawn as 127.
    const auto canvas = drawKnob (lookAndFeel, slider);
    EXPECT_EQ (drawnFrame (canvas), c.frame);
    // Green 255 minus the frame proves a single frame was drawn and not a blend of two.
    EXPECT_EQ (canvas.getPixelAt (20, 20).getGreen(), 255 - c.frame);

    // The whole frame fills (0, 0, 40, 40); nothing is drawn beyond it.
    EXPECT_EQ (canvas.getPixelAt (0, 0).getAlpha(), 255);
    EXPECT_EQ (canvas.getPixelAt (39, 39).getAlpha(), 255);
    EXPECT_EQ (canvas.getPixelAt (41, 41).getAlpha(), 0);
    EXPECT_EQ (canvas.getPixelAt (20, 44).getAlpha(), 0);
}

// A NaN value is expected to fall back to the first frame.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P (Cases, FilmstripFrame,
                          testing::Values (FrameCase { "minimum", 0.0, 1.0, 0.0, 1.0, 0 },
                                           FrameCase { "maximum", 0.0, 1.0, 1.0, 1.0, 255 },
                                           FrameCase { "ninety_nine_point_nine_percent", 0.0, 1.0, 0.999, 1.0, 254 },
                                           FrameCase { "middle", 0.0, 1.0, 0.5, 1.0, 127 },
                                           FrameCase { "decibel_range_minimum", -60.0, 12.0, -60.0, 1.0, 0 },
                                           FrameCase { "decibel_range_maximum", -60.0, 12.0, 12.0, 1.0, 255 },
                                           FrameCase { "skewed_range_ignores_the_skew", 0.0, 1.0, 0.5, 0.3, 127 },
                                           FrameCase { "pre_delay_160_of_320", 0.0, 320.0, 160.0, 1.0, 127 },
                                           FrameCase { "range_with_equal_ends", 5.0, 5.0, 5.0, 1.0, 0 },
                                           FrameCase { "value_not_a_number", 0.0, 1.0, nan, 1.0, 0 },
                                           FrameCase { "range_beyond_float", -1.0e39, 1.0e39, 0.0, 1.0, 0 }),
                          [] (const auto& testCase) { return std::string (testCase.param.name); });

TEST (LookAndFeelSlider, DrawsNothingWithoutAUsableFilmstrip)
{
    const struct
    {
        const char* name;
        // An image whose height is smaller than its width has not even one square frame.
        juce::Image filmstrip;
    } cases[] = {
        { "no image", juce::Image() },
        { "less tall than wide", juce::Image (juce::Image::ARGB, 16, 8, true) },
    };

    for (const auto& c : cases)
    {
        LookAndFeelSlider lookAndFeel;
        lookAndFeel.setFilmstrip (c.filmstrip);
        juce::Slider slider;
        // Any value would draw a frame from a usable strip; here nothing at all may appear.
        slider.setValue (0.5);

        const auto canvas = drawKnob (lookAndFeel, slider);
        for (int y = 0; y < canvas.getHeight(); ++y)
            for (int x = 0; x < canvas.getWidth(); ++x)
                ASSERT_EQ (canvas.getPixelAt (x, y).getAlpha(), 0) << c.name;
    }
}

TEST (LookAndFeelSlider, ShowsTheProductsFirstAndLastFrames)
{
    const auto filmstrip = juce::ImageFileFormat::loadFrom (
        AmbrivoxBinaryData::knob_filmstrip_png, static_cast<size_t> (AmbrivoxBinaryData::knob_filmstrip_pngSize));
    ASSERT_EQ (filmstrip.getWidth(), 128);
    // 32768 / 128 gives 256 square frames.
    ASSERT_EQ (filmstrip.getHeight(), 32768);

    LookAndFeelSlider lookAndFeel;
    lookAndFeel.setFilmstrip (filmstrip);
    juce::Slider slider;
    slider.setRange (0.0, 1.0);

    // The last frame starts at 255 x 128 = 32640.
    for (const auto& [value, sourceY] : { std::pair { 0.0, 0 }, std::pair { 1.0, 32640 } })
    {
        slider.setValue (value, juce::dontSendNotification);
        juce::Image canvas (juce::Image::ARGB, 128, 128, true);
        {
            juce::Graphics g (canvas);
            // Drawn at the frame's own size, so each canvas pixel should equal a filmstrip pixel
            // without scaling.
            lookAndFeel.drawRotarySlider (g, 0, 0, 128, 128, 0.0f, 0.0f, 0.0f, slider);
        }

        // Sampling every ninth pixel in both directions keeps the comparison short while still
        // spanning the frame.
        for (int y = 0; y < 128; y += 9)
            for (int x = 0; x < 128; x += 9)
                ASSERT_EQ (canvas.getPixelAt (x, y), filmstrip.getPixelAt (x, sourceY + y))
                    << value << " " << x << "," << y;
    }
}
} // namespace
