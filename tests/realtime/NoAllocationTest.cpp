#include "AllocationCounter.h"

#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

namespace
{
void fillWithNoise (juce::AudioBuffer<float>& buffer, juce::Random& random)
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (channel, i, random.nextFloat() * 2.0f - 1.0f);
}

// Processes blocks of the given shapes; returns the allocations that processBlock made.
int allocationsWhileProcessing (PluginProcessor& processor, int channels, const std::vector<int>& blockSizes)
{
    juce::Random random (7);
    juce::MidiBuffer midi;
    int allocations = 0;
    for (const int frames : blockSizes)
    {
        juce::AudioBuffer<float> buffer (channels, frames);
        fillWithNoise (buffer, random);
        const ScopedAllocationCount count;
        processor.processBlock (buffer, midi);
        allocations += count.allocations();
    }
    return allocations;
}

TEST (NoAllocation, CounterSeesAnAllocation)
{
    const ScopedAllocationCount count;
    auto block = std::make_unique<int[]> (4);
    block[0] = 1;
    EXPECT_EQ (count.allocations(), 1);
}

TEST (NoAllocation, ProcessBlockAllocatesNothing)
{
    PluginProcessor processor;
    processor.setRateAndBufferSizeDetails (48000.0, 512);
    allocationsWhileProcessing (processor, 2, { 512 });

    // Stereo and mono, partial blocks, meter updates, a block longer than the scratch
    // buffers and an empty one.
    EXPECT_EQ (allocationsWhileProcessing (processor, 2, { 512, 512, 2048, 20, 0, 4096, 30000 }), 0);
    EXPECT_EQ (allocationsWhileProcessing (processor, 1, { 512, 333, 8192 }), 0);
}

TEST (NoAllocation, RecomputationAfterAParameterChangeAllocatesNothing)
{
    PluginProcessor processor;
    processor.setRateAndBufferSizeDetails (44100.0, 256);
    allocationsWhileProcessing (processor, 2, { 256 });

    // Let the first crossfade run out, then change the room: the next callback recomputes.
    allocationsWhileProcessing (processor, 2, std::vector<int> (60, 256));
    auto* size = processor.parameters.getParameter ("size");
    size->setValueNotifyingHost (size->convertTo0to1 (1.0f));
    EXPECT_EQ (allocationsWhileProcessing (processor, 2, { 256, 256 }), 0);
}

TEST (NoAllocation, BypassedProcessBlockAllocatesNothing)
{
    PluginProcessor processor;
    processor.setRateAndBufferSizeDetails (48000.0, 512);
    allocationsWhileProcessing (processor, 2, { 512 });
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    for (auto* child : editor->getChildren())
        if (auto* button = dynamic_cast<juce::DrawableButton*> (child))
            button->setToggleState (true, juce::sendNotification);
    EXPECT_EQ (allocationsWhileProcessing (processor, 2, { 512, 512 }), 0);
    processor.editorBeingDeleted (editor.get());
}
} // namespace
