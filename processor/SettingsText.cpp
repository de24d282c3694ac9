/*
 * Decodes a settings file, read by the platform's regular-file reader under a size cap, into a
 * standard string.
 */
#include "SettingsText.h"

#include <juce_core/juce_core.h>

#include "../platform/RegularFileReading.h"

std::string readSettingsText (const std::string& path)
{
    const auto bytes = platform::readRegularFile (path, maximumSettingsFileBytes);
    if (!bytes)
        return {};

    return juce::String::createStringFromData (bytes->data(), static_cast<int> (bytes->size())).toStdString();
}
