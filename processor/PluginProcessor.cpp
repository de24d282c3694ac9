#include "PluginProcessor.h"

#include <AmbrivoxBinaryData.h>

#include "../editor/PluginEditor.h"
#include "../editor/RoundMeter.h"
#include "ParameterLayout.h"
#include "StateXml.h"

namespace
{
constexpr const char* engineParameterIds[] = { "input", "pre-delay", "size", "density", "decay", "mix", "output" };
constexpr int processorTimerIntervalMs = 200;

std::unique_ptr<juce::DrawableImage> decodedImage (const void* data, size_t sizeInBytes)
{
    auto drawable = std::make_unique<juce::DrawableImage>();
    drawable->setImage (juce::ImageFileFormat::loadFrom (data, sizeInBytes));
    return drawable;
}
} // namespace

PluginProcessor::PluginProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, nullptr, "state", createParameterLayout())
{
    settings = std::make_unique<Settings>();
    globalData = std::make_unique<GlobalData> (settings.get());
    settingsFile = std::make_unique<SettingsFile> (globalData.get(), settings.get());
    settingsFile->loadGuiSettings();

    for (const auto* id : engineParameterIds)
        parameters.addParameterListener (id, this);

    inputLabel = std::make_unique<juce::Label> ("label_input");
    densityLabel = std::make_unique<juce::Label> ("label_density");
    preDelayLabel = std::make_unique<juce::Label> ("label_predelay");
    sizeLabel = std::make_unique<juce::Label> ("label_size");
    decayLabel = std::make_unique<juce::Label> ("label_decay");
    mixLabel = std::make_unique<juce::Label> ("label_mix");
    outputLabel = std::make_unique<juce::Label> ("label_output");

    bypassOffImage = decodedImage (AmbrivoxBinaryData::bypass_off_png, AmbrivoxBinaryData::bypass_off_pngSize);
    bypassOnImage = decodedImage (AmbrivoxBinaryData::bypass_on_png, AmbrivoxBinaryData::bypass_on_pngSize);

    bypassButton = std::make_unique<juce::DrawableButton> ("bypass", juce::DrawableButton::ImageStretched);
    bypassButton->setClickingTogglesState (true);
    bypassButton->setToggleable (true);
    // Switched on here and off below, so the toggle value ends up holding an explicit false
    // rather than the empty value of a button that was never set.
    bypassButton->setToggleState (true, juce::dontSendNotification);
    bypassButton->setImages (bypassOffImage.get(), nullptr, nullptr, nullptr, bypassOnImage.get());

    for (const auto colourId : { juce::DrawableButton::textColourId,
                                 juce::DrawableButton::textColourOnId,
                                 juce::DrawableButton::backgroundColourId,
                                 juce::DrawableButton::backgroundOnColourId })
        bypassButton->setColour (colourId, juce::Colour (0x00000000));

    parameters.addParameterListener ("bypass", this);

    bypassButton->setToggleState (false, juce::sendNotification);

    roundMeter = std::make_unique<RoundMeter>();

    startTimer (processorTimerIntervalMs);
}

PluginProcessor::~PluginProcessor()
{
    roundMeter.reset();
}

const juce::String PluginProcessor::getName() const { return productName; }

void PluginProcessor::prepareToPlay (double, int) {}

void PluginProcessor::releaseResources() {}

void PluginProcessor::processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) {}

double PluginProcessor::getTailLengthSeconds() const { return 0.0; }

bool PluginProcessor::acceptsMidi() const { return false; }

bool PluginProcessor::producesMidi() const { return false; }

juce::AudioProcessorEditor* PluginProcessor::createEditor()
{
    return new PluginEditor (*this, globalData.get(), settings.get(), roundMeter.get(),
                             inputLabel.get(), densityLabel.get(), preDelayLabel.get(), sizeLabel.get(),
                             decayLabel.get(), mixLabel.get(), outputLabel.get(), bypassButton.get());
}

bool PluginProcessor::hasEditor() const { return true; }

int PluginProcessor::getNumPrograms() { return 1; }

int PluginProcessor::getCurrentProgram() { return 0; }

void PluginProcessor::setCurrentProgram (int) {}

const juce::String PluginProcessor::getProgramName (int) { return {}; }

void PluginProcessor::changeProgramName (int, const juce::String&) {}

void PluginProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    if (const auto xml = parameters.copyState().createXml())
        copyXmlToBinary (*xml, destData);
}

void PluginProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto xml = parseStateBlock (data, sizeInBytes);

    if (xml == nullptr || ! xml->hasTagName ("state"))
        return;

    auto restored = juce::ValueTree::fromXml (*xml);
    dropNonFiniteValues (restored);
    addMissingParameters (restored, parameters);
    parameters.replaceState (restored);
}

bool PluginProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();

    if (output != juce::AudioChannelSet::mono() && output != juce::AudioChannelSet::stereo())
        return false;

    return layouts.getMainInputChannelSet() == output;
}

void PluginProcessor::parameterChanged (const juce::String&, float) {}

void PluginProcessor::timerCallback() {}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new PluginProcessor();
}
