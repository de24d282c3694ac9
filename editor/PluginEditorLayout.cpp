/*
 * Lays out the plug-in editor for one of the fixed window sizes chosen by globalData->guiSize.
 * resized and paint each look up the matching SizeStep; when guiSize matches none, they fall back
 * to the smallest step and hand its size back to globalData. resized sets the window from the
 * step. It then places each control, label and the meter at base coordinates multiplied by k = 1 +
 * scale, and puts the preset page below the main page. paint decodes and caches the step's
 * background picture, draws it over the main page and keeps the size combo box in line with the
 * current step.
 */
#include "../presets/PresetMain.h"
#include "../processor/GlobalData.h"
#include "CustomTypeface.h"
#include "PluginEditor.h"
#include "RoundMeter.h"

namespace
{
constexpr float valueLabelFontHeight = 8.45f;
constexpr float superscriptFontHeight = 6.0f;
constexpr float pluginSizeLabelFontHeight = 11.0f;
constexpr float knobSide = 40.0f;
constexpr float meterSide = 28.0f;

/** Every position and size inside the window is a base value times k, truncated. */
int scaled (float k, float base) { return static_cast<int> (k * base); }

// Each value is truncated separately, so at k = 1.5 the bypass button's 271.6, 101.5, 60, 60
// become 407, 152, 90, 90.
juce::Rectangle<int> scaledBounds (float k, float x, float y, float width, float height)
{
    return { scaled (k, x), scaled (k, y), scaled (k, width), scaled (k, height) };
}

/** A measure taken from the window's right edge: two scaled terms off the width, in float. */
int fromRightEdge (float width, float k, float first, float second)
{
    // The subtraction is done in float and truncated once: at width 1200 and k = 1.5, the terms 65
    // and 9 give 1200 - 97.5 - 13.5 = 1089.
    return static_cast<int> (width - k * first - k * second);
}
} // namespace

void PluginEditor::resized()
{
    const auto* step = findSizeStep (globalData->guiSize);

    // A guiSize that matches none of the five step sizes gets the XS measures, and XS's size is
    // handed back to globalData.
    if (step == nullptr)
    {
        step = &smallestSizeStep();
        globalData->setSize (step->size);
    }

    scale = globalData->guiSize;
    // When guiSize is a step size, k runs from 1.0 at XS to 2.0 at XL.
    const float k = 1.0f + scale;

    // The window is resized before the layout because layOutSizeChoice measures from getWidth();
    // on the preset page the height is doubled.
    setBounds (getX(), getY(), step->width, windowHeightFor (*step));

    layOutControls (k);

    const auto font = getCustomTypeface();
    for (auto* label : valueLabels())
        label->setFont (font.withHeight (k * valueLabelFontHeight));
    superscriptLabel->setFont (font.withHeight (k * superscriptFontHeight));
    pluginSizeLabel->setFont (font.withHeight (k * pluginSizeLabelFontHeight));

    ignoreMixButton->setBounds (scaledBounds (k, 639.0f, 280.0f, 150.0f, 24.0f));
    // toFront(false) raises the button above overlapping siblings without taking keyboard focus.
    ignoreMixButton->toFront (false);

    layOutSizeChoice (k);
    layOutLabels (k);

    // Hidden at XS, where scale is 0, and shown at every larger step.
    superscriptLabel->setVisible (scale > 0.0f);

    roundMeter->setBounds (scaled (k, step->meterOrigin.x), scaled (k, step->meterOrigin.y), scaled (k, meterSide),
                           scaled (k, meterSide));

    // The preset page sits directly below the main page, at full width and the same height, so it
    // lies inside the window only when windowHeightFor doubles the height.
    presetMain->setBounds (0, step->mainHeight, step->width, step->mainHeight);
}

void PluginEditor::layOutControls (float k)
{
    bypassButton->setBounds (scaledBounds (k, 271.6f, 101.5f, 60.0f, 60.0f));
    settingsButton->setBounds (scaledBounds (k, 685.0f, 50.0f, 18.0f, 18.0f));

    const struct
    {
        juce::Slider* knob;
        float x, y;
    } knobPlaces[] = {
        { inputKnob.get(), 86.0f, 104.0f }, { outputKnob.get(), 674.0f, 104.0f },
        { mixKnob.get(), 576.0f, 104.0f },  { preDelayKnob.get(), 184.0f, 104.0f },
        { decayKnob.get(), 504.0f, 39.0f }, { densityKnob.get(), 257.0f, 39.0f },
        { sizeKnob.get(), 380.0f, 104.0f },
    };

    // Every knob is a 40 by 40 square, so only its corner differs; at k = 2 the size knob lands at
    // 760, 208 with side 80.
    for (const auto& place : knobPlaces)
        place.knob->setBounds (scaledBounds (k, place.x, place.y, knobSide, knobSide));
}

