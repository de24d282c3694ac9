#include "PluginEditor.h"

#include "../processor/PluginProcessor.h"
#include "RoundMeter.h"

PluginEditor::PluginEditor (PluginProcessor& processor, GlobalData* globalDataToUse, Settings* settingsToUse,
                            RoundMeter* meter, juce::Label* inputLabel, juce::Label* densityLabel,
                            juce::Label* preDelayLabel, juce::Label* sizeLabel, juce::Label* decayLabel,
                            juce::Label* mixLabel, juce::Label* outputLabel, juce::DrawableButton* bypass)
    : AudioProcessorEditor (processor),
      globalData (globalDataToUse),
      settings (settingsToUse),
      roundMeter (meter),
      valueLabels ({ inputLabel, densityLabel, preDelayLabel, sizeLabel, decayLabel, mixLabel, outputLabel }),
      bypassButton (bypass)
{
    for (auto* label : valueLabels)
        addAndMakeVisible (label);

    addAndMakeVisible (bypassButton);
    addAndMakeVisible (roundMeter);
    bypassAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (
        processor.parameters, "bypass", *bypassButton);

    setSize (800, 178);
}

PluginEditor::~PluginEditor()
{
    bypassAttachment.reset();
    removeAllChildren();
}

void PluginEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff12303a));
}

void PluginEditor::resized()
{
    auto area = getLocalBounds().reduced (10);
    bypassButton->setBounds (area.removeFromLeft (40).withSizeKeepingCentre (30, 30));
    roundMeter->setBounds (area.removeFromRight (40).withSizeKeepingCentre (28, 28));

    const int labelWidth = area.getWidth() / valueLabels.size();
    for (auto* label : valueLabels)
        label->setBounds (area.removeFromLeft (labelWidth).removeFromBottom (24));
}
