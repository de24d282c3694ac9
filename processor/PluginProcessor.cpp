/*
 * The plugin's audio processor. It owns the parameter tree, the reverb engine, the shared settings
 * objects, and the value labels, bypass button and meter that each editor is handed. Parameter
 * changes arrive through parameterChanged, which writes engine slots or block inputs and marks
 * labels with postLabelText; setPendingLabelTexts later sets the marked labels from the stored
 * values. processBlock reads the bypass flag and two gains, passes the buffer to
 * hostBlockProcessor and smooths the meter levels it returns. A timer carries out the preset loads
 * and saves that globalData flags request, and state blocks pass through the XML helpers in both
 * directions.
 */
#include "PluginProcessor.h"

#include <AmbrivoxBinaryData.h>

#include "../editor/PluginEditor.h"
#include "../editor/RoundMeter.h"
#include "../platform/FileKind.h"
#include "NumberText.h"
#include "ParameterLayout.h"
#include "PresetFile.h"
#include "StateTreeXml.h"
#include "StateXml.h"
#include "ValueLabelNumbers.h"

namespace
{
// The seven parameters whose changes reach parameterChanged from the constructor onward; bypass is
// listened to separately, only once the button exists.
constexpr const char* engineParameterIds[] = { "input", "pre-delay", "size", "density", "decay", "mix", "output" };
// Period of the timer that polls for preset requests, so a requested load or save waits at most
// this long.
constexpr int processorTimerIntervalMs = 200;

// Every instance shows the same two lamps: the image cache decodes each once and the
// instances share the decoded image, which keeps a session with many instances quick to load.
std::unique_ptr<juce::DrawableImage> decodedImage (const void* data, size_t sizeInBytes)
{
    // Each call makes its own drawable; only the decoded image beneath it comes from the shared
    // cache.
    auto drawable = std::make_unique<juce::DrawableImage>();
    drawable->setImage (juce::ImageCache::getFromMemory (data, static_cast<int> (sizeInBytes)));
    return drawable;
}

// The value in the parameter's own range (0 to 320 for pre-delay), not the normalised one; the
// returned pointer is used unchecked, so the id must be one that createParameterLayout adds.
float realValue (juce::AudioProcessorValueTreeState& parameters, const char* id)
{
    return parameters.getRawParameterValue (id)->load();
}

// The engine is built with these values, so its slots start at the parameter defaults (size 0.833,
// decay 0.33, density 0.5, input and mix 1.0) before any listener is registered.
ReverbEngine::StartValues startValuesOf (juce::AudioProcessorValueTreeState& parameters)
{
    ReverbEngine::StartValues start;
    start.size = realValue (parameters, "size");
    start.decay = realValue (parameters, "decay");
    start.density = realValue (parameters, "density");
    start.input = realValue (parameters, "input");
    start.mix = realValue (parameters, "mix");
    return start;
}

// Fixed notation with two decimals in the classic locale, so 2.39 gives "2.39" whatever locale the
// host set.
juce::String hundredthsText (double value) { return juce::String (decimalText (value, 2)); }

// The value is cut to hundredths before it is printed, so the formatter's own rounding never
// decides the shown digits.
juce::String twoDecimalText (float value) { return hundredthsText (ValueLabelNumbers::truncatedHundredths (value)); }

// For example, 201 with "m" gives "201m".
juce::String integerText (int value, const char* unit) { return juce::String (intToStdString (value)) + unit; }
} // namespace

