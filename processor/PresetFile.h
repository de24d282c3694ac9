#pragma once

#include <juce_core/juce_core.h>
#include <optional>
#include <string>

// Preset files (".fxb") hold the parameter tree as indented XML text, the same elements as
// the state block that hosts store.

/** Files larger than this are never read: a preset is well under a kilobyte, and a huge file
    must not stall the message thread or exhaust its memory. */
constexpr std::size_t maximumPresetFileBytes = 1024 * 1024;

/** The XML declaration, a blank line, then one element per line indented by two spaces,
    every line ending in CR LF. */
juce::XmlElement::TextFormat presetFileFormat();

/** The path when it is absolute; nothing for an empty or relative path, which would
    otherwise resolve against whatever folder the host happens to run in. Paths are kept as
    the file system's bytes, which need not be UTF-8. */
std::optional<std::string> presetFileAt (const std::string& path);

/** Writes the state to the file at the path through a temporary file beside it, so a failed
    write leaves an existing file as it was. A folder, named pipe or device of that name is
    left alone.
    The result is not reported: a failed save stays silent. */
void writePresetFile (const juce::XmlElement& state, const std::string& path);

/** The text of the preset file at an absolute path: its bytes up to the first zero byte, as
    UTF-8. Nothing when the path names no readable regular file, or one that is empty or
    larger than maximumPresetFileBytes. */
std::optional<juce::String> readPresetText (const std::string& path);
