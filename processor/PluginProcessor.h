#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "GlobalData.h"
#include "HostBlockProcessor.h"
#include "PendingLabelTexts.h"
#include "ReverbEngine.h"
#include "Settings.h"
#include "SettingsFile.h"

class RoundMeter;

/** The product's audio processor: one per plug-in instance. It owns everything that must
    outlive an editor window (the value labels, the bypass button and the level meter), so
    closing and reopening the editor loses no text, state or level. */
class PluginProcessor : public juce::AudioProcessor,
                        public juce::AudioProcessorValueTreeState::Listener,
                        public juce::Timer
{
public:
    PluginProcessor();
    ~PluginProcessor() override;

    const juce::String getName() const override;
    /** Like reset, clears the tail: what a host renders after a new prepare starts from silence. */
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    /** Clears the reverb's tail: the delay lines, the line state, the pre-delay and a running
        crossfade, so that silence in gives exactly silence out. Real-time safe and callable from
        any thread: the next callback does the clearing before it processes. */
    void reset() override;

    using AudioProcessor::processBlock;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    void parameterChanged (const juce::String& parameterID, float newValue) override;

    /** Carries out the preset requests posted in the shared state: a pending load, then a
        pending save. */
    void timerCallback() override;

    /** The state shared with editors and the preset pages, where preset requests arrive. */
    GlobalData& getGlobalData() { return *globalData; }

    /** The answer to the question before a preset file is replaced. It writes the file that
        was asked about, with the parameters of the moment of the answer, and does nothing
        once its processor has gone. */
    struct SafeCustomPreset_Callback
    {
        juce::WeakReference<PluginProcessor> processor;
        std::string target;

        void operator() (int result) const;
    };

    juce::AudioProcessorValueTreeState parameters;

private:
    enum ValueLabel : PendingLabelTexts::Labels
    {
        inputText = 1 << 0,
        densityText = 1 << 1,
        preDelayText = 1 << 2,
        sizeText = 1 << 3,
        decayText = 1 << 4,
        mixText = 1 << 5,
        outputText = 1 << 6
    };

    void setReverbParameters (int index, float value);
    /** Marks the labels for a new text, which the message thread makes from the current values
        and sets shortly after. Callable from any thread: it formats nothing and posts nothing. */
    void postLabelText (PendingLabelTexts::Labels labels) noexcept { pendingLabelTexts.mark (labels); }
    /** Message thread: sets the texts of the marked labels. */
    void setPendingLabelTexts (PendingLabelTexts::Labels labels);
    void setInitialLabelTexts();
    juce::String displayedDecayText() const;

    /** Replaces the parameter state with an element that arrived from outside, under the
        rules that hold for host state and preset files alike. Nothing changes unless the
        element is a "state" tree. */
    void restoreParameterState (const juce::XmlElement* xml);
    void loadRequestedPreset();
    void saveRequestedPreset();
    void writeCurrentState (const std::string& path);

    std::unique_ptr<SettingsFile> settingsFile;
    std::unique_ptr<GlobalData> globalData;
    std::unique_ptr<Settings> settings;

    // The audio thread reads these parameters on every callback; looking them up by ID there
    // would build strings.
    juce::RangedAudioParameter* inputParameter = nullptr;
    juce::RangedAudioParameter* preDelayParameter = nullptr;
    juce::RangedAudioParameter* outputParameter = nullptr;

    ReverbEngine reverbEngine;
    HostBlockProcessor hostBlockProcessor { reverbEngine };

    std::unique_ptr<RoundMeter> roundMeter;

    std::unique_ptr<juce::Label> inputLabel;
    std::unique_ptr<juce::Label> densityLabel;
    std::unique_ptr<juce::Label> preDelayLabel;
    std::unique_ptr<juce::Label> sizeLabel;
    std::unique_ptr<juce::Label> decayLabel;
    std::unique_ptr<juce::Label> mixLabel;
    std::unique_ptr<juce::Label> outputLabel;

    // Declared after the labels, so that it stops looking before they go.
    PendingLabelTexts pendingLabelTexts { [this] (auto labels) { setPendingLabelTexts (labels); } };

    std::unique_ptr<juce::DrawableButton> bypassButton;
    std::unique_ptr<juce::DrawableImage> bypassOffImage;
    std::unique_ptr<juce::DrawableImage> bypassOnImage;

    JUCE_DECLARE_WEAK_REFERENCEABLE (PluginProcessor)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginProcessor)
};
