/*
 * Deletes one file by unlinking its path; an empty path fails.
 */
#include "FileDelete.h"

#include <unistd.h>

namespace platform
{
bool deleteFile (const std::string& path) { return !path.empty() && ::unlink (path.c_str()) == 0; }
} // namespace platform
