#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <juce_core/juce_core.h>
#include <string>

/** Writes the text into the file, making the folders above it first. */
inline void writeFile (const juce::File& file, const juce::String& text)
{
    file.getParentDirectory().createDirectory();
    file.replaceWithText (text);
}

/** Writes the bytes into the file at a path of bytes, making the folders above it first. */
inline void writeBytes (const std::string& path, const std::string& content)
{
    std::filesystem::create_directories (std::filesystem::path (path).parent_path());
    std::ofstream (path, std::ios::binary) << content;
}

/** The content of the file at a path of bytes; empty when it cannot be read. */
inline std::string readBytes (const std::string& path)
{
    std::ifstream stream (path, std::ios::binary);
    return { std::istreambuf_iterator<char> (stream), std::istreambuf_iterator<char>() };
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