// Members are initialised in declaration order, so the three parameter pointers and the engine can
// read parameters only if parameters is declared before them.
PluginProcessor::PluginProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, nullptr, "state", createParameterLayout()),
      inputParameter (parameters.getParameter ("input")),
      preDelayParameter (parameters.getParameter ("pre-delay")),
      outputParameter (parameters.getParameter ("output")),
      reverbEngine (startValuesOf (parameters))
{
    // GlobalData takes the settings and SettingsFile takes both, so these three must be made in
    // this order.
    settings = std::make_unique<Settings>();
    globalData = std::make_unique<GlobalData> (settings.get());
    settingsFile = std::make_unique<SettingsFile> (globalData.get(), settings.get());
    settingsFile->loadGuiSettings();

    // Registered after the engine holds its start values, so no change can reach an engine that is
    // not yet built.
    for (const auto* id : engineParameterIds)
        parameters.addParameterListener (id, this);

    // The processor owns the labels and the editor gets raw pointers to them, so their texts
    // outlive any one editor.
    inputLabel = std::make_unique<juce::Label> ("label_input");
    densityLabel = std::make_unique<juce::Label> ("label_density");
    preDelayLabel = std::make_unique<juce::Label> ("label_predelay");
    sizeLabel = std::make_unique<juce::Label> ("label_size");
    decayLabel = std::make_unique<juce::Label> ("label_decay");
    mixLabel = std::make_unique<juce::Label> ("label_mix");
    outputLabel = std::make_unique<juce::Label> ("label_output");

    // The off image is the button's normal image and the on image its normal image while toggled
    // on; no hover, pressed or disabled images are given.
    bypassOffImage = decodedImage (AmbrivoxBinaryData::bypass_off_png, AmbrivoxBinaryData::bypass_off_pngSize);
    bypassOnImage = decodedImage (AmbrivoxBinaryData::bypass_on_png, AmbrivoxBinaryData::bypass_on_pngSize);

    bypassButton = std::make_unique<juce::DrawableButton> ("bypass", juce::DrawableButton::ImageStretched);
    bypassButton->setClickingTogglesState (true);
    bypassButton->setToggleable (true);
    // A focused button clicks itself on Return: after one click every Return typed in the
    // window, or passed on by the host, would flip the bypass.
    bypassButton->setWantsKeyboardFocus (false);
    bypassButton->setMouseClickGrabsKeyboardFocus (false);
    // The toggle value holds an explicit false rather than the empty value of a button that
    // was never set. Switching the button on and off would get there too, but every change
    // of a toggle value posts a message; under the VST3 wrapper the message thread already
    // runs while the host's thread constructs, and would handle it while this thread goes on
    // writing the button. Referring to a value that holds false already posts nothing.
    bypassButton->getToggleStateValue().referTo (juce::Value (false));
    bypassButton->setImages (bypassOffImage.get(), nullptr, nullptr, nullptr, bypassOnImage.get());

    // Fully transparent text and background colours, so only the lamp images show.
    for (const auto colourId : { juce::DrawableButton::textColourId, juce::DrawableButton::textColourOnId,
                                 juce::DrawableButton::backgroundColourId, juce::DrawableButton::backgroundOnColourId })
        bypassButton->setColour (colourId, juce::Colour (0x00000000));

    // Bypass is listened to only now, after the button has been fully set up.
    parameters.addParameterListener ("bypass", this);

    // The delay memory was allocated, zeroed, by the engine member; the engine's slots took
    // the parameters' current values there. What the block processing reads from the
    // parameters reaches it through the engine's block inputs.
    reverbEngine.blockInputs.mix = realValue (parameters, "mix");
    // The engine takes the pre-delay normalised but the mix in its real range; parameterChanged
    // keeps both in the same form.
    reverbEngine.blockInputs.preDelayNormalised = preDelayParameter->getValue();
    // Fixed texts that match the layout's defaults ("100%" for a mix of 1.0, "0ms" for no
    // pre-delay); they are not worked out from the current values.
    setInitialLabelTexts();

    // processBlock uses the meter without a check, so it has to exist before the constructor
    // returns.
    roundMeter = std::make_unique<RoundMeter>();

    // Both timers start last, once everything their callbacks touch exists.
    startTimer (processorTimerIntervalMs);
    pendingLabelTexts.start();
}

PluginProcessor::~PluginProcessor()
{
    // Stopped first, so no preset request runs while members are being destroyed.
    stopTimer();
    roundMeter.reset();
}

const juce::String PluginProcessor::getName() const { return productName; }

// The sample rate is not kept here; processBlock takes it from the processor on every block.
void PluginProcessor::prepareToPlay (double, int) { hostBlockProcessor.requestClear(); }

void PluginProcessor::releaseResources() {}