void PluginEditor::layOutSizeChoice (float k)
{
    // The look-and-feel gets the raw scale rather than k, so this must run after resized has set
    // scale.
    comboLookAndFeel->scale = scale;

    const auto width = static_cast<float> (getWidth());
    // The combo box and its label are anchored to the right edge, so their x follows the window
    // width as well as k.
    sizeComboBox->setBounds (fromRightEdge (width, k, 65.0f, 9.0f), scaled (k, 187.0f), scaled (k, 65.0f),
                             scaled (k, 24.0f));

    pluginSizeLabel->setBounds (fromRightEdge (width, k, 100.0f, 10.0f), scaled (k, 187.0f), scaled (k, 35.0f),
                                scaled (k, 24.0f));
    pluginSizeLabel->toFront (false);
}

void PluginEditor::layOutLabels (float k)
{
    const struct
    {
        juce::Label* label;
        float x, y, width, height;
    } labelPlaces[] = {
        { inputLabel, 131.0f, 115.0f, 50.0f, 22.0f },    { densityLabel, 202.0f, 50.0f, 53.0f, 22.0f },
        { preDelayLabel, 239.0f, 121.0f, 29.0f, 12.0f }, { sizeLabel, 439.0f, 121.0f, 24.0f, 11.0f },
        { outputLabel, 626.0f, 121.0f, 35.0f, 10.0f },   { mixLabel, 530.0f, 121.0f, 35.0f, 10.0f },
        { decayLabel, 559.0f, 56.0f, 29.0f, 9.0f },      { superscriptLabel.get(), 454.0f, 112.0f, 15.0f, 19.0f },
    };

    for (const auto& place : labelPlaces)
        place.label->setBounds (scaledBounds (k, place.x, place.y, place.width, place.height));
}

void PluginEditor::paint (juce::Graphics& g)
{
    // paint repeats the lookup on its own; when guiSize matches no step, it resizes the window and
    // stores XS's size itself.
    const auto* step = findSizeStep (globalData->guiSize);

    if (step == nullptr)
    {
        step = &smallestSizeStep();
        setBounds (getX(), getY(), step->width, windowHeightFor (*step));
        globalData->setSize (step->size);
    }

    // Looked up on every paint, but a picture is decoded only the first time its step is painted.
    background = backgroundFor (*step);
    selectComboItem (*step);

    if (background != nullptr)
        background->drawWithin (g, juce::Rectangle<int> (step->width, step->mainHeight).toFloat(),
                                juce::RectanglePlacement::stretchToFit, 1.0f);
}

int PluginEditor::windowHeightFor (const SizeStep& step) const
{
    // The preset page adds a second mainHeight below the main page, so 266 becomes 532 at M.
    return page == PresetPage ? 2 * step.mainHeight : step.mainHeight;
}

juce::Drawable* PluginEditor::backgroundFor (const SizeStep& step)
{
    // There is one slot per step index, 0 to 4, filled on first use and kept afterwards; if
    // decoding gives nullptr, the slot stays empty and paint draws no background.
    auto& decoded = decodedBackgrounds[static_cast<size_t> (step.index)];

    if (decoded == nullptr)
        decoded =
            juce::Drawable::createFromImageData (step.backgroundData, static_cast<size_t> (step.backgroundDataSize));

    return decoded.get();
}

void PluginEditor::selectComboItem (const SizeStep& step)
{
    // Only a new step is written: the user's choice waits in the combo box for its
    // asynchronous change message, and a paint in between must not put the old id back.
    if (step.comboId == writtenComboId)
        return;

    writtenComboId = step.comboId;

    // Through the selected-id value, so the combo box takes the item asynchronously and then
    // reports it to comboBoxChanged; the value reports only a real change.
    sizeComboBox->getSelectedIdAsValue() = step.comboId;
}
