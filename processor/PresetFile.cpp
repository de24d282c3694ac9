#include "PresetFile.h"

#include <cstring>

#include "../platform/FileReplacement.h"
#include "../platform/PathJoin.h"
#include "../platform/RegularFileReading.h"

juce::XmlElement::TextFormat presetFileFormat()
{
    juce::XmlElement::TextFormat format;
    format.customEncoding = "UTF-8";
    format.lineWrapLength = 5000;
    format.newLineChars = "\r\n";
    return format;
}

std::optional<juce::File> presetFileAt (const juce::String& path)
{
    if (!path.startsWithChar (platform::pathSeparator))
        return std::nullopt;

    return juce::File (path);
}

void writePresetFile (const juce::XmlElement& state, const juce::File& file)
{
    // The framework's own writer names its temporary file after the target, which takes a
    // name near the file-name limit past it; this one keeps the temporary name short.
    platform::replaceFileContents (file.getFullPathName().toStdString(),
                                   state.toString (presetFileFormat()).toStdString());
}

std::optional<juce::String> readPresetText (const std::string& path)
{
    if (path.empty() || path.front() != platform::pathSeparator)
        return std::nullopt;

    const auto bytes = platform::readRegularFile (path, maximumPresetFileBytes);
    if (!bytes || bytes->empty())
        return std::nullopt;

    const auto length = ::strnlen (bytes->data(), bytes->size());
    return juce::String::fromUTF8 (bytes->data(), static_cast<int> (length));
}
