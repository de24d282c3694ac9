#include "ParameterLayout.h"

#include "NumberText.h"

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
    int textDecimals; // as many as the step has
};

constexpr FloatParameterSpec floatParameters[] = {
    { "input", "Input", 0.0f, 1.5f, 0.001f, 1.0f, 3 },    { "pre-delay", "Pre-Delay", 0.0f, 320.0f, 1.0f, 0.0f, 0 },
    { "size", "Size", 0.33f, 1.0f, 0.001f, 0.833f, 3 },   { "density", "Density", 0.0f, 0.8f, 0.001f, 0.5f, 3 },
    { "decay", "Decay", 0.212f, 0.8f, 0.001f, 0.33f, 3 }, { "mix", "Mix", 0.0f, 1.0f, 0.001f, 1.0f, 3 },
    { "output", "Output", 0.0f, 1.5f, 0.001f, 1.0f, 3 },
};

constexpr int parameterVersionHint = 1;

// The texts hosts show and type values in. The framework's default text formats in the
// process's global C++ locale, which a host may have set to one with a decimal comma that the
// framework's own text reader then stops at.
juce::AudioParameterFloatAttributes textAttributes (int decimals)
{
    return juce::AudioParameterFloatAttributes().withStringFromValueFunction (
        [decimals] (float value, int maximumLength)
        {
            const juce::String text (decimalText (value, decimals));
            return maximumLength > 0 ? text.substring (0, maximumLength) : text;
        });
}
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    for (const auto& parameter : floatParameters)
        layout.add (std::make_unique<juce::AudioParameterFloat> (
            juce::ParameterID { parameter.id, parameterVersionHint }, parameter.name,
            juce::NormalisableRange<float> (parameter.minimum, parameter.maximum, parameter.step, 1.0f),
            parameter.defaultValue, textAttributes (parameter.textDecimals)));

    layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { "bypass", parameterVersionHint },
                                                            "Bypass", false));

    return layout;
}
