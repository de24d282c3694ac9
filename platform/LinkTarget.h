#pragma once

#include <optional>
#include <string>

namespace platform
{
/** Where a write to the path lands: a symbolic link is followed to its target, and a chain of
    links to its last, whether or not anything is there yet. Only the last level of each path is
    followed; the system resolves the folders above. Nothing when the chain is longer than the
    system itself would follow (links that lead round in a loop among them) or a link cannot be
    read. */
std::optional<std::string> finalLinkTarget (const std::string& path);
} // namespace platform
