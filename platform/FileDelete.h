#pragma once

#include <string>

namespace platform
{
/** Removes the file under the path; a folder is never removed, empty or not. */
bool deleteFile (const std::string& path);
} // namespace platform