void PluginProcessor::reset() { hostBlockProcessor.requestClear(); }

void PluginProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    // The tail of a silent input decays into subnormal floats, which cost many times the
    // work of normal ones; flushed, they are zero. The host's mode comes back on return.
    const juce::ScopedNoDenormals noDenormals;

    // Taken from the processor on every block rather than only when playback is prepared.
    reverbEngine.setSampleRate (getSampleRate());

    const int channels = buffer.getNumChannels();
    // When bypassed, or with no channels, the buffer is left as the host gave it and the meters
    // keep their last levels.
    if (reverbEngine.blockInputs.bypassed.load() || channels < 1)
        return;

    // The input and output ranges run linearly from 0 to 1.5, so the normalised value times 1.5 is
    // the real gain: a normalised 0.6667 gives 1.0.
    const float inputGain = inputParameter->getValue() * 1.5f;
    const float outputGain = outputParameter->getValue() * 1.5f;

    // A mono layout passes nullptr for the second channel.
    const auto reading =
        hostBlockProcessor.process (buffer.getWritePointer (0), channels >= 2 ? buffer.getWritePointer (1) : nullptr,
                                    buffer.getNumSamples(), inputGain, outputGain);
    if (!reading)
        return;

    constexpr auto relaxed = std::memory_order_relaxed;
    // Each level is the mean of the new reading and the last stored level: a reading of 0.8 after
    // 0.4 stores 0.6. Relaxed order is enough because the meter only shows these values.
    const float output = (reading->output + roundMeter->previousOutputLevel.load (relaxed)) * 0.5f;
    roundMeter->outputLevel.store (output, relaxed);
    roundMeter->previousOutputLevel.store (output, relaxed);
    const float input = (reading->input + roundMeter->previousInputLevel.load (relaxed)) * 0.5f;
    roundMeter->inputLevel.store (input, relaxed);
    roundMeter->previousInputLevel.store (input, relaxed);
}

// Reports no tail.
double PluginProcessor::getTailLengthSeconds() const { return 0.0; }

bool PluginProcessor::acceptsMidi() const { return false; }

bool PluginProcessor::producesMidi() const { return false; }

juce::AudioProcessorEditor* PluginProcessor::createEditor()
{
    // The editor borrows these objects; the processor keeps ownership of all of them.
    return new PluginEditor (*this, globalData.get(), settings.get(), roundMeter.get(), inputLabel.get(),
                             densityLabel.get(), preDelayLabel.get(), sizeLabel.get(), decayLabel.get(), mixLabel.get(),
                             outputLabel.get(), bypassButton.get());
}

bool PluginProcessor::hasEditor() const { return true; }

int PluginProcessor::getNumPrograms() { return 1; }

int PluginProcessor::getCurrentProgram() { return 0; }

void PluginProcessor::setCurrentProgram (int) {}

const juce::String PluginProcessor::getProgramName (int) { return {}; }

void PluginProcessor::changeProgramName (int, const juce::String&) {}

void PluginProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    // Snapshots the parameter tree, turns it into XML through stateTreeXml, then into the host's
    // binary block.
    copyXmlToBinary (*stateTreeXml (parameters.copyState()), destData);
}

void PluginProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // A block that does not parse gives null, and restoreParameterState ignores it.
    restoreParameterState (parseStateBlock (data, sizeInBytes).get());
}

void PluginProcessor::restoreParameterState (const juce::XmlElement* xml)
{
    // Only an element with the tree's own type name, "state", is restored; anything else leaves
    // the parameters unchanged.
    if (xml == nullptr || !xml->hasTagName ("state"))
        return;

    parameters.replaceState (restorableState (*xml, parameters));
}

bool PluginProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    // Mono or stereo only, with the input matching the output, so a stereo input feeding a mono
    // output is refused.
    const auto output = layouts.getMainOutputChannelSet();

    if (output != juce::AudioChannelSet::mono() && output != juce::AudioChannelSet::stereo())
        return false;

    return layouts.getMainInputChannelSet() == output;
}

