#include "PathJoin.h"

namespace platform
{
std::string appendPath (const std::string& folder, const std::string& level)
{
    if (level.empty())
        return folder;

    if (folder.empty())
        return level;

    auto levelStart = level.find_first_not_of (pathSeparator);
    if (levelStart == std::string::npos)
        return folder;

    std::string joined = folder;
    if (joined.back() != pathSeparator)
        joined += pathSeparator;

    return joined + level.substr (levelStart);
}
} // namespace platform
