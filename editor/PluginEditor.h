#pragma once

#include <array>
#include <juce_audio_processors/juce_audio_processors.h>

#include "ComboBoxLaF.h"
#include "CustomFontLookAndFeel.h"
#include "LookAndFeelSlider.h"
#include "PluginMouseListener.h"
#include "SizeStep.h"
#include "UpdateChecker.h"

class GlobalData;
class PluginProcessor;
class PresetMain;
class RoundMeter;
class Settings;

/** The plug-in window: seven filmstrip knobs, their value labels, the bypass lamp and the
    level meter on the main page; the gear opens the preset page below them, twice as high,
    with the preset bar, the window-size choice and "Ignore Mix".

    The value labels, the bypass button and the meter belong to the processor: the editor shows
    them for its own lifetime and never deletes them, so their texts, state and levels survive
    closing the window. */
class PluginEditor : public juce::AudioProcessorEditor,
                     public juce::Slider::Listener,
                     public juce::Timer,
                     public juce::Button::Listener,
                     public juce::ComboBox::Listener
{
public:
    enum EditorPage
    {
        MainPage = 0,
        PresetPage = 2
    };

    PluginEditor (PluginProcessor& pluginProcessor, GlobalData* globalData, Settings* settings, RoundMeter* roundMeter,
                  juce::Label* inputLabel, juce::Label* densityLabel, juce::Label* preDelayLabel,
                  juce::Label* sizeLabel, juce::Label* decayLabel, juce::Label* mixLabel, juce::Label* outputLabel,
                  juce::DrawableButton* bypassButton);
    ~PluginEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    void sliderValueChanged (juce::Slider* slider) override;
    void timerCallback() override;
    void buttonClicked (juce::Button* button) override;
    void comboBoxChanged (juce::ComboBox* comboBox) override;

private:
    void showMainPage();
    void showPage (EditorPage pageToShow);
    void applySuperscriptRule();

    std::array<juce::Slider*, 7> knobs() const;
    std::array<juce::Label*, 7> valueLabels() const;

    void layOutControls (float k);
    void layOutLabels (float k);
    void layOutSizeChoice (float k);
    int windowHeightFor (const SizeStep& step) const;
    juce::Drawable* backgroundFor (const SizeStep& step);
    void selectComboItem (const SizeStep& step);

    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;

    std::unique_ptr<juce::ToggleButton> ignoreMixButton;
    EditorPage page = MainPage;
    /** The guiSize this layout was made for: sizes are base values times (1 + scale). */
    float scale = 0.0f;
    GlobalData* globalData;
    Settings* settings;
    RoundMeter* roundMeter;
    std::unique_ptr<LookAndFeelSlider> knobLookAndFeel;
    std::unique_ptr<juce::Slider> inputKnob, preDelayKnob, sizeKnob, densityKnob, decayKnob, mixKnob, outputKnob;
    std::unique_ptr<SliderAttachment> inputAttachment, preDelayAttachment, sizeAttachment, densityAttachment,
        decayAttachment, mixAttachment, outputAttachment;
    std::unique_ptr<ButtonAttachment> bypassAttachment;
    std::unique_ptr<PluginMouseListener> mouseListener;
    std::unique_ptr<juce::ComboBox> sizeComboBox;
    /** The cube sign after the size value. */
    std::unique_ptr<juce::Label> superscriptLabel;
    juce::Label* inputLabel;
    juce::Label* densityLabel;
    juce::Label* preDelayLabel;
    juce::Label* sizeLabel;
    juce::Label* decayLabel;
    juce::Label* mixLabel;
    juce::Label* outputLabel;
    std::unique_ptr<juce::Label> pluginSizeLabel;
    std::unique_ptr<ComboBoxLaF> comboLookAndFeel;
    juce::DrawableButton* bypassButton;
    /** The gear that switches pages. */
    std::unique_ptr<juce::ImageButton> settingsButton;
    std::unique_ptr<UpdateChecker> updateChecker;
    /** Each step's picture is decoded the first time it is drawn and kept. */
    std::array<std::unique_ptr<juce::Drawable>, numSizeSteps> decodedBackgrounds;
    /** The picture of the step painted last. */
    juce::Drawable* background = nullptr;
    juce::Image knobFilmstrip;
    CustomFontLookAndFeel fontLookAndFeel;
    std::unique_ptr<PresetMain> presetMain;
    /** The combo id this editor last wrote for its size step; 0 before the first. */
    int writtenComboId = 0;
    /** The guiSize the timer saw last; each editor keeps its own. */
    float lastSeenSize = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginEditor)
};
