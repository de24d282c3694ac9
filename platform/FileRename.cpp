#include "FileRename.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform
{
namespace
{
// For file systems that cannot rename without replacing: a new hard link fails when the
// name is taken, and only then is the old name dropped.
bool relinkFile (const std::string& from, const std::string& to)
{
    if (::link (from.c_str(), to.c_str()) != 0)
        return false;

    if (::unlink (from.c_str()) != 0)
    {
        ::unlink (to.c_str());
        return false;
    }

    return true;
}

// A folder cannot be hard-linked. Making an empty folder claims the new name atomically; a
// folder may then be renamed over that empty placeholder, which is our own.
bool moveFolderOntoClaimedName (const std::string& from, const std::string& to)
{
    if (::mkdir (to.c_str(), 0700) != 0)
        return false;

    if (::rename (from.c_str(), to.c_str()) != 0)
    {
        ::rmdir (to.c_str());
        return false;
    }

    return true;
}
} // namespace

bool renameWithoutReplacing (const std::string& from, const std::string& to)
{
    if (from.empty() || to.empty())
        return false;

    if (::renameat2 (AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;

    if (errno != EINVAL && errno != ENOSYS)
        return false;

    struct stat status
    {
    };
    if (::lstat (from.c_str(), &status) != 0)
        return false;

    return S_ISDIR (status.st_mode) ? moveFolderOntoClaimedName (from, to) : relinkFile (from, to);
}
} // namespace platform
