#pragma once

#include "editor/RoundMeter.h"
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

// A processor driven the way a host drives it, with an editor that can be opened to reach
// the processor-owned labels, button and meter.
struct ProcessorHarness
{
    explicit ProcessorHarness (double sampleRate = 44100.0, int blockSize = 512)
    {
        processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    }

    ~ProcessorHarness() { closeEditor(); }

    void setReal (const char* id, float realValue)
    {
        auto* parameter = processor.parameters.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (realValue));
    }

    // Processes left/right (right empty for a mono buffer) in place, in one callback.
    void process (std::vector<float>& left, std::vector<float>& right)
    {
        const int channels = right.empty() ? 1 : 2;
        juce::AudioBuffer<float> buffer (channels, int (left.size()));
        buffer.copyFrom (0, 0, left.data(), int (left.size()));
        if (channels == 2)
            buffer.copyFrom (1, 0, right.data(), int (right.size()));
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
        std::copy (buffer.getReadPointer (0), buffer.getReadPointer (0) + left.size(), left.begin());
        if (channels == 2)
            std::copy (buffer.getReadPointer (1), buffer.getReadPointer (1) + right.size(), right.begin());
    }

    // Processes the same stereo block here and in the other harness, in one callback each,
    // and expects the two outputs to be the same bit for bit.
    void processAlike (ProcessorHarness& other, const std::vector<float>& left, const std::vector<float>& right)
    {
        auto ownLeft = left;
        auto ownRight = right;
        auto otherLeft = left;
        auto otherRight = right;
        process (ownLeft, ownRight);
        other.process (otherLeft, otherRight);
        ASSERT_EQ (ownLeft, otherLeft);
        ASSERT_EQ (ownRight, otherRight);
    }

    juce::AudioProcessorEditor& openEditor()
    {
        if (editor == nullptr)
            editor.reset (processor.createEditor());
        return *editor;
    }

    void closeEditor()
    {
        if (editor == nullptr)
            return;
        processor.editorBeingDeleted (editor.get());
        editor.reset();
    }

    template <typename ComponentType>
    ComponentType& child (const juce::String& name)
    {
        for (auto* component : openEditor().getChildren())
            if (component->getName() == name)
                if (auto* typed = dynamic_cast<ComponentType*> (component))
                    return *typed;
        throw std::runtime_error ("no child named " + name.toStdString());
    }

    RoundMeter& meter()
    {
        for (auto* component : openEditor().getChildren())
            if (auto* found = dynamic_cast<RoundMeter*> (component))
                return *found;
        throw std::runtime_error ("no meter");
    }

    // Runs the message loop long enough for posted messages to arrive and for the processor to
    // look at its pending label texts a few times.
    static void deliverPostedMessages() { juce::MessageManager::getInstance()->runDispatchLoopUntil (100); }

    PluginProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};
