// Processors constructed on a host's thread while the framework's message thread runs, as
// under the framework's VST3 wrapper on Linux (and its VST2 wrapper until the host drives the
// event loop). Built under ThreadSanitizer with the framework instrumented as well: any
// access of the message thread to what the constructor is still writing ends the run.
#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "targets/clap/HostMessageThread.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace
{
constexpr int blockFrames = 64;

bool processingChangesTheAudio (juce::AudioProcessor& processor)
{
    processor.setRateAndBufferSizeDetails (48000.0, blockFrames);
    juce::AudioBuffer<float> buffer (2, blockFrames);
    juce::Random random (3);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < blockFrames; ++i)
            buffer.setSample (channel, i, random.nextFloat() - 0.5f);

    const juce::AudioBuffer<float> input (buffer);
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
    return std::memcmp (buffer.getReadPointer (0), input.getReadPointer (0), sizeof (float) * blockFrames) != 0;
}

/** The framework's own message thread, started once for the whole run. The test executable
    keeps the framework initialised from start to end, so the message manager outlives a
    stopped message thread, and the quit that stopping posts would refuse every later message:
    a second start in the same run could never lock the message manager. A plug-in's own
    framework ends with its last instance and starts afresh with the next. */
class PluginMessageThread : public testing::Environment
{
public:
    void SetUp() override { framework.emplace(); }
    void TearDown() override { framework.reset(); }

private:
    std::optional<JuceForPlugin> framework;
};

[[maybe_unused]] const auto* const pluginMessageThread = testing::AddGlobalTestEnvironment (new PluginMessageThread);

TEST (ProcessorConstruction, LeavesTheRunningMessageThreadNothingHalfDone)
{
    // This thread stays the host's; the framework's own message thread runs beside it.
    ASSERT_FALSE (juce::MessageManager::getInstance()->isThisTheMessageThread());

    // Instances already open keep the message thread busy with their timers.
    std::vector<std::unique_ptr<juce::AudioProcessor>> open;

    for (int round = 0; round < 16; ++round)
    {
        std::unique_ptr<juce::AudioProcessor> processor (createPluginFilter());
        EXPECT_TRUE (processingChangesTheAudio (*processor)) << "round " << round << " came up bypassed";

        // Time for the message thread to handle whatever the construction posted.
        juce::Thread::sleep (10);
        open.push_back (std::move (processor));
    }

    // The wrappers delete their processor with the message manager locked.
    const juce::MessageManagerLock lock;
    open.clear();
}
} // namespace
