/*
 * Creates a folder by first creating its parent recursively, then making this level.
 */
#include "FolderCreation.h"

#include <cerrno>
#include <sys/stat.h>

#include "FileKind.h"
#include "PathJoin.h"

namespace platform
{
bool createFolder (const std::string& path)
{
    if (path.empty())
        return false;

    if (isFolder (path))
        return true;

    const auto separator = path.find_last_of (pathSeparator);
    // A separator at index 0 is the root, so recursion stops there; the parent's result is ignored
    // because the final check decides.
    if (separator != std::string::npos && separator > 0)
        createFolder (path.substr (0, separator));

    // EEXIST covers a folder made meanwhile, but isFolder rejects a file under that name.
    return (::mkdir (path.c_str(), 0777) == 0 || errno == EEXIST) && isFolder (path);
}
} // namespace platform
