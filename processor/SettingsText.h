#pragma once

#include <cstddef>
#include <string>

/** The settings files are a few short lines; a larger file is not one that the product wrote. */
constexpr std::size_t maximumSettingsFileBytes = 64 * 1024;

/** The text of a per-user settings file, decoded as the framework decodes a file it loads
    (UTF-8, or UTF-16 after its byte-order mark). Empty when the file cannot be read: when the
    path names anything but a regular file (a named pipe, a device or a socket is never waited
    on), or the file holds more than maximumSettingsFileBytes, of which no more is read. */
std::string readSettingsText (const std::string& path);
