#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace platform
{
/** The whole content of a regular file (symbolic links followed), or nothing when the path
    names anything else (a folder, a named pipe, a device, a socket), cannot be opened, or
    holds more than maximumBytes. Opening never waits for a writer, so a named pipe cannot
    block the caller, and no more than maximumBytes + 1 bytes are ever read. */
std::optional<std::string> readRegularFile (const std::string& path, std::size_t maximumBytes);
} // namespace platform
