/*
 * Builds and runs the plug-in window. The constructor settles a valid size step, creates the knobs
 * and their parameter attachments, adopts the processor's labels, bypass button and meter, and
 * fills the size combo box. Only then does it size the window and show the main page, because
 * sizing lays out every child. A size choice goes from the combo box into globalData, and a timer
 * that polls globalData lays the window out again. The destructor drops the attachments before
 * their knobs, and each component before the look-and-feel it uses.
 */
#include "PluginEditor.h"

#include <AmbrivoxBinaryData.h>

#include "../processor/GlobalData.h"
#include "../presets/PresetMain.h"
#include "../processor/PluginProcessor.h"
#include "CustomTypeface.h"
#include "RoundMeter.h"

namespace
{
// A size written to globalData, whether by this editor's combo box or otherwise, is laid out at
// the next tick, at most about 200 ms later.
constexpr int sizeTimerIntervalMs = 200;

const juce::Colour knobBackgroundColour { 0xFF263238 };
const juce::Colour knobThumbColour { 0xFF42A2C8 };
const juce::Colour labelTextColour { 0xFF000000 };
const juce::Colour transparent { 0x00000000 };

juce::Image decodeImage (const char* data, int size)
{
    return juce::ImageFileFormat::loadFrom (data, static_cast<size_t> (size));
}

void setUpDisplayLabel (juce::Label& label, juce::Justification justification)
{
    label.setJustificationType (justification);
    label.setEditable (false, false, false);
    label.setColour (juce::TextEditor::textColourId, labelTextColour);
    label.setColour (juce::TextEditor::backgroundColourId, transparent);
}

// The text-editor colours reach a label only while it is being edited, and these never are:
// the value labels and the cube sign sit on pale readout plates and need their own dark text.
void colourTextForReadoutPlate (juce::Label& label)
{
    label.setColour (juce::Label::textColourId, labelTextColour);
    label.setColour (juce::Label::backgroundColourId, transparent);
}

// At size XS a plate is as narrow as 24 pixels: the framework's default side borders of 5
// pixels would leave too little room for a value such as "201m" or "320ms".
void useWholePlateWidth (juce::Label& label) { label.setBorderSize ({ 1, 0, 1, 0 }); }
} // namespace

