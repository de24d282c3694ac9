#pragma once

#include <string>

namespace platform
{
/** Makes the folder and every missing folder above it; true when a folder is there afterwards. */
bool createFolder (const std::string& path);
} // namespace platform
