#include "WriteAccess.h"

#include <unistd.h>

#include "FileKind.h"
#include "PathJoin.h"

namespace platform
{
namespace
{
/** The path less its last level; empty when nothing is above it. */
std::string levelAbove (const std::string& path)
{
    const auto end = path.find_last_not_of (pathSeparator);
    if (end == std::string::npos)
        return {};

    const auto separator = path.find_last_of (pathSeparator, end);
    if (separator == std::string::npos)
        return {};

    return separator == 0 ? std::string (1, pathSeparator) : path.substr (0, separator);
}
} // namespace

bool mayWriteAt (const std::string& path)
{
    // Climbed one level at a time rather than recursively: the depth of a path is not ours to
    // bound.
    for (auto nearest = path; !nearest.empty(); nearest = levelAbove (nearest))
        if (exists (nearest))
            return ::geteuid() == 0 || ::access (nearest.c_str(), W_OK) == 0;

    return false;
}
} // namespace platform
