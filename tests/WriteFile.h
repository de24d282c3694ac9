#pragma once

#include <juce_core/juce_core.h>

/** Writes the text into the file, making the folders above it first. */
inline void writeFile (const juce::File& file, const juce::String& text)
{
    file.getParentDirectory().createDirectory();
    file.replaceWithText (text);
}
