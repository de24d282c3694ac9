/*
 * Checks the texts of the processor's value labels. ProcessorHarness sets parameters by their real
 * values and finds labels by name. Because label texts change asynchronously, each check polls
 * with dispatchUntil and reports failure if the text never matches. The cases cover each label's
 * format, the short initial texts, the decay text that depends on three parameters, bypass leaving
 * labels alone, and three ways a session's values arrive. Each arrival is tested with the editor
 * open and with it closed. A final test destroys the processor before its posted texts are
 * delivered.
 */
#include "MessageLoop.h"
#include "ProcessorHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace
{
struct LabelCase
{
    const char* parameter;
    float value;
    const char* label;
    const char* text;
};

// Lets gtest print a failing case by parameter, value and label instead of as raw bytes.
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
    // On failure, the streamed text is the label's last text, not the expected one.
    EXPECT_TRUE (dispatchUntil ([&] { return label.getText() == c.text; })) << label.getText();
}

// A size of 0.5 is checked through the decay label, which reads 1.96 at the default decay and
// density. Mix shows whole percentages, so 0.019 shows 0% and 0.021 shows 2%.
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
        // Keeps only letters, digits and spaces, then turns the spaces into underscores, giving
        // gtest a name made of identifier characters.
        return description.retainCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ")
            .replaceCharacter (' ', '_')
            .toStdString();
    });

// Before any change, the labels show short forms such as "1" and "0.5", not the two-decimal "1.00"
// that later updates produce.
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
        EXPECT_TRUE (dispatchUntil ([&] { return label.getText() == c.text; })) << label.getText();
    }
}

TEST (ValueLabels, BypassChangesNoLabel)
{
    ProcessorHarness harness;
    harness.openEditor();
    auto& output = harness.child<juce::Label> ("label_output");
    // Collects every label's text except the output label's. It fetches the children through
    // openEditor() on each call.
    const auto otherLabelTexts = [&]
    {
        std::vector<juce::String> texts;
        for (auto* child : harness.openEditor().getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child); label != nullptr && label != &output)
                texts.push_back (label->getText());
        return texts;
    };

    // The processor takes the marks of all changes at once: the output label's new text shows
    // that it has looked since the changes before it, the bypass among them.
    harness.setReal ("output", 1.5f);
    ASSERT_TRUE (dispatchUntil ([&] { return output.getText() == "1.50"; })) << output.getText();
    const auto before = otherLabelTexts();

    // Bypass is set normalised, so 1.0 switches it on.
    harness.processor.parameters.getParameter ("bypass")->setValueNotifyingHost (1.0f);
    harness.setReal ("output", 0.0f);
    ASSERT_TRUE (dispatchUntil ([&] { return output.getText() == "0.00"; })) << output.getText();
    EXPECT_EQ (otherLabelTexts(), before);
}

// Real values of another session, and the texts they give.
const std::pair<const char*, float> sessionValues[] = {
    { "input", 1.5f }, { "pre-delay", 100.0f }, { "size", 1.0f },   { "density", 0.8f },
    { "decay", 0.8f }, { "mix", 0.5f },         { "output", 0.0f },
};
const std::pair<const char*, const char*> sessionTexts[] = {
    { "label_input", "1.50" },  { "label_predelay", "100ms" }, { "label_size", "268m" },   { "label_density", "0.80" },
    { "label_decay", "60.35" }, { "label_mix", "50%" },        { "label_output", "0.00" },
};

// Builds a separate processor, gives it the session values, and returns its serialised state.
juce::MemoryBlock sessionState()
{
    PluginProcessor other;
    for (const auto& [id, value] : sessionValues)
    {
        auto* parameter = other.parameters.getParameter (id);
        // setValueNotifyingHost takes a normalised value, so the real value is converted first.
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }
    juce::MemoryBlock state;
    other.getStateInformation (state);
    return state;
}

struct ArrivalCase
{
    const char* name;
    std::function<void (PluginProcessor&)> bringSessionValues;
};

void PrintTo (const ArrivalCase& c, std::ostream* out) { *out << c.name; }

const ArrivalCase arrivalCases[] = {
    // As the framework's wrappers apply a host's automation, on the host's audio thread.
    { "HostAutomationOnTheAudioThread",
      [] (PluginProcessor& processor)
      {
          // The thread is joined before returning, so every value is set before the test starts
          // waiting for texts.
          std::thread audioThread (
              [&processor]
              {
                  for (const auto& [id, value] : sessionValues)
                  {
                      auto* parameter = processor.parameters.getParameter (id);
                      const auto normalised = parameter->convertTo0to1 (value);
                      parameter->setValue (normalised);
                      parameter->sendValueChangedMessageToListeners (normalised);
                  }
              });
          audioThread.join();
      } },
    { "HostStateRestore",
      [] (PluginProcessor& processor)
      {
          const auto state = sessionState();
          processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
      } },
    { "PresetLoad",
      [] (PluginProcessor& processor)
      {
          const auto state = sessionState();
          // The state is written to a file in the user's home directory as XML text. The load is
          // requested, and timerCallback is called directly so the request is handled without
          // waiting for the timer.
          const auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), static_cast<int> (state.getSize()));
          const auto file = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("Session.fxb");
          ASSERT_TRUE (file.replaceWithText (xml->toString()));
          processor.getGlobalData().requestPresetLoad (file.getFullPathName().toStdString());
          processor.timerCallback();
      } },
};

class ValueLabelArrival : public testing::TestWithParam<ArrivalCase>
{
};

// The labels belong to the processor: they take their texts whether or not an editor shows them.
TEST_P (ValueLabelArrival, TextsFollowTheValuesWithTheEditorOpenOrClosed)
{
    for (const bool editorOpen : { false, true })
    {
        SCOPED_TRACE (editorOpen ? "editor open" : "editor closed");
        ProcessorHarness harness;
        std::vector<std::pair<juce::Label*, const char*>> labels;
        // The labels are fetched while the editor exists, before it may be closed, and the
        // pointers are reused after the close.
        for (const auto& [name, text] : sessionTexts)
            labels.emplace_back (&harness.child<juce::Label> (name), text);
        if (!editorOpen)
            harness.closeEditor();

        GetParam().bringSessionValues (harness.processor);

        const auto allShown = [&]
        {
            for (const auto& [label, text] : labels)
                if (label->getText() != text)
                    return false;
            return true;
        };
        // The labels are compared again one by one, so a failure names the label that is wrong.
        EXPECT_TRUE (dispatchUntil (allShown));
        for (const auto& [label, text] : labels)
            EXPECT_EQ (label->getText(), text) << label->getName();
    }
}

INSTANTIATE_TEST_SUITE_P (Ways, ValueLabelArrival, testing::ValuesIn (arrivalCases),
                          [] (const auto& info) { return std::string (info.param.name); });

// Destroys the harness while a size text is still posted, then delivers the posted messages. The
// test passes if delivery completes.
TEST (ValueLabels, TextPostedForALabelThatIsGoneIsDropped)
{
    auto harness = std::make_unique<ProcessorHarness>();
    harness->setReal ("size", 1.0f);
    harness.reset();
    ProcessorHarness::deliverPostedMessages();
    SUCCEED();
}
} // namespace
