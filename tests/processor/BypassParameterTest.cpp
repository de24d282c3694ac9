// The "bypass" parameter as hosts, projects, presets and the lamp in the editor switch it:
// the audio follows it whether or not an editor is open, and an editor opened later shows
// it on the lamp.
#include <gtest/gtest.h>

#include <functional>

#include "CaseName.h"
#include "PresetFixture.h"
#include "engine/EngineHarness.h"
#include "engine/ProcessorHarness.h"

namespace
{
struct BypassRoute
{
    const char* name;
    std::function<void (ProcessorHarness&, bool on)> switchBypass;
};

void PrintTo (const BypassRoute& route, std::ostream* out) { *out << route.name; }

void restoreStateBlockWithBypass (ProcessorHarness& harness, bool on)
{
    const auto xml = juce::parseXML (stateXml ({ { "bypass", on ? "1" : "0" } }));
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (*xml, block);
    harness.processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
}

void loadPresetWithBypass (ProcessorHarness& harness, bool on)
{
    const juce::TemporaryFile preset (".fxb");
    ASSERT_TRUE (preset.getFile().replaceWithText (stateXml ({ { "bypass", on ? "1" : "0" } })));
    harness.processor.getGlobalData().requestPresetLoad (preset.getFile().getFullPathName().toStdString());
    harness.processor.timerCallback();
}

const BypassRoute bypassRoutes[] = {
    { "HostAutomation", [] (ProcessorHarness& harness, bool on)
      { harness.processor.parameters.getParameter ("bypass")->setValueNotifyingHost (on ? 1.0f : 0.0f); } },
    { "StateBlock", restoreStateBlockWithBypass },
    { "Preset", loadPresetWithBypass },
    // Opens the editor and leaves it open.
    { "LampInTheEditor", [] (ProcessorHarness& harness, bool on)
      { harness.child<juce::DrawableButton> ("bypass").setToggleState (on, juce::sendNotification); } },
};

class BypassParameter : public testing::TestWithParam<BypassRoute>
{
};

std::vector<float> silence (std::size_t frames) { return std::vector<float> (frames, 0.0f); }

// Bypassed, the buffer comes back bit-identical and the reverb stands still; switched off
// again, the tail goes on exactly as in an instance that was never bypassed. Only the lamp
// needs an editor: the others switch with none open.
TEST_P (BypassParameter, PassesTheAudioUntouchedAndFreezesTheReverb)
{
    ProcessorHarness bypassed;
    ProcessorHarness uninterrupted;

    auto impulseLeft = silence (512);
    auto impulseRight = silence (512);
    impulseLeft[0] = 1.0f;
    auto otherLeft = impulseLeft;
    auto otherRight = impulseRight;
    bypassed.process (impulseLeft, impulseRight);
    uninterrupted.process (otherLeft, otherRight);

    GetParam().switchBypass (bypassed, true);
    for (std::uint32_t callback = 0; callback < 10; ++callback)
    {
        auto left = makeNoise (4096, callback);
        auto right = makeNoise (4096, callback + 100);
        const auto inputLeft = left;
        const auto inputRight = right;
        bypassed.process (left, right);
        ASSERT_EQ (left, inputLeft) << callback;
        ASSERT_EQ (right, inputRight) << callback;
    }

    GetParam().switchBypass (bypassed, false);
    for (int callback = 0; callback < 6; ++callback)
        ASSERT_NO_FATAL_FAILURE (bypassed.processAlike (uninterrupted, silence (512), silence (512))) << callback;
}

// The picture the lamp shows: the button's one child.
const juce::DrawableImage* shownPicture (juce::DrawableButton& lamp)
{
    return dynamic_cast<const juce::DrawableImage*> (lamp.getChildComponent (0));
}

// Bypassed, the lamp is unlit: the lamp alone on a transparent square, where the lit one
// glows into the corners.
TEST_P (BypassParameter, AnEditorOpenedAfterwardsShowsItOnTheLamp)
{
    ProcessorHarness harness;
    GetParam().switchBypass (harness, true);

    auto& lamp = harness.child<juce::DrawableButton> ("bypass");
    EXPECT_TRUE (lamp.getToggleState());
    const auto* unlit = shownPicture (lamp);
    ASSERT_NE (unlit, nullptr);
    EXPECT_EQ (unlit->getImage().getPixelAt (0, 0).getAlpha(), 0);

    harness.closeEditor();
    GetParam().switchBypass (harness, false);
    auto& reopened = harness.child<juce::DrawableButton> ("bypass");
    EXPECT_FALSE (reopened.getToggleState());
    const auto* lit = shownPicture (reopened);
    ASSERT_NE (lit, nullptr);
    EXPECT_GT (lit->getImage().getPixelAt (0, 0).getAlpha(), 0);
}

INSTANTIATE_TEST_SUITE_P (Routes, BypassParameter, testing::ValuesIn (bypassRoutes), CaseName());
} // namespace
