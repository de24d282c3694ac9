#pragma once

#include "processor/PluginProcessor.h"

/** The processor's own editor for the lifetime of this object, deleted the way a host
    deletes it. */
struct OpenEditor
{
    explicit OpenEditor (PluginProcessor& p)
        : processor (p),
          editor (p.createEditor())
    {
    }

    ~OpenEditor()
    {
        processor.editorBeingDeleted (editor.get());
        editor.reset();
    }

    PluginProcessor& processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor;

    JUCE_DECLARE_NON_COPYABLE (OpenEditor)
};
