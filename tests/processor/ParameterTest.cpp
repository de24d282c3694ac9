/*
 * Checks the processor's host-facing parameters: seven linear float parameters followed by a
 * bypass switch, each with its id, name, range, step and default. A second test checks how a
 * normalised host value maps onto each plain range and snaps to its step.
 */
#include <gtest/gtest.h>

#include "processor/PluginProcessor.h"

namespace
{
struct ParameterCase
{
    const char* id;
    const char* name;
    float minimum;
    float maximum;
    float step;
    float defaultValue;
};

// One row per float parameter, in the order the host sees them; the bypass at index 7 is checked
// separately below.
const ParameterCase parameterCases[] = {
    { "input", "Input", 0.0f, 1.5f, 0.001f, 1.0f },    { "pre-delay", "Pre-Delay", 0.0f, 320.0f, 1.0f, 0.0f },
    { "size", "Size", 0.33f, 1.0f, 0.001f, 0.833f },   { "density", "Density", 0.0f, 0.8f, 0.001f, 0.5f },
    { "decay", "Decay", 0.212f, 0.8f, 0.001f, 0.33f }, { "mix", "Mix", 0.0f, 1.0f, 0.001f, 1.0f },
    { "output", "Output", 0.0f, 1.5f, 0.001f, 1.0f },
};

TEST (Parameters, EightInHostOrderWithTheirRangesAndDefaults)
{
    PluginProcessor processor;
    const auto& all = processor.getParameters();
    ASSERT_EQ (all.size(), 8);

    for (int index = 0; index < 7; ++index)
    {
        const auto& c = parameterCases[index];
        // A null cast means the parameter at this index isn't a float parameter, so the row can't
        // be checked at all.
        auto* parameter = dynamic_cast<juce::AudioParameterFloat*> (all[index]);
        ASSERT_NE (parameter, nullptr) << c.id;

        EXPECT_EQ (parameter->getParameterID(), c.id);
        EXPECT_EQ (parameter->getVersionHint(), 1);
        EXPECT_EQ (parameter->getName (100), c.name);
        EXPECT_EQ (parameter->range.start, c.minimum);
        EXPECT_EQ (parameter->range.end, c.maximum);
        EXPECT_EQ (parameter->range.interval, c.step);
        // A skew of 1 makes the 0-to-1 mapping linear, which the plain values in the next test
        // rely on.
        EXPECT_EQ (parameter->range.skew, 1.0f);
        EXPECT_FALSE (parameter->range.symmetricSkew);
        EXPECT_EQ (parameter->get(), c.defaultValue) << c.id;
        EXPECT_EQ (parameter->getLabel(), "");
        EXPECT_TRUE (parameter->isAutomatable());
        EXPECT_FALSE (parameter->isMetaParameter());
        EXPECT_EQ (parameter->getCategory(), juce::AudioProcessorParameter::genericParameter);
    }

    auto* bypass = dynamic_cast<juce::AudioParameterBool*> (all[7]);
    ASSERT_NE (bypass, nullptr);
    EXPECT_EQ (bypass->getParameterID(), "bypass");
    EXPECT_EQ (bypass->getName (100), "Bypass");
    EXPECT_EQ (bypass->getVersionHint(), 1);
    EXPECT_FALSE (bypass->get());
    // The bypass is an ordinary parameter: the processor doesn't offer it to the host as its
    // bypass parameter.
    EXPECT_EQ (processor.getBypassParameter(), nullptr);
}

TEST (Parameters, HostValuesMapToThePlainRangeAndSnapToTheStep)
{
    PluginProcessor processor;
    auto* preDelay = processor.parameters.getParameter ("pre-delay");
    auto* bypass = processor.parameters.getParameter ("bypass");

    preDelay->setValueNotifyingHost (0.5f);
    // With a linear mapping, 0.5 of the range 0 to 320 is 160.
    EXPECT_EQ (processor.parameters.getRawParameterValue ("pre-delay")->load(), 160.0f);

    preDelay->setValueNotifyingHost (12.4f / 320.0f);
    // 12.4 / 320 maps back to 12.4, which the step of 1 rounds to 12.
    EXPECT_EQ (processor.parameters.getRawParameterValue ("pre-delay")->load(), 12.0f);

    bypass->setValueNotifyingHost (0.49f);
    EXPECT_EQ (processor.parameters.getRawParameterValue ("bypass")->load(), 0.0f);
    // The switch turns on from 0.5 upward, so 0.49 still reads as off.
    bypass->setValueNotifyingHost (0.5f);
    EXPECT_EQ (processor.parameters.getRawParameterValue ("bypass")->load(), 1.0f);
}
} // namespace
