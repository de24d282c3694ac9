#include "LinkTarget.h"

#include <climits>
#include <sys/stat.h>
#include <unistd.h>

#include "PathJoin.h"

namespace platform
{
namespace
{
/** The number of links the system follows in one path before it gives up. */
constexpr int mostLinksFollowed = 40;

/** The target a link names, as written in it; nothing when it cannot be read whole. */
std::optional<std::string> linkText (const std::string& link)
{
    char text[PATH_MAX];
    const auto length = ::readlink (link.c_str(), text, sizeof (text));

    if (length <= 0 || static_cast<std::size_t> (length) == sizeof (text))
        return std::nullopt;

    return std::string (text, static_cast<std::size_t> (length));
}
} // namespace

std::optional<std::string> finalLinkTarget (const std::string& path)
{
    auto current = path;

    for (int followed = 0;; ++followed)
    {
        struct stat status = {};
        if (::lstat (current.c_str(), &status) != 0 || !S_ISLNK (status.st_mode))
            return current;

        if (followed == mostLinksFollowed)
            return std::nullopt;

        const auto text = linkText (current);
        if (!text)
            return std::nullopt;

        // A relative target is read from the folder that holds the link, as the system reads it.
        current = text->front() == pathSeparator ? *text : appendPath (folderOf (current), *text);
    }
}
} // namespace platform
