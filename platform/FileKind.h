#pragma once

#include <string>

namespace platform
{
/** True when the path names a regular file (symbolic links followed). */
bool isRegularFile (const std::string& path);

/** True when the path names a folder (symbolic links followed). */
bool isFolder (const std::string& path);

/** True when the path names anything at all (symbolic links followed, so a link to nothing
    names nothing). */
bool exists (const std::string& path);
} // namespace platform
