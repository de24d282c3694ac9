/*
 * Checks the processor's fixed answers to the plugin framework, and that the editor shows
 * components the processor owns and hands them back when it closes. It also checks the bypass lamp
 * images and that instances made by createPluginFilter can be created and destroyed in numbers.
 * OpenEditor scopes an editor's life to a block, so the tests can inspect components after it is
 * gone and reopen it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "editor/RoundMeter.h"
#include "processor/PluginProcessor.h"
#include "OpenEditor.h"

namespace
{
// Direct children only, in child order; grandchildren are not searched.
template <typename ComponentType>
std::vector<ComponentType*> childrenOfType (juce::Component& parent)
{
    std::vector<ComponentType*> found;
    for (auto* child : parent.getChildren())
        if (auto* typed = dynamic_cast<ComponentType*> (child))
            found.push_back (typed);
    return found;
}

TEST (ProcessorShell, AnswersTheFrameworksQuestions)
{
    PluginProcessor processor;
    EXPECT_EQ (processor.getName(), "Ambrivox");
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    // Any index, including negative and out-of-range ones, gives an empty name.
    for (const int index : { -1, 0, 1, 99 })
        EXPECT_EQ (processor.getProgramName (index), "");
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getLatencySamples(), 0);
}

TEST (ProcessorShell, EditorShowsTheProcessorsComponentsWithoutOwningThem)
{
    PluginProcessor processor;

    std::vector<juce::Component*> shared;
    {
        OpenEditor open (processor);
        auto& editor = *open.editor;

        const std::vector<juce::String> valueLabelNames { "label_input", "label_density", "label_predelay",
                                                          "label_size",  "label_decay",   "label_mix",
                                                          "label_output" };
        // The editor shows labels of its own beside the processor's.
        auto labels = childrenOfType<juce::Label> (editor);
        // Keeps only the value labels; what remains stays in child order, so the comparison checks
        // order as well as names.
        labels.erase (std::remove_if (labels.begin(), labels.end(),
                                      [&] (juce::Label* label) {
                                          return std::find (valueLabelNames.begin(), valueLabelNames.end(),
                                                            label->getName())
                                                 == valueLabelNames.end();
                                      }),
                      labels.end());
        std::vector<juce::String> names;
        for (auto* label : labels)
            names.push_back (label->getName());
        EXPECT_EQ (names, valueLabelNames);

        // Exactly one DrawableButton, the bypass, stretching its images and toggling on each
        // click.
        auto buttons = childrenOfType<juce::DrawableButton> (editor);
        ASSERT_EQ (buttons.size(), 1u);
        auto& bypass = *buttons.front();
        EXPECT_EQ (bypass.getName(), "bypass");
        EXPECT_EQ (bypass.getStyle(), juce::DrawableButton::ImageStretched);
        EXPECT_TRUE (bypass.getClickingTogglesState());
        EXPECT_TRUE (bypass.isToggleable());
        // All four text and background colours are ARGB 0, fully transparent, so only the lamp
        // image shows.
        for (const auto colourId :
             { juce::DrawableButton::textColourId, juce::DrawableButton::textColourOnId,
               juce::DrawableButton::backgroundColourId, juce::DrawableButton::backgroundOnColourId })
            EXPECT_EQ (bypass.findColour (colourId).getARGB(), 0u);

        // An explicit false, not the empty value of a button that was never set.
        EXPECT_EQ (bypass.getToggleStateValue().toString(), "0");
        EXPECT_FALSE (bypass.getToggleState());

        auto meters = childrenOfType<RoundMeter> (editor);
        ASSERT_EQ (meters.size(), 1u);

        // Raw pointers kept past the editor's end; they stay valid only because the processor owns
        // these components.
        shared.insert (shared.end(), labels.begin(), labels.end());
        shared.push_back (&bypass);
        shared.push_back (meters.front());
    }

    // The editor is gone; the processor's components survive for the next one.
    for (auto* component : shared)
        EXPECT_EQ (component->getParentComponent(), nullptr);

    // A new editor takes the same component objects back as its children.
    OpenEditor reopened (processor);
    for (auto* component : shared)
        EXPECT_EQ (component->getParentComponent(), reopened.editor.get());
}

TEST (ProcessorShell, BypassImagesAreTheLitAndUnlitLamps)
{
    PluginProcessor processor;
    OpenEditor open (processor);
    auto& bypass = *childrenOfType<juce::DrawableButton> (*open.editor).front();

    // With the toggle off, the normal image is the lit lamp, a 250 by 250 image with an alpha
    // channel.
    auto* lit = dynamic_cast<juce::DrawableImage*> (bypass.getNormalImage());
    ASSERT_NE (lit, nullptr);
    EXPECT_EQ (lit->getImage().getWidth(), 250);
    EXPECT_EQ (lit->getImage().getHeight(), 250);
    EXPECT_TRUE (lit->getImage().hasAlphaChannel());

    // Turning the toggle on shows a different image object: the unlit lamp, whose corner pixel is
    // transparent.
    bypass.setToggleState (true, juce::dontSendNotification);
    auto* unlit = dynamic_cast<juce::DrawableImage*> (bypass.getCurrentImage());
    ASSERT_NE (unlit, nullptr);
    EXPECT_NE (unlit, lit);
    EXPECT_EQ (unlit->getImage().getWidth(), 250);
    EXPECT_EQ (unlit->getImage().getHeight(), 250);
    EXPECT_EQ (unlit->getImage().getPixelAt (0, 0).getAlpha(), 0); // transparent around the lamp
}

TEST (ProcessorShell, ManyInstancesComeAndGoCleanly)
{
    // JUCE's leak detector fails the run if anything the processor made outlives it.
    for (int round = 0; round < 3; ++round)
    {
        // Four instances per round, all destroyed when the vector leaves scope; three rounds.
        std::vector<std::unique_ptr<juce::AudioProcessor>> instances;
        for (int i = 0; i < 4; ++i)
            instances.emplace_back (createPluginFilter());
    }
    // Nothing to assert here; a failure would come from the leak detector when the objects go.
    SUCCEED();
}
} // namespace
