#include "ProcessorHarness.h"

#include <gtest/gtest.h>

namespace
{
struct LabelCase
{
    const char* parameter;
    float value;
    const char* label;
    const char* text;
};

void PrintTo (const LabelCase& c, std::ostream* out) { *out << c.parameter << " " << c.value << " -> " << c.label; }

class ValueLabelText : public testing::TestWithParam<LabelCase>
{
};

TEST_P (ValueLabelText, ShowsTheValueInItsFormat)
{
    const auto& c = GetParam();
    ProcessorHarness harness;
    auto& label = harness.child<juce::Label> (c.label);
    harness.setReal (c.parameter, c.value);
    ProcessorHarness::deliverPostedMessages();
    EXPECT_EQ (label.getText(), c.text);
}

INSTANTIATE_TEST_SUITE_P (
    Cases, ValueLabelText,
    testing::Values (
        LabelCase { "size", 0.833f, "label_size", "201m" }, LabelCase { "size", 0.33f, "label_size", "0m" },
        LabelCase { "size", 1.0f, "label_size", "268m" }, LabelCase { "size", 0.5f, "label_decay", "1.96" },
        LabelCase { "input", 0.0f, "label_input", "0.02" }, LabelCase { "input", 1.5f, "label_input", "1.50" },
        LabelCase { "input", 1.0f, "label_input", "1.00" }, LabelCase { "density", 0.0f, "label_density", "0.02" },
        LabelCase { "density", 0.8f, "label_density", "0.80" }, LabelCase { "mix", 0.0f, "label_mix", "0%" },
        LabelCase { "mix", 0.019f, "label_mix", "0%" },
        // The parameter snaps 0.02 to 0.001f * 20, which lies just above 0.02.
        LabelCase { "mix", 0.02f, "label_mix", "2%" }, LabelCase { "mix", 0.5f, "label_mix", "50%" },
        LabelCase { "mix", 0.021f, "label_mix", "2%" }, LabelCase { "pre-delay", 320.0f, "label_predelay", "320ms" },
        LabelCase { "pre-delay", 100.0f, "label_predelay", "100ms" },
        LabelCase { "output", 0.0f, "label_output", "0.00" }, LabelCase { "output", 1.5f, "label_output", "1.50" }),
    [] (const auto& info)
    {
        // "pre-delay 320 on label_predelay" reads "predelay_320_on_label_predelay"; 0.5 reads "0p5".
        const auto description = juce::String (info.param.parameter) + " "
                                 + juce::String (info.param.value).replaceCharacter ('.', 'p') + " on "
                                 + juce::String (info.param.label).replaceCharacter ('_', ' ');
        return description.retainCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ")
            .replaceCharacter (' ', '_')
            .toStdString();
    });

TEST (ValueLabels, InitialTextsAreTheShortFormsOfTheDefaults)
{
    ProcessorHarness harness;
    const std::pair<const char*, const char*> expected[] = {
        { "label_input", "1" },  { "label_density", "0.5" }, { "label_predelay", "0ms" }, { "label_decay", "2.39" },
        { "label_mix", "100%" }, { "label_size", "201m" },   { "label_output", "1" },
    };
    for (const auto& [name, text] : expected)
        EXPECT_EQ (harness.child<juce::Label> (name).getText(), text) << name;
}

TEST (ValueLabels, DecayTextFollowsDecaySizeAndDensity)
{
    const struct
    {
        float decay, size, density;
        const char* text;
    } cases[] = { { 0.8f, 1.0f, 0.8f, "60.35" }, { 0.212f, 0.33f, 0.0f, "0.55" } };
    for (const auto& c : cases)
    {
        ProcessorHarness harness;
        auto& label = harness.child<juce::Label> ("label_decay");
        harness.setReal ("decay", c.decay);
        harness.setReal ("size", c.size);
        harness.setReal ("density", c.density);
        ProcessorHarness::deliverPostedMessages();
        EXPECT_EQ (label.getText(), c.text);
    }
}

TEST (ValueLabels, BypassChangesNoLabel)
{
    ProcessorHarness harness;
    harness.openEditor();
    ProcessorHarness::deliverPostedMessages();
    std::vector<juce::String> before;
    for (auto* child : harness.openEditor().getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            before.push_back (label->getText());

    harness.processor.parameters.getParameter ("bypass")->setValueNotifyingHost (1.0f);
    ProcessorHarness::deliverPostedMessages();
    std::vector<juce::String> after;
    for (auto* child : harness.openEditor().getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            after.push_back (label->getText());
    EXPECT_EQ (after, before);
}

TEST (ValueLabels, TextPostedForALabelThatIsGoneIsDropped)
{
    auto harness = std::make_unique<ProcessorHarness>();
    harness->setReal ("size", 1.0f);
    harness.reset();
    ProcessorHarness::deliverPostedMessages();
    SUCCEED();
}
} // namespace