// Runs on whichever thread changed the parameter. The output gain has no engine slot because
// processBlock reads it from the parameter itself, so only its label is marked.
void PluginProcessor::parameterChanged (const juce::String& parameterID, float newValue)
{
    if (parameterID == "input")
    {
        setReverbParameters (ReverbEngine::inputSlot, newValue);
    }
    else if (parameterID == "pre-delay")
    {
        // The block input takes the normalised value, read back from the parameter, while the slot
        // receives the real value.
        reverbEngine.blockInputs.preDelayNormalised = preDelayParameter->getValue();
        setReverbParameters (ReverbEngine::preDelaySlot, newValue);
    }
    else if (parameterID == "size")
    {
        setReverbParameters (ReverbEngine::roomSizeSlot, newValue);
    }
    else if (parameterID == "density")
    {
        setReverbParameters (ReverbEngine::densitySlot, newValue);
    }
    else if (parameterID == "decay")
    {
        setReverbParameters (ReverbEngine::decaySlot, newValue);
    }
    else if (parameterID == "mix")
    {
        reverbEngine.blockInputs.mix = newValue;
        setReverbParameters (ReverbEngine::mixSlot, newValue);
    }
    else if (parameterID == "output")
    {
        postLabelText (outputText);
    }
    else if (parameterID == "bypass")
    {
        // Processing follows the parameter itself, whether or not an editor's attachment
        // keeps the lamp in step with it.
        reverbEngine.blockInputs.bypassed.store (newValue >= 0.5f);
    }
}

void PluginProcessor::setReverbParameters (int index, float value)
{
    // The slot keeps w, the processed value, not newValue, and the size, density, input and mix
    // labels read w back.
    float w = ValueLabelNumbers::raisedToFloor (value);
    auto& slots = reverbEngine.engineParams;

    switch (index)
    {
        case ReverbEngine::roomSizeSlot:
            slots[ReverbEngine::roomSizeSlot] = w;
            // Only size, decay and pre-delay set recomputePending; density, input and mix are
            // stored without it.
            reverbEngine.recomputePending = 1;
            // The shown decay time also depends on size and density, so changing either of them
            // marks the decay label as well.
            postLabelText (decayText | sizeText);
            break;

        case ReverbEngine::decaySlot:
            slots[ReverbEngine::decaySlot] = w;
            reverbEngine.recomputePending = 1;
            postLabelText (decayText);
            break;

        case ReverbEngine::densitySlot:
            slots[ReverbEngine::densitySlot] = w;
            postLabelText (densityText | decayText);
            break;

        case ReverbEngine::inputSlot:
            slots[ReverbEngine::inputSlot] = w;
            postLabelText (inputText);
            break;

        case ReverbEngine::preDelaySlot:
            slots[ReverbEngine::preDelaySlot] = w;
            reverbEngine.recomputePending = 1;
            postLabelText (preDelayText);
            break;

        case ReverbEngine::mixSlot:
            // A mix of 0.02 or less, or NaN, is stored as 0; for example, 0.015 becomes 0.
            if (!(w > 0.02))
                w = 0.0f;
            slots[ReverbEngine::mixSlot] = w;
            postLabelText (mixText);
            break;

        default:
            break;
    }
}

juce::String PluginProcessor::displayedDecayText() const
{
    const auto& slots = reverbEngine.engineParams;
    // Built from the decay, size and density slots together, which is why changes to any of the
    // three mark this label.
    return twoDecimalText (ValueLabelNumbers::displayedDecayTime (slots[ReverbEngine::decaySlot].load(),
                                                                  slots[ReverbEngine::roomSizeSlot].load(),
                                                                  slots[ReverbEngine::densitySlot].load()));
}

