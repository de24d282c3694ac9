#pragma once

#include <string>

namespace platform
{
/** Whether the user may write at the path: for something that is there (symbolic links
    followed), whether it may be written, which the superuser always may; for nothing, whether
    the nearest thing above it that is there may be written. The path is taken as the file
    system's bytes, in whatever encoding they are. */
bool mayWriteAt (const std::string& path);
} // namespace platform
