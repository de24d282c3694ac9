/*
 * Checks the editor at each of five size steps: window size, control bounds and font heights on
 * the main page and on the preset page the gear opens. It also checks that the size combo box
 * picks the step and stores it, and that the step's background picture is painted. Other tests
 * cover how knobs follow their parameters, how any non-step size falls back to XS, whether value
 * texts fit at XS and which typeface every text uses. Each test sets guiSize in a fresh
 * EditorHarness before open and pumps the message loop for anything applied asynchronously.
 */
#include <gtest/gtest.h>

#include <AmbrivoxBinaryData.h>

#include "DrawnTypefaces.h"
#include "EditorHarness.h"
#include "TemporaryHome.h"
#include "editor/CustomTypeface.h"

namespace
{
using Rect = juce::Rectangle<int>;

// One row per step. Expected controls and fonts grow with the step; for example, value fonts go
// from 8.45 at XS to 16.9 at XL, and the superscript is hidden only at XS.
struct StepLayout
{
    const char* name;
    float guiSize;
    const char* settingsLine;
    int width, mainHeight;
    Rect bypass, sizeComboBox, pluginSizeLabel, meter, inputKnob, ignoreMix, sizeValueLabel;
    float valueFontHeight, superscriptFontHeight, pluginSizeFontHeight, comboFontHeight;
    bool superscriptShown;
};

// clang-format off
const StepLayout stepLayouts[] = {
    { "XS", 0.0f, "Size = 0;", 800, 178, { 271, 101, 60, 60 }, { 726, 187, 65, 24 }, { 690, 187, 35, 24 }, { 386, 45, 28, 28 },
      { 86, 104, 40, 40 }, { 639, 280, 150, 24 }, { 439, 121, 24, 11 }, 8.45f, 6.0f, 11.0f, 11.0f, false },
    { "S", 0.25f, "Size = 0.25;", 1000, 222, { 339, 126, 75, 75 }, { 907, 233, 81, 30 }, { 862, 233, 43, 30 }, { 483, 57, 35, 35 },
      { 107, 130, 50, 50 }, { 798, 350, 187, 30 }, { 548, 151, 30, 13 }, 10.5625f, 7.5f, 13.75f, 13.75f, true },
    { "M", 0.5f, "Size = 0.5;", 1200, 266, { 407, 152, 90, 90 }, { 1089, 280, 97, 36 }, { 1035, 280, 52, 36 }, { 579, 68, 42, 42 },
      { 129, 156, 60, 60 }, { 958, 420, 225, 36 }, { 658, 181, 36, 16 }, 12.675f, 9.0f, 16.5f, 16.5f, true },
    { "L", 0.75f, "Size = 0.75;", 1400, 311, { 475, 177, 105, 105 }, { 1270, 327, 113, 42 }, { 1207, 327, 61, 42 }, { 676, 79, 49, 49 },
      { 150, 182, 70, 70 }, { 1118, 490, 262, 42 }, { 768, 211, 42, 19 }, 14.7875f, 10.5f, 19.25f, 19.25f, true },
    { "XL", 1.0f, "Size = 1;", 1600, 355, { 543, 203, 120, 120 }, { 1452, 374, 130, 48 }, { 1380, 374, 70, 48 }, { 772, 90, 56, 56 },
      { 172, 208, 80, 80 }, { 1278, 560, 300, 48 }, { 878, 242, 48, 22 }, 16.9f, 12.0f, 22.0f, 22.0f, true },
};
// clang-format on

void PrintTo (const StepLayout& step, std::ostream* out) { *out << "step " << step.name; }

class EditorStepLayout : public testing::TestWithParam<StepLayout>
{
};

// A combo box shows its text through a child Label; the first Label child found is taken.
juce::Label& comboBoxText (juce::ComboBox& box)
{
    for (auto* child : box.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            return *label;

    throw std::runtime_error ("combo box without its text label");
}

// Checked on both pages, so switching pages must leave these controls in place.
void expectControlsInPlace (PluginEditor& editor, const EditorHarness& harness, const StepLayout& step)
{
    EXPECT_EQ (harness.bypassButton.getBounds(), step.bypass);
    EXPECT_EQ (namedChild<juce::ComboBox> (editor, "comboBox_Size").getBounds(), step.sizeComboBox);
    EXPECT_EQ (namedChild<juce::Label> (editor, "label_pluginSize").getBounds(), step.pluginSizeLabel);
    EXPECT_EQ (harness.meter.getBounds(), step.meter);
    EXPECT_EQ (knobsOf (editor).front()->getBounds(), step.inputKnob);
    EXPECT_EQ (namedChild<juce::ToggleButton> (editor, "btn_ignoreMix").getBounds(), step.ignoreMix);
    EXPECT_EQ (harness.sizeLabel.getBounds(), step.sizeValueLabel);
}

TEST_P (EditorStepLayout, SizesTheWindowAndPlacesEveryControlOnBothPages)
{
    const auto& step = GetParam();
    const TemporaryHome home;
    EditorHarness harness;
    // Set before open because the editor reads the size when it is built.
    harness.globalData.guiSize = step.guiSize;
    auto& editor = harness.open();

    EXPECT_EQ (editor.getWidth(), step.width);
    EXPECT_EQ (editor.getHeight(), step.mainHeight);
    expectControlsInPlace (editor, harness, step);

    for (auto* label : { &harness.inputLabel, &harness.densityLabel, &harness.preDelayLabel, &harness.sizeLabel,
                         &harness.decayLabel, &harness.mixLabel, &harness.outputLabel })
        EXPECT_FLOAT_EQ (label->getFont().getHeight(), step.valueFontHeight) << label->getName();

    auto& superscript = namedChild<juce::Label> (editor, "hochdrei");
    EXPECT_EQ (superscript.getText(), "3");
    EXPECT_FLOAT_EQ (superscript.getFont().getHeight(), step.superscriptFontHeight);
    EXPECT_FLOAT_EQ (namedChild<juce::Label> (editor, "label_pluginSize").getFont().getHeight(),
                     step.pluginSizeFontHeight);
    EXPECT_FLOAT_EQ (comboBoxText (namedChild<juce::ComboBox> (editor, "comboBox_Size")).getFont().getHeight(),
                     step.comboFontHeight);

    EXPECT_EQ (superscript.isVisible(), step.superscriptShown);
    EXPECT_FALSE (namedChild<juce::ToggleButton> (editor, "btn_ignoreMix").isVisible());

    // The size choice lies in the lower half: outside the main page, inside the preset page.
    const auto sizeChoiceBounds = namedChild<juce::ComboBox> (editor, "comboBox_Size").getBounds();
    // At XS the combo box starts at y 187, below the 178-pixel main page.
    EXPECT_FALSE (editor.getLocalBounds().intersects (sizeChoiceBounds));

    // The gear doubles the height (178 to 356 at XS), revealing the lower half with the size
    // choice and the toggle.
    clickGear (editor);
    EXPECT_TRUE (editor.getLocalBounds().contains (sizeChoiceBounds));
    EXPECT_EQ (editor.getWidth(), step.width);
    EXPECT_EQ (editor.getHeight(), 2 * step.mainHeight);
    expectControlsInPlace (editor, harness, step);
    EXPECT_EQ (superscript.isVisible(), step.superscriptShown);
    EXPECT_TRUE (namedChild<juce::ToggleButton> (editor, "btn_ignoreMix").isVisible());
    for (auto* knob : knobsOf (editor))
        EXPECT_TRUE (knob->isVisible());
    EXPECT_TRUE (harness.meter.isVisible());
    EXPECT_TRUE (harness.bypassButton.isVisible());

    // A second click returns to the main page and hides the toggle again.
    clickGear (editor);
    EXPECT_EQ (editor.getHeight(), step.mainHeight);
    EXPECT_FALSE (namedChild<juce::ToggleButton> (editor, "btn_ignoreMix").isVisible());
    EXPECT_EQ (superscript.isVisible(), step.superscriptShown);
}

TEST_P (EditorStepLayout, SelectsTheStepInTheComboBoxAndStoresItOnceMore)
{
    const auto& step = GetParam();
    const TemporaryHome home;
    EditorHarness harness;
    harness.globalData.guiSize = step.guiSize;
    auto& editor = harness.open();
    auto& sizeChoice = namedChild<juce::ComboBox> (editor, "comboBox_Size");

    // The constructor stores nothing for a valid size; the combo box takes the item
    // asynchronously and only then reports it, which stores the same size again.
    EXPECT_FALSE (home.guiSettingsFile().exists());
    // The file appears only once the combo box's asynchronous change has been dispatched.
    ASSERT_TRUE (dispatchUntil ([&] { return home.guiSettingsFile().exists(); }));
    EXPECT_EQ (sizeChoice.getText(), step.name);
    EXPECT_EQ (harness.globalData.guiSize, step.guiSize);
    EXPECT_EQ (firstLineOf (home.guiSettingsFile()), step.settingsLine);
}

TEST_P (EditorStepLayout, PaintsTheStepsPictureOverTheMainArea)
{
    const auto& step = GetParam();
    const TemporaryHome home;
    EditorHarness harness;
    harness.globalData.guiSize = step.guiSize;
    auto& editor = harness.open();

    int pictureSize = 0;
    // For example, step XS reads the resource named "background_xs_png".
    const auto resourceName = "background_" + juce::String (step.name).toLowerCase() + "_png";
    const char* data = AmbrivoxBinaryData::getNamedResource (resourceName.toRawUTF8(), pictureSize);
    ASSERT_NE (data, nullptr);

    // The reference is the picture stretched over width x main height, as the editor should paint
    // it.
    juce::Image expected (juce::Image::ARGB, step.width, step.mainHeight, true);
    {
        juce::Graphics g (expected);
        g.drawImage (juce::ImageFileFormat::loadFrom (data, static_cast<size_t> (pictureSize)),
                     expected.getBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
    }

    juce::Image painted (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
    {
        juce::Graphics g (painted);
        editor.paint (g);
    }

    // A sparse grid: at XS, 178 / 7 = 25 gives rows 2, 27, ..., 177 and 800 / 11 = 72 gives
    // columns 3, 75, ..., 795. Each channel may differ by 3 for scaling; alpha is not compared.
    for (int y = 2; y < step.mainHeight; y += step.mainHeight / 7)
        for (int x = 3; x < step.width; x += step.width / 11)
        {
            const auto want = expected.getPixelAt (x, y);
            const auto got = painted.getPixelAt (x, y);
            EXPECT_NEAR (got.getRed(), want.getRed(), 3) << x << "," << y;
            EXPECT_NEAR (got.getGreen(), want.getGreen(), 3) << x << "," << y;
            EXPECT_NEAR (got.getBlue(), want.getBlue(), 3) << x << "," << y;
        }
}

// Each instance is named after its step, such as Steps/EditorStepLayout/...XS.
INSTANTIATE_TEST_SUITE_P (Steps, EditorStepLayout, testing::ValuesIn (stepLayouts),
                          [] (const auto& testCase) { return std::string (testCase.param.name); });

TEST (EditorLayout, PlacesEveryKnobAndLabelAtStepL)
{
    const TemporaryHome home;
    EditorHarness harness;
    harness.globalData.guiSize = 0.75f;
    auto& editor = harness.open();

    const auto knobs = knobsOf (editor);
    ASSERT_EQ (knobs.size(), 7u);
    // In knobsOf order, density (index 3) and decay (index 4) sit higher, at y 68 rather than 182.
    const Rect knobBounds[] = { { 150, 182, 70, 70 }, { 322, 182, 70, 70 },  { 665, 182, 70, 70 }, { 449, 68, 70, 70 },
                                { 882, 68, 70, 70 },  { 1008, 182, 70, 70 }, { 1179, 182, 70, 70 } };
    for (size_t i = 0; i < knobs.size(); ++i)
        EXPECT_EQ (knobs[i]->getBounds(), knobBounds[i]) << "knob " << i;

    // Each row pairs a component with its expected bounds; getName labels a failure.
    const struct
    {
        juce::Component& component;
        Rect bounds;
    } places[] = {
        { harness.inputLabel, { 229, 201, 87, 38 } },
        { harness.densityLabel, { 353, 87, 92, 38 } },
        { harness.preDelayLabel, { 418, 211, 50, 21 } },
        { harness.sizeLabel, { 768, 211, 42, 19 } },
        { harness.outputLabel, { 1095, 211, 61, 17 } },
        { harness.mixLabel, { 927, 211, 61, 17 } },
        { harness.decayLabel, { 978, 98, 50, 15 } },
        { namedChild<juce::Label> (editor, "hochdrei"), { 794, 196, 26, 33 } },
        { namedChild<juce::ImageButton> (editor, "new button"), { 1198, 87, 31, 31 } },
    };
    for (const auto& place : places)
        EXPECT_EQ (place.component.getBounds(), place.bounds) << place.component.getName();
}

TEST (EditorLayout, KnobsFollowTheirParametersWithThePreDelayInWholeMilliseconds)
{
    const TemporaryHome home;
    EditorHarness harness;
    harness.globalData.guiSize = 0.0f;
    auto& editor = harness.open();
    const auto knobs = knobsOf (editor);
    // Ids follow the knob order that knobsOf documents, so ids[i] names knobs[i]'s parameter.
    const char* ids[] = { "input", "pre-delay", "size", "density", "decay", "mix", "output" };

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        auto* parameter =
            dynamic_cast<juce::RangedAudioParameter*> (harness.processor.parameters.getParameter (ids[i]));
        ASSERT_NE (parameter, nullptr) << ids[i];
        EXPECT_EQ (knobs[i]->getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
        EXPECT_EQ (knobs[i]->getTextBoxPosition(), juce::Slider::NoTextBox);
        EXPECT_EQ (knobs[i]->getMinimum(), parameter->getNormalisableRange().start) << ids[i];
        EXPECT_EQ (knobs[i]->getMaximum(), parameter->getNormalisableRange().end) << ids[i];

        // 0.25 is normalised; the knob updates asynchronously to the parameter's real value at
        // that point.
        parameter->setValueNotifyingHost (0.25f);
        EXPECT_TRUE (dispatchUntil ([&] { return knobs[i]->getValue() == parameter->convertFrom0to1 (0.25f); }))
            << ids[i];

        // The other direction: moving the knob to its maximum must push the parameter to
        // normalised 1.
        knobs[i]->setValue (knobs[i]->getMaximum());
        EXPECT_TRUE (dispatchUntil ([&] { return parameter->getValue() == 1.0f; })) << ids[i];
    }

    // Pre-delay (index 1) moves in steps of 1, so it takes whole milliseconds only.
    EXPECT_EQ (knobs[1]->getInterval(), 1.0);
}

struct NonStepSize
{
    const char* name;
    float guiSize;
};

void PrintTo (const NonStepSize& size, std::ostream* out) { *out << size.name << " (" << size.guiSize << ")"; }

class EditorNonStepSize : public testing::TestWithParam<NonStepSize>
{
};

// Unlike a valid step, a non-step size is corrected and stored while the editor is built, so the
// file already exists when open returns.
TEST_P (EditorNonStepSize, FallsBackToXsAndStoresZero)
{
    const TemporaryHome home;
    EditorHarness harness;
    harness.globalData.guiSize = GetParam().guiSize;
    auto& editor = harness.open();

    EXPECT_EQ (editor.getWidth(), 800);
    EXPECT_EQ (editor.getHeight(), 178);
    EXPECT_EQ (harness.globalData.guiSize, 0.0f);
    EXPECT_EQ (firstLineOf (home.guiSettingsFile()), "Size = 0;");
    EXPECT_FALSE (namedChild<juce::Label> (editor, "hochdrei").isVisible());
    EXPECT_EQ (harness.bypassButton.getBounds(), Rect (271, 101, 60, 60));

    auto& sizeChoice = namedChild<juce::ComboBox> (editor, "comboBox_Size");
    EXPECT_TRUE (dispatchUntil ([&] { return sizeChoice.getText() == "XS"; }));
    EXPECT_EQ (sizeChoice.getSelectedId(), 1);
}

// Covers a value between steps, values below 0 and above 1, and NaN.
INSTANTIATE_TEST_SUITE_P (Sizes, EditorNonStepSize,
                          testing::Values (NonStepSize { "no_settings_file_yet", 0.1f },
                                           NonStepSize { "between_steps", 0.3f }, NonStepSize { "negative", -1.0f },
                                           NonStepSize { "beyond_xl", 2.0f },
                                           NonStepSize { "not_a_number", std::numeric_limits<float>::quiet_NaN() }),
                          [] (const auto& testCase) { return std::string (testCase.param.name); });

// Paint reads guiSize again: a non-step value set after opening is reset to 0 and stored, while
// the preset page stays open at 800 x 356.
TEST (EditorLayout, PaintFallsBackToXsKeepingThePage)
{
    const TemporaryHome home;
    EditorHarness harness;
    harness.globalData.guiSize = 0.0f;
    auto& editor = harness.open();
    clickGear (editor);

    harness.globalData.guiSize = 0.3f;
    juce::Image painted (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
    juce::Graphics g (painted);
    editor.paint (g);

    EXPECT_EQ (harness.globalData.guiSize, 0.0f);
    EXPECT_EQ (firstLineOf (home.guiSettingsFile()), "Size = 0;");
    EXPECT_EQ (editor.getWidth(), 800);
    EXPECT_EQ (editor.getHeight(), 356);
}

TEST (EditorLayout, PaintOnTheSelectedStepStoresNothing)
{
    const TemporaryHome home;
    EditorHarness harness;
    harness.globalData.guiSize = 0.5f;
    auto& editor = harness.open();
    ASSERT_TRUE (dispatchUntil ([&] { return home.guiSettingsFile().exists(); }));
    // The file from the combo box's store is removed, so any later write would make it reappear.
    ASSERT_TRUE (home.guiSettingsFile().deleteFile());

    juce::Image painted (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
    {
        juce::Graphics g (painted);
        editor.paint (g);
    }
    // Pumps the loop so an asynchronous store triggered by paint would have run.
    dispatchFor (300);

    EXPECT_FALSE (home.guiSettingsFile().exists());
    EXPECT_EQ (namedChild<juce::ComboBox> (editor, "comboBox_Size").getText(), "M");
}

// Wide values on the smallest plates must show in full.
TEST (EditorLayout, WideValueTextsFitTheirPlatesAtXs)
{
    const TemporaryHome home;
    EditorHarness harness;
    harness.globalData.guiSize = 0.0f;
    harness.open();

    const struct
    {
        juce::Label& label;
        juce::String text;
    } cases[] = {
        { harness.inputLabel, "-12.00" }, { harness.densityLabel, "1.00" }, { harness.preDelayLabel, "320ms" },
        { harness.sizeLabel, "268m" },    { harness.decayLabel, "60.35" },  { harness.mixLabel, "100%" },
        { harness.outputLabel, "1.50" },
    };

    for (const auto& c : cases)
    {
        // Lays the text out the way a label draws it; a text that does not fit ends in "...".
        const auto area = c.label.getBorderSize().subtractedFrom (c.label.getLocalBounds());
        const auto font = c.label.getFont();
        juce::GlyphArrangement glyphs;
        // Up to as many lines as the font fits in the height (at least 1), with the default
        // horizontal squeeze, as a label lays out its text.
        glyphs.addFittedText (font, c.text, (float) area.getX(), (float) area.getY(), (float) area.getWidth(),
                              (float) area.getHeight(), c.label.getJustificationType(),
                              juce::jmax (1, (int) ((float) area.getHeight() / font.getHeight())),
                              juce::Font::getDefaultMinimumHorizontalScaleFactor());

        juce::String shown;
        for (int i = 0; i < glyphs.getNumGlyphs(); ++i)
            shown += juce::String::charToString (glyphs.getGlyph (i).getCharacter());
        // Spaces are dropped before comparing; a truncated text still differs because of its
        // "...".
        EXPECT_EQ (shown.removeCharacters (" "), c.text) << c.label.getName();
    }
}

TEST (EditorLayout, EveryEditorTextUsesTheEmbeddedTypeface)
{
    const TemporaryHome home;
    EditorHarness harness;
    harness.globalData.guiSize = 0.25f;
    auto& editor = harness.open();
    const auto embedded = getCustomTypeface().getTypefacePtr();

    // Fonts are checked on labels, including the combo box's inner label, before checking what is
    // actually drawn.
    for (auto* label : { &harness.inputLabel, &harness.outputLabel, &namedChild<juce::Label> (editor, "hochdrei"),
                         &namedChild<juce::Label> (editor, "label_pluginSize"),
                         &comboBoxText (namedChild<juce::ComboBox> (editor, "comboBox_Size")) })
        EXPECT_EQ (label->getFont().getTypefacePtr(), embedded) << label->getName();

    // Every glyph the window draws on either page, the "Ignore Mix" toggle's included.
    const std::set<juce::Typeface*> embeddedOnly { embedded.get() };
    // Any glyph drawn in another typeface would add a second entry to the set.
    EXPECT_EQ (typefacesDrawnBy (editor), embeddedOnly);
    clickGear (editor);
    // The preset page, drawn after the gear, must use the embedded typeface alone as well.
    EXPECT_EQ (typefacesDrawnBy (editor), embeddedOnly);
}
} // namespace