// The texts come from the engine's slots as the last change left them (the size, density,
// input and mix texts show the stored value, raised to its floor), and from the parameters for
// the pre-delay and the output.
void PluginProcessor::setPendingLabelTexts (PendingLabelTexts::Labels labels)
{
    // Reads the atomic slot once for each label that is set.
    const auto slot = [this] (ReverbEngine::Slot index) { return reverbEngine.engineParams[index].load(); };
    const auto send = juce::sendNotification;

    if ((labels & inputText) != 0)
        inputLabel->setText (twoDecimalText (slot (ReverbEngine::inputSlot)), send);
    if ((labels & densityText) != 0)
        densityLabel->setText (twoDecimalText (slot (ReverbEngine::densitySlot)), send);
    if ((labels & preDelayText) != 0)
        preDelayLabel->setText (
            integerText (ValueLabelNumbers::preDelayMilliseconds (preDelayParameter->getValue()), "ms"), send);
    if ((labels & decayText) != 0)
        decayLabel->setText (displayedDecayText(), send);
    if ((labels & sizeText) != 0)
        sizeLabel->setText (integerText (ValueLabelNumbers::roomSizeMetres (slot (ReverbEngine::roomSizeSlot)), "m"),
                            send);
    if ((labels & mixText) != 0)
        mixLabel->setText (integerText (ValueLabelNumbers::mixPercent (slot (ReverbEngine::mixSlot)), "%"), send);
    if ((labels & outputText) != 0)
        outputLabel->setText (hundredthsText (ValueLabelNumbers::outputGainHundredths (outputParameter->getValue())),
                              send);
}

void PluginProcessor::setInitialLabelTexts()
{
    inputLabel->setText ("1", juce::sendNotification);
    densityLabel->setText ("0.5", juce::sendNotification);
    preDelayLabel->setText ("0ms", juce::sendNotification);
    decayLabel->setText ("2.39", juce::sendNotification);
    mixLabel->setText ("100%", juce::sendNotification);
    sizeLabel->setText ("201m", juce::sendNotification);
    outputLabel->setText ("1", juce::sendNotification);
}

void PluginProcessor::timerCallback()
{
    // Runs on the message thread; a load requested in the same tick as a save is handled first.
    loadRequestedPreset();
    saveRequestedPreset();
}

void PluginProcessor::loadRequestedPreset()
{
    if (!globalData->presetLoadRequested)
        return;

    // The flag is cleared before any work, so a file that fails to read is not tried again on
    // every tick.
    globalData->presetLoadRequested = false;
    const auto path = globalData->presetLoadPath;

    auto* mix = parameters.getParameter ("mix");
    // Read before the restore, which replaces the mix along with every other parameter.
    const float mixBeforeLoad = mix->getValue();

    const auto text = readPresetText (path);
    // An unreadable file uses up the request and leaves the state as it was.
    if (!text)
        return;

    restoreParameterState (parseStateXml (*text).get());

    // Announced to the host as one gesture even when the file changed nothing, so automation
    // recording sees the mix held where the user left it.
    if (globalData->ignoreMix)
    {
        mix->beginChangeGesture();
        mix->setValueNotifyingHost (mixBeforeLoad);
        mix->endChangeGesture();
    }
}

void PluginProcessor::saveRequestedPreset()
{
    if (!globalData->presetSaveRequested)
        return;

    globalData->presetSaveRequested = false;

    // presetSaved is set whether the file was written, is waiting on the replace dialog, or no
    // file was found for the path.
    if (const auto file = presetFileAt (globalData->presetSavePath))
    {
        // The dialog is asynchronous, so an existing file is replaced only later, when its
        // callback runs.
        if (platform::isRegularFile (*file))
            juce::AlertWindow::showOkCancelBox (
                juce::MessageBoxIconType::NoIcon, "Preset already exists",
                "This Preset already exists. Do you want to replace it?", "Ok", "Cancel", nullptr,
                juce::ModalCallbackFunction::create (SafeCustomPreset_Callback { this, *file }));
        else
            writeCurrentState (*file);
    }

    globalData->presetSaved = true;
}

void PluginProcessor::writeCurrentState (const std::string& path)
{
    writePresetFile (*stateTreeXml (parameters.copyState()), path);
}

void PluginProcessor::SafeCustomPreset_Callback::operator() (int result) const
{
    // Result 1 is the Ok button; Cancel, or closing the box, writes nothing.
    if (result != 1)
        return;

    // Writes only when get() still yields a processor.
    if (auto* owner = processor.get())
        owner->writeCurrentState (target);
}

// The entry point the plugin wrapper calls for each new instance.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter() { return new PluginProcessor(); }
