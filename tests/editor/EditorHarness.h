#pragma once

#include <functional>
#include <stdexcept>
#include <juce_gui_basics/juce_gui_basics.h>
#include <vector>

#include "MessageLoop.h"
#include "editor/PluginEditor.h"
#include "editor/RoundMeter.h"
#include "processor/GlobalData.h"
#include "processor/PluginProcessor.h"
#include "processor/Settings.h"

/** Everything a processor hands its editor, held by the test, so that a test can set guiSize
    and ignoreMix the way the settings file or an earlier editor would have left them. */
class EditorHarness
{
public:
    EditorHarness();
    ~EditorHarness();

    PluginEditor& open();
    void close();
    PluginEditor& editor() { return *openEditor; }

    PluginProcessor processor;
    Settings settings;
    GlobalData globalData { &settings };
    RoundMeter meter;
    juce::Label inputLabel { "label_input" }, densityLabel { "label_density" }, preDelayLabel { "label_predelay" },
        sizeLabel { "label_size" }, decayLabel { "label_decay" }, mixLabel { "label_mix" },
        outputLabel { "label_output" };
    juce::DrawableButton bypassButton { "bypass", juce::DrawableButton::ImageStretched };

private:
    std::unique_ptr<PluginEditor> openEditor;
};

/** The direct child of that component name; fails the test when there is none. */
template <typename ComponentType>
ComponentType& namedChild (juce::Component& parent, const juce::String& name)
{
    for (auto* child : parent.getChildren())
        if (child->getName() == name)
            if (auto* typed = dynamic_cast<ComponentType*> (child))
                return *typed;

    throw std::runtime_error ("no child named " + name.toStdString());
}

/** The knobs in the order they were added: input, pre-delay, size, density, decay, mix, output. */
std::vector<juce::Slider*> knobsOf (juce::Component& editor);
RoundMeter& meterOf (juce::Component& editor);

/** Clicks the gear as a user would and waits until the window has changed its height. */
void clickGear (juce::Component& editor);

juce::String firstLineOf (const juce::File& file);
