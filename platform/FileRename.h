#pragma once

#include <string>

namespace platform
{
/** Gives a file or folder a new path, but only when nothing exists under the new path yet:
    an existing file or folder there is never replaced, and both stay as they were. */
bool renameWithoutReplacing (const std::string& from, const std::string& to);
} // namespace platform
