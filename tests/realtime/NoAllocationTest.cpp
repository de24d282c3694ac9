#include "AllocationCounter.h"
#include "LockCounter.h"

#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include <mutex>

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

// A minute of audio with every parameter moving every 100 ms: recomputations, crossfades
// cut short by the next change, the pre-delay jumping across its ring. The changes are
// made between callbacks; each one posts its labels' new texts to the message thread,
// which formats text and allocates, and is the one thing a parameter change may do.
TEST (NoAllocation, ProcessBlockNeitherAllocatesNorLocksWhileParametersMove)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
    PluginProcessor processor;
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);

    juce::Random random (11);
    juce::AudioBuffer<float> buffer (2, blockSize);
    const auto framesPerChange = int (sampleRate * 0.1);
    const auto callbacks = int (60.0 * sampleRate / blockSize);
    Violations total;
    for (int callback = 0, frames = 0, nextChange = 0; callback < callbacks; ++callback, frames += blockSize)
    {
        if (frames >= nextChange)
        {
            for (const char* id : { "input", "pre-delay", "size", "density", "decay", "mix", "output" })
                processor.parameters.getParameter (id)->setValueNotifyingHost (random.nextFloat());
            nextChange += framesPerChange;
        }
        fillWithNoise (buffer, random);
        total += processBlockOnce (processor, buffer);
    }
    expectNone (total);
}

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
