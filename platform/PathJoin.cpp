/*
 * Joins a folder and one level into a path, and finds the folder that holds a path, by looking
 * only at the separator character and never at the file system.
 */
#include "PathJoin.h"

namespace platform
{
std::string appendPath (const std::string& folder, const std::string& level)
{
    if (level.empty())
        return folder;

    if (folder.empty())
        return level;

    // Leading separators of the level are dropped, so "/a/" and "//b" give "/a/b"; trailing ones
    // are kept.
    auto levelStart = level.find_first_not_of (pathSeparator);
    if (levelStart == std::string::npos)
        return folder;

    std::string joined = folder;
    if (joined.back() != pathSeparator)
        joined += pathSeparator;

    return joined + level.substr (levelStart);
}

std::string folderOf (const std::string& path)
{
    const auto separator = path.find_last_of (pathSeparator);
    if (separator == std::string::npos)
        return ".";
    return separator == 0 ? std::string (1, pathSeparator) : path.substr (0, separator);
}
} // namespace platform
