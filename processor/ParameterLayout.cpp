#include "ParameterLayout.h"

namespace
{
struct FloatParameterSpec
{
    const char* id;
    const char* name;
    float minimum;
    float maximum;
    float step;
    float defaultValue;
};

constexpr FloatParameterSpec floatParameters[] = {
    { "input", "Input", 0.0f, 1.5f, 0.001f, 1.0f },    { "pre-delay", "Pre-Delay", 0.0f, 320.0f, 1.0f, 0.0f },
    { "size", "Size", 0.33f, 1.0f, 0.001f, 0.833f },   { "density", "Density", 0.0f, 0.8f, 0.001f, 0.5f },
    { "decay", "Decay", 0.212f, 0.8f, 0.001f, 0.33f }, { "mix", "Mix", 0.0f, 1.0f, 0.001f, 1.0f },
    { "output", "Output", 0.0f, 1.5f, 0.001f, 1.0f },
};

constexpr int parameterVersionHint = 1;
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    for (const auto& parameter : floatParameters)
        layout.add (std::make_unique<juce::AudioParameterFloat> (
            juce::ParameterID { parameter.id, parameterVersionHint }, parameter.name,
            juce::NormalisableRange<float> (parameter.minimum, parameter.maximum, parameter.step, 1.0f),
            parameter.defaultValue));

    layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { "bypass", parameterVersionHint },
                                                            "Bypass", false));

    return layout;
}
