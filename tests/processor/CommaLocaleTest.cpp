// Hosts may make a locale with a decimal comma the process's global C++ locale. Whatever the
// product writes or shows stays as it is under the classic locale, and what it writes under
// such a locale reads back exactly.
#include "PresetFixture.h"

#include "CommaLocale.h"
#include "engine/ProcessorHarness.h"

namespace
{
// Fractions, whole numbers and zero, which the state writes in three different ways.
const std::pair<const char*, float> sessionValues[] = {
    { "input", 0.75f }, { "pre-delay", 12.0f }, { "size", 0.9f },   { "density", 0.021f },
    { "decay", 0.8f },  { "mix", 0.0f },        { "output", 1.5f }, { "bypass", 1.0f },
};

std::string blockBytes (const juce::MemoryBlock& block)
{
    // Copies the block's bytes into a string, so two blocks compare by content and print on
    // failure.
    return { static_cast<const char*> (block.getData()), block.getSize() };
}

class UnderACommaLocale : public PresetFixture
{
protected:
    UnderACommaLocale()
    {
        // Sets every session value before the test body runs, so each test starts from the same
        // non-default state.
        for (const auto& [id, value] : sessionValues)
            setPlainValue (id, value);
    }

    juce::MemoryBlock stateBlock()
    {
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        return block;
    }

    std::string savedPreset (const juce::String& name)
    {
        // Returns the file's raw bytes, so a comparison sees any change in number formatting.
        save (presetFile (name).getFullPathName());
        return bytesOf (presetFile (name));
    }
};

TEST_F (UnderACommaLocale, StateBlockAndPresetFileHoldTheClassicBytes)
{
    // Both references are taken before commaLocale exists, so they hold what the classic locale
    // writes.
    const auto classicBlock = stateBlock();
    const auto classicPreset = savedPreset ("Classic.fxb");
    // An empty preset would make the later equality pass without checking anything.
    ASSERT_NE (classicPreset, "");

    const ScopedCommaLocale commaLocale;

    // Same processor and same values, so only the locale differs between the two writes.
    EXPECT_EQ (blockBytes (stateBlock()), blockBytes (classicBlock));
    EXPECT_EQ (savedPreset ("Comma.fxb"), classicPreset);
}

TEST_F (UnderACommaLocale, SavedStateAndPresetRestoreEveryValueExactly)
{
    // Here the state and the preset are both written under the comma locale, then read back by
    // fresh processors.
    const ScopedCommaLocale commaLocale;
    const auto block = stateBlock();
    const auto preset = presetFile ("Session.fxb");
    save (preset.getFullPathName());

    PluginProcessor fromState;
    fromState.setStateInformation (block.getData(), static_cast<int> (block.getSize()));

    PluginProcessor fromPreset;
    // A preset load is only requested here; the timer callback on the next line carries it out.
    fromPreset.getGlobalData().requestPresetLoad (pathOf (preset));
    fromPreset.timerCallback();

    for (const auto& [id, value] : sessionValues)
    {
        // Normalised values compared with exact equality, so any rounding on the way through text
        // fails the test.
        const auto expected = processor.parameters.getParameter (id)->getValue();
        EXPECT_EQ (fromState.parameters.getParameter (id)->getValue(), expected) << id;
        EXPECT_EQ (fromPreset.parameters.getParameter (id)->getValue(), expected) << id;
    }
}

struct ParameterTextCase
{
    const char* id;
    float value;
    const char* text;
};

void PrintTo (const ParameterTextCase& c, std::ostream* out) { *out << c.id << " " << c.text; }

class ParameterTextUnderACommaLocale : public testing::TestWithParam<ParameterTextCase>
{
};

// The texts hosts show, through each wrapper's way of asking, and the value a host that types
// the text back gets.
TEST_P (ParameterTextUnderACommaLocale, IsTheClassicTextAndReadsBack)
{
    const auto& c = GetParam();
    PluginProcessor processor;
    auto* parameter = processor.parameters.getParameter (c.id);
    // getText and getValueForText work on the 0 to 1 range, so the plain value is normalised
    // first.
    const auto normalised = parameter->convertTo0to1 (c.value);
    parameter->setValueNotifyingHost (normalised);

    const ScopedCommaLocale commaLocale;

    // 128 and 1024 are two maximum lengths a host may pass, and both must return the whole text.
    EXPECT_EQ (parameter->getText (normalised, 128), c.text);
    EXPECT_EQ (parameter->getText (normalised, 1024), c.text);
    EXPECT_EQ (parameter->getCurrentValueAsText(), c.text);
    // Exact equality: the text has to read back to the very value that was set.
    EXPECT_EQ (parameter->getValueForText (c.text), normalised);
}

INSTANTIATE_TEST_SUITE_P (
    Cases, ParameterTextUnderACommaLocale,
    testing::Values (ParameterTextCase { "input", 0.75f, "0.750" }, ParameterTextCase { "pre-delay", 12.0f, "12" },
                     ParameterTextCase { "pre-delay", 320.0f, "320" }, ParameterTextCase { "size", 0.9f, "0.900" },
                     ParameterTextCase { "density", 0.021f, "0.021" }, ParameterTextCase { "decay", 0.212f, "0.212" },
                     ParameterTextCase { "mix", 1.0f, "1.000" }, ParameterTextCase { "output", 1.5f, "1.500" }),
    [] (const auto& info)
    {
        // Joins the id without hyphens and the digits of the text, so input with 0.750 becomes
        // input_0750 and pre-delay with 320 becomes predelay_320.
        return (juce::String (info.param.id).removeCharacters ("-") + "_"
                + juce::String (info.param.text).retainCharacters ("0123456789"))
            .toStdString();
    });

TEST (ValueLabelsUnderACommaLocale, ShowADecimalPoint)
{
    // Each case sets a parameter and names the label that shows it; size is shown on label_decay,
    // where 0.5 appears as 1.96.
    const struct
    {
        const char* parameter;
        float value;
        const char* label;
        const char* text;
    } cases[] = {
        { "size", 0.5f, "label_decay", "1.96" },
        { "input", 0.75f, "label_input", "0.75" },
        { "density", 0.8f, "label_density", "0.80" },
        { "output", 1.5f, "label_output", "1.50" },
    };

    ProcessorHarness harness;
    // The harness and its editor are made before the locale switch, so only the label updates run
    // under it.
    const ScopedCommaLocale commaLocale;

    for (const auto& c : cases)
    {
        auto& label = harness.child<juce::Label> (c.label);
        harness.setReal (c.parameter, c.value);
        // The labels update asynchronously, so messages are dispatched until the text matches; the
        // label's actual text goes into the failure message.
        EXPECT_TRUE (dispatchUntil ([&] { return label.getText() == c.text; })) << c.label << ": " << label.getText();
    }
}
} // namespace
