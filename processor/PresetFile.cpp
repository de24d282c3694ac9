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

std::optional<std::string> presetFileAt (const std::string& path)
{
    if (path.empty() || path.front() != platform::pathSeparator)
        return std::nullopt;

    return path;
}

void writePresetFile (const juce::XmlElement& state, const std::string& path)
{
    // The framework's own writer names its temporary file after the target, which takes a
    // name near the file-name limit past it; this one keeps the temporary name short. Like
    // the framework's, it waits for the disk: a preset is the user's work.
    platform::replaceFileContents (path, state.toString (presetFileFormat()).toStdString(),
                                   platform::Durability::onDiskBeforeReplacing);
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
