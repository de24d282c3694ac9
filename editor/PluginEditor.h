#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class GlobalData;
class PluginProcessor;
class RoundMeter;
class Settings;

/** The plug-in window. The value labels, the bypass button and the meter belong to the
    processor: the editor shows them for its own lifetime and never deletes them. */
class PluginEditor : public juce::AudioProcessorEditor
{
public:
    PluginEditor (PluginProcessor& processor, GlobalData* globalData, Settings* settings, RoundMeter* roundMeter,
                  juce::Label* inputLabel, juce::Label* densityLabel, juce::Label* preDelayLabel,
                  juce::Label* sizeLabel, juce::Label* decayLabel, juce::Label* mixLabel,
                  juce::Label* outputLabel, juce::DrawableButton* bypassButton);
    ~PluginEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    GlobalData* globalData;
    Settings* settings;
    RoundMeter* roundMeter;
    juce::Array<juce::Label*> valueLabels;
    juce::DrawableButton* bypassButton;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> bypassAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginEditor)
};
