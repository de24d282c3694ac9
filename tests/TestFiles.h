#pragma once

#include <juce_core/juce_core.h>

/** Writes the text into the file, making the folders above it first. */
inline void writeFile (const juce::File& file, const juce::String& text)
{
    file.getParentDirectory().createDirectory();
    file.replaceWithText (text);
}

/** The names of everything directly inside the folder, hidden ones included, sorted. */
inline juce::StringArray sortedNamesIn (const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
        names.add (entry.getFile().getFileName());
    names.sort (false);
    return names;
}
