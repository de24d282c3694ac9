#pragma once

#include <string>

namespace platform
{
/** Makes the target a copy of the source file, replacing a file already there. The copy is
    written beside the target and then renamed over it, so the target is either the old file
    or the whole copy, never a truncated mix. A source that is missing, unreadable or not a
    regular file leaves the target as it was and no new file behind. When source and target
    are the same file, it is left alone. */
bool copyFileReplacing (const std::string& source, const std::string& target);
} // namespace platform