PluginEditor::PluginEditor (PluginProcessor& pluginProcessor, GlobalData* globalDataToUse, Settings* settingsToUse,
                            RoundMeter* meter, juce::Label* inputLabelToShow, juce::Label* densityLabelToShow,
                            juce::Label* preDelayLabelToShow, juce::Label* sizeLabelToShow,
                            juce::Label* decayLabelToShow, juce::Label* mixLabelToShow, juce::Label* outputLabelToShow,
                            juce::DrawableButton* bypass)
    : AudioProcessorEditor (pluginProcessor),
      globalData (globalDataToUse),
      settings (settingsToUse),
      roundMeter (meter),
      inputLabel (inputLabelToShow),
      densityLabel (densityLabelToShow),
      preDelayLabel (preDelayLabelToShow),
      sizeLabel (sizeLabelToShow),
      decayLabel (decayLabelToShow),
      mixLabel (mixLabelToShow),
      outputLabel (outputLabelToShow),
      bypassButton (bypass)
{
    // Checked only in debug builds; globalData, the seven labels and bypassButton are dereferenced
    // below and must be non-null as well.
    jassert (roundMeter != nullptr);

    // Children without a look-and-feel of their own inherit this one; the knobs and the size combo
    // box are given their own below.
    setLookAndFeel (&fontLookAndFeel);

    // Any size that is not a step, NaN among them, gives way to XS before a child is sized.
    const auto* storedStep = findSizeStep (globalData->guiSize);
    // Example: a stored guiSize that matches no step, or is NaN, shows the smallest step and
    // writes that step's size back, so scale and the timer then read a real step.
    const auto& shownStep = storedStep != nullptr ? *storedStep : smallestSizeStep();
    if (storedStep == nullptr)
        globalData->setSize (shownStep.size);

    scale = globalData->guiSize;

    // The daily gate decides at once; a request it sends runs on a thread of its own, so the
    // window opens without waiting for the network.
    updateChecker = std::make_unique<UpdateChecker> (globalData, settings);
    updateChecker->run();

    knobFilmstrip = decodeImage (AmbrivoxBinaryData::knob_filmstrip_png, AmbrivoxBinaryData::knob_filmstrip_pngSize);
    knobLookAndFeel = std::make_unique<LookAndFeelSlider>();
    // One decoded filmstrip and one look-and-feel serve all seven knobs.
    knobLookAndFeel->setFilmstrip (knobFilmstrip);

    mouseListener = std::make_unique<PluginMouseListener> (globalData, settings);
    // Registered for nested children too, so clicks anywhere in the window reach it except where
    // ignoreClicksInside excludes a component.
    addMouseListener (mouseListener.get(), true);

    // Holds references to the members, so the loop below fills the editor's own knob and
    // attachment pointers; each id must name a parameter in the processor's parameters.
    const struct
    {
        std::unique_ptr<juce::Slider>& knob;
        std::unique_ptr<SliderAttachment>& attachment;
        const char* parameterId;
    } knobBindings[] = {
        { inputKnob, inputAttachment, "input" },    { preDelayKnob, preDelayAttachment, "pre-delay" },
        { sizeKnob, sizeAttachment, "size" },       { densityKnob, densityAttachment, "density" },
        { decayKnob, decayAttachment, "decay" },    { mixKnob, mixAttachment, "mix" },
        { outputKnob, outputAttachment, "output" },
    };

    for (const auto& binding : knobBindings)
    {
        binding.knob = std::make_unique<juce::Slider>();
        auto& knob = *binding.knob;
        addAndMakeVisible (knob);
        knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);

        if (&binding.knob == &preDelayKnob)
            knob.setRange (0.0, 320.0, 1.0);

        knob.setColour (juce::Slider::backgroundColourId, knobBackgroundColour);
        knob.setColour (juce::Slider::thumbColourId, knobThumbColour);
        knob.setLookAndFeel (knobLookAndFeel.get());
        binding.attachment = std::make_unique<SliderAttachment> (pluginProcessor.parameters, binding.parameterId, knob);
    }

    superscriptLabel = std::make_unique<juce::Label> ("hochdrei", juce::translate ("3"));
    addAndMakeVisible (*superscriptLabel);
    setUpDisplayLabel (*superscriptLabel, juce::Justification::centred);
    colourTextForReadoutPlate (*superscriptLabel);

    // Restyled on every opening, because each new editor adopts the same label objects.
    for (auto* label : valueLabels())
    {
        addAndMakeVisible (label);
        setUpDisplayLabel (*label, juce::Justification::centred);
        colourTextForReadoutPlate (*label);
        useWholePlateWidth (*label);
    }

    pluginSizeLabel = std::make_unique<juce::Label> ("label_pluginSize", juce::translate ("Size: "));
    addAndMakeVisible (*pluginSizeLabel);
    pluginSizeLabel->setText (juce::translate ("Size: "), juce::sendNotification);
    setUpDisplayLabel (*pluginSizeLabel, juce::Justification::centredLeft);

    settingsButton = std::make_unique<juce::ImageButton> ("new button");
    addAndMakeVisible (*settingsButton);
    // Like the bypass lamp: no focus, so Return typed in the window cannot switch pages.
    settingsButton->setWantsKeyboardFocus (false);
    settingsButton->setMouseClickGrabsKeyboardFocus (false);
    // No hover picture is given, the pressed gear shows while the button is held down, and an
    // alpha threshold of 0 makes the whole button area clickable.
    settingsButton->setImages (
        false, true, true, decodeImage (AmbrivoxBinaryData::gear_normal_png, AmbrivoxBinaryData::gear_normal_pngSize),
        1.0f, transparent, juce::Image(), 1.0f, transparent,
        decodeImage (AmbrivoxBinaryData::gear_pressed_png, AmbrivoxBinaryData::gear_pressed_pngSize), 1.0f, transparent,
        0.0f);
    settingsButton->addListener (this);

    bypassAttachment = std::make_unique<ButtonAttachment> (pluginProcessor.parameters, "bypass", *bypassButton);
    addAndMakeVisible (bypassButton);

    ignoreMixButton = std::make_unique<juce::ToggleButton>();
    ignoreMixButton->setName ("btn_ignoreMix");
    addAndMakeVisible (*ignoreMixButton);
    ignoreMixButton->setButtonText (juce::translate ("Ignore Mix"));
    ignoreMixButton->addListener (this);
    ignoreMixButton->setToggleState (globalData->ignoreMix, juce::sendNotification);

    presetMain = std::make_unique<PresetMain> (settings, globalData);
    addAndMakeVisible (*presetMain);
    // The preset bar's browser has menus of its own.
    mouseListener->ignoreClicksInside (*presetMain);

    addAndMakeVisible (roundMeter);
    // Halves both the current and the previous input and output levels each time a window opens: a
    // previous input level of 0.8 leaves 0.4 in both. Each value is loaded and stored on its own,
    // with relaxed order.
    const float inputLevel = roundMeter->previousInputLevel.load (std::memory_order_relaxed) * 0.5f;
    roundMeter->inputLevel.store (inputLevel, std::memory_order_relaxed);
    roundMeter->previousInputLevel.store (inputLevel, std::memory_order_relaxed);
    const float outputLevel = roundMeter->previousOutputLevel.load (std::memory_order_relaxed) * 0.5f;
    roundMeter->outputLevel.store (outputLevel, std::memory_order_relaxed);
    roundMeter->previousOutputLevel.store (outputLevel, std::memory_order_relaxed);

    comboLookAndFeel = std::make_unique<ComboBoxLaF> (getCustomTypeface());

    sizeComboBox = std::make_unique<juce::ComboBox> ("comboBox_Size");
    addAndMakeVisible (*sizeComboBox);
    sizeComboBox->setLookAndFeel (comboLookAndFeel.get());
    sizeComboBox->setEditableText (false);
    sizeComboBox->setJustificationType (juce::Justification::centredLeft);
    sizeComboBox->setTextWhenNothingSelected ({});
    sizeComboBox->setTextWhenNoChoicesAvailable (juce::translate ("(no choices)"));

    // Each step's comboId is what comboBoxChanged later maps back to a step.
    for (const auto& step : allSizeSteps())
        sizeComboBox->addItem (juce::translate (step.name), step.comboId);

    sizeComboBox->addSeparator();
    sizeComboBox->addListener (this);

    background = backgroundFor (shownStep);
    selectComboItem (shownStep);
    // Comes only after every child exists, because the resize lays all of them out; the height is
    // the main page's, since the editor opens on that page.
    setSize (shownStep.width, shownStep.mainHeight);

    showMainPage();
    // lastSeenSize starts at 0, so the first tick lays the window out once more whenever guiSize
    // is not 0.
    startTimer (sizeTimerIntervalMs);
}

