#include "AllocationCounter.h"
#include "LockCounter.h"

#include "processor/ParameterLayout.h"
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include <iterator>
#include <mutex>
#include <thread>

namespace
{
void fillWithNoise (juce::AudioBuffer<float>& buffer, juce::Random& random)
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (channel, i, random.nextFloat() * 2.0f - 1.0f);
}

// What processBlock did on the calling thread that an audio thread must not do.
struct Violations
{
    int allocations = 0;
    int locks = 0;

    Violations& operator+= (const Violations& other)
    {
        allocations += other.allocations;
        locks += other.locks;
        return *this;
    }
};

void expectNone (const Violations& violations)
{
    EXPECT_EQ (violations.allocations, 0);
    EXPECT_EQ (violations.locks, 0);
}

Violations processBlockOnce (PluginProcessor& processor, juce::AudioBuffer<float>& buffer)
{
    juce::MidiBuffer midi;
    const ScopedAllocationCount allocationCount;
    const ScopedLockCount lockCount;
    processor.processBlock (buffer, midi);
    return { allocationCount.allocations(), lockCount.locks() };
}

// Processes blocks of the given shapes.
Violations whileProcessing (PluginProcessor& processor, int channels, const std::vector<int>& blockSizes)
{
    juce::Random random (7);
    Violations total;
    for (const int frames : blockSizes)
    {
        juce::AudioBuffer<float> buffer (channels, frames);
        fillWithNoise (buffer, random);
        total += processBlockOnce (processor, buffer);
    }
    return total;
}

TEST (NoAllocation, CountersSeeAnAllocationAndALock)
{
    std::mutex mutex;
    const ScopedAllocationCount allocationCount;
    const ScopedLockCount lockCount;
    auto block = std::make_unique<int[]> (4);
    block[0] = 1;
    {
        const std::lock_guard<std::mutex> lock (mutex);
    }
    {
        const juce::CriticalSection section;
        const juce::ScopedLock lock (section);
    }
    EXPECT_EQ (allocationCount.allocations(), 1);
    EXPECT_EQ (lockCount.locks(), 2);
}

TEST (NoAllocation, ProcessBlockAllocatesNothing)
{
    PluginProcessor processor;
    processor.setRateAndBufferSizeDetails (48000.0, 512);
    whileProcessing (processor, 2, { 512 });

    // Stereo and mono, partial blocks, meter updates, a block longer than the scratch
    // buffers and an empty one.
    expectNone (whileProcessing (processor, 2, { 512, 512, 2048, 20, 0, 4096, 30000 }));
    expectNone (whileProcessing (processor, 1, { 512, 333, 8192 }));
}

TEST (NoAllocation, RecomputationAfterAParameterChangeAllocatesNothing)
{
    PluginProcessor processor;
    processor.setRateAndBufferSizeDetails (44100.0, 256);
    whileProcessing (processor, 2, { 256 });

    // Let the first crossfade run out, then change the room: the next callback recomputes.
    whileProcessing (processor, 2, std::vector<int> (60, 256));
    auto* size = processor.parameters.getParameter ("size");
    size->setValueNotifyingHost (size->convertTo0to1 (1.0f));
    expectNone (whileProcessing (processor, 2, { 256, 256 }));
}

// How a host's automation reaches a parameter on the audio thread: JUCE's wrappers set the
// value and notify the listeners; a processor may also do both in one call.
struct AutomationCase
{
    const char* name;
    void (*change) (juce::RangedAudioParameter& parameter, float value);
};

void PrintTo (const AutomationCase& c, std::ostream* out) { *out << c.name; }

const AutomationCase automationCases[] = {
    { "SetValueNotifyingHost",
      [] (juce::RangedAudioParameter& parameter, float value) { parameter.setValueNotifyingHost (value); } },
    { "SetValueThenNotifyListeners",
      [] (juce::RangedAudioParameter& parameter, float value)
      {
          parameter.setValue (value);
          parameter.sendValueChangedMessageToListeners (value);
      } },
};

constexpr const char* knobIds[] = { "input", "pre-delay", "size", "density", "decay", "mix", "output" };

class NoAllocationWhileAutomating : public testing::TestWithParam<AutomationCase>
{
};

// A minute of audio with every knob moving every 100 ms, each change made on the audio thread
// right before a callback and counted with it: recomputations, crossfades cut short by the
// next change, the pre-delay jumping across its ring, the value labels' texts pending. The
// framework's own parameter notification takes locks of its own; the same changes on a
// framework processor with the same parameters and a listener that does nothing show how
// many, and the processor may take none beyond them.
TEST_P (NoAllocationWhileAutomating, ParameterChangesAndProcessBlockNeitherAllocateNorLock)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
    PluginProcessor processor;
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);

    // The graph is the framework's simplest complete processor.
    juce::AudioProcessorGraph bareProcessor;
    juce::AudioProcessorValueTreeState bareParameters (bareProcessor, nullptr, "state", createParameterLayout());
    struct IgnoringListener : juce::AudioProcessorValueTreeState::Listener
    {
        void parameterChanged (const juce::String&, float) override {}
    } ignoring;
    std::vector<juce::RangedAudioParameter*> knobs, bareKnobs;
    for (const char* id : knobIds)
    {
        bareParameters.addParameterListener (id, &ignoring);
        knobs.push_back (processor.parameters.getParameter (id));
        bareKnobs.push_back (bareParameters.getParameter (id));
    }

    Violations total;
    int frameworkLocks = 0;
    std::thread audioThread (
        [&]
        {
            juce::Random random (11);
            juce::AudioBuffer<float> buffer (2, blockSize);
            const auto framesPerChange = int (sampleRate * 0.1);
            const auto callbacks = int (60.0 * sampleRate / blockSize);
            for (int callback = 0, frames = 0, nextChange = 0; callback < callbacks; ++callback, frames += blockSize)
            {
                fillWithNoise (buffer, random);
                juce::MidiBuffer midi;
                const bool changes = frames >= nextChange;
                float values[std::size (knobIds)];
                for (auto& value : values)
                    value = random.nextFloat();

                if (changes)
                {
                    const ScopedLockCount lockCount;
                    for (std::size_t k = 0; k < bareKnobs.size(); ++k)
                        GetParam().change (*bareKnobs[k], values[k]);
                    frameworkLocks += lockCount.locks();
                    nextChange += framesPerChange;
                }

                const ScopedAllocationCount allocationCount;
                const ScopedLockCount lockCount;
                if (changes)
                    for (std::size_t k = 0; k < knobs.size(); ++k)
                        GetParam().change (*knobs[k], values[k]);
                processor.processBlock (buffer, midi);
                total += { allocationCount.allocations(), lockCount.locks() };
            }
        });
    audioThread.join();

    EXPECT_EQ (total.allocations, 0);
    EXPECT_EQ (total.locks, frameworkLocks);
}

INSTANTIATE_TEST_SUITE_P (Ways, NoAllocationWhileAutomating, testing::ValuesIn (automationCases),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST (NoAllocation, BypassedProcessBlockAllocatesNothing)
{
    PluginProcessor processor;
    processor.setRateAndBufferSizeDetails (48000.0, 512);
    whileProcessing (processor, 2, { 512 });
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    for (auto* child : editor->getChildren())
        if (auto* button = dynamic_cast<juce::DrawableButton*> (child))
            button->setToggleState (true, juce::sendNotification);
    expectNone (whileProcessing (processor, 2, { 512, 512 }));
    processor.editorBeingDeleted (editor.get());
}
} // namespace
