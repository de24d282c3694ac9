/*
 * Classifies a path by stat, following links; an empty path or failed stat answers false.
 */
#include "FileKind.h"

#include <sys/stat.h>

namespace platform
{
namespace
{
bool hasKind (const std::string& path, mode_t kind)
{
    struct stat status
    {
    };
    // Only the file-type bits under S_IFMT are compared, not the permission bits.
    return !path.empty() && ::stat (path.c_str(), &status) == 0 && (status.st_mode & S_IFMT) == kind;
}
} // namespace

bool isRegularFile (const std::string& path) { return hasKind (path, S_IFREG); }

bool isFolder (const std::string& path) { return hasKind (path, S_IFDIR); }

bool exists (const std::string& path)
{
    struct stat status
    {
    };
    return !path.empty() && ::stat (path.c_str(), &status) == 0;
}
} // namespace platform