PluginEditor::~PluginEditor()
{
    // Cleared first, so no component still refers to fontLookAndFeel when that member is
    // destroyed.
    setLookAndFeel (nullptr);

    removeMouseListener (mouseListener.get());

    // The attachments go before their knobs, since each one refers to its knob until it is
    // destroyed.
    inputAttachment.reset();
    preDelayAttachment.reset();
    sizeAttachment.reset();
    densityAttachment.reset();
    decayAttachment.reset();
    mixAttachment.reset();
    outputAttachment.reset();

    presetMain.reset();

    // The knobs go before knobLookAndFeel and the combo box before comboLookAndFeel, so no
    // component outlives its look-and-feel.
    inputKnob.reset();
    preDelayKnob.reset();
    sizeKnob.reset();
    densityKnob.reset();
    decayKnob.reset();
    mixKnob.reset();
    outputKnob.reset();

    sizeComboBox.reset();
    comboLookAndFeel.reset();
    ignoreMixButton.reset();
    knobLookAndFeel.reset();
}

void PluginEditor::sliderValueChanged (juce::Slider*) {}

void PluginEditor::timerCallback()
{
    if (globalData->guiSize == lastSeenSize)
        return;

    lastSeenSize = globalData->guiSize;
    resized();
}

void PluginEditor::buttonClicked (juce::Button* button)
{
    // The gear toggles between pages: from the preset page back to the main page, and from the
    // main page to the preset page.
    if (button == settingsButton.get())
    {
        if (page == PresetPage)
            showMainPage();
        else
            showPage (PresetPage);

        return;
    }

    // Only ignoreMixButton reaches this line, because it and the gear are the only buttons this
    // editor listens to.
    globalData->ignoreMix = static_cast<bool> (ignoreMixButton->getToggleStateValue().getValue());
}

void PluginEditor::comboBoxChanged (juce::ComboBox* comboBox)
{
    // Only the size combo box is handled; an id that maps to no step, such as 0 when nothing is
    // selected, writes nothing.
    if (comboBox != sizeComboBox.get())
        return;

    // The timer lays the window out again once it sees the new size.
    if (const auto* step = findSizeStepForComboId (static_cast<int> (sizeComboBox->getSelectedIdAsValue().getValue())))
        globalData->setSize (step->size);
}

void PluginEditor::showMainPage() { showPage (MainPage); }

void PluginEditor::showPage (EditorPage pageToShow)
{
    // The page is set first, because the visibility rules below read it.
    page = pageToShow;

    // Both pages show every control of the main page; the preset page adds the preset bar
    // and "Ignore Mix" below them.
    roundMeter->setVisible (true);
    for (auto* knob : knobs())
        knob->setVisible (true);
    bypassButton->setVisible (true);
    settingsButton->setVisible (true);
    for (auto* label : valueLabels())
        label->setVisible (true);

    ignoreMixButton->setVisible (page == PresetPage);
    presetMain->setVisible (page == PresetPage);

    applySuperscriptRule();
    resized();
    repaint();
}

void PluginEditor::applySuperscriptRule()
{
    // At a guiSize of 0 the cube sign is hidden and at any positive size it is shown; a negative
    // size leaves it as it was.
    if (globalData->guiSize == 0.0f)
        superscriptLabel->setVisible (false);
    else if (globalData->guiSize > 0.0f)
        superscriptLabel->setVisible (true);
}

// The knob order here differs from valueLabels(): the second knob is pre-delay but the second
// label is density, so the two arrays are not paired by index.
std::array<juce::Slider*, 7> PluginEditor::knobs() const
{
    return { inputKnob.get(), preDelayKnob.get(), sizeKnob.get(),  densityKnob.get(),
             decayKnob.get(), mixKnob.get(),      outputKnob.get() };
}

std::array<juce::Label*, 7> PluginEditor::valueLabels() const
{
    return { inputLabel, densityLabel, preDelayLabel, sizeLabel, decayLabel, mixLabel, outputLabel };
}
