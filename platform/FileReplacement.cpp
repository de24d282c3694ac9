#include "FileReplacement.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FileDescriptor.h"
#include "TemporaryFileBeside.h"

namespace
{
bool writeAll (int fd, const std::string& text)
{
    size_t written = 0;

    while (written < text.size())
    {
        const auto result = write (fd, text.data() + written, text.size() - written);

        if (result < 0 && errno == EINTR)
            continue;
        if (result <= 0)
            return false;

        written += static_cast<size_t> (result);
    }

    return true;
}

bool reachesTheDisk (int fd, platform::Durability durability)
{
    return durability != platform::Durability::onDiskBeforeReplacing || fsync (fd) == 0;
}

/** Opening never waits for a reader, and the type is checked on the opened file before anything
    is cut, so a named pipe or a device that took the file's place is neither waited on nor
    written into. */
bool writeInPlace (const std::string& path, const std::string& text, platform::Durability durability)
{
    platform::FileDescriptor file (open (path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));

    struct stat status = {};
    if (!file.isOpen() || fstat (file.get(), &status) != 0 || !S_ISREG (status.st_mode))
        return false;

    return ftruncate (file.get(), 0) == 0 && writeAll (file.get(), text) && reachesTheDisk (file.get(), durability)
           && file.close();
}
} // namespace

namespace platform
{
bool replaceFileContents (const std::string& path, const std::string& text, Durability durability)
{
    auto target = path;

    struct stat linkStatus = {};
    if (lstat (path.c_str(), &linkStatus) == 0 && S_ISLNK (linkStatus.st_mode))
    {
        char resolved[PATH_MAX];

        // A link whose target does not exist yet: writing through it creates the target.
        if (realpath (path.c_str(), resolved) == nullptr)
            return writeInPlace (path, text, durability);

        target = resolved;
    }

    struct stat existing = {};
    const bool exists = stat (target.c_str(), &existing) == 0;

    // A folder, named pipe, device or socket in the file's place is left as it is.
    if (exists && !S_ISREG (existing.st_mode))
        return false;

    // A new file gets the mode any new file gets (0666 less the umask); an old one keeps its own.
    const mode_t mode = exists ? (existing.st_mode & 07777) : 0666;

    auto temporary = createTemporaryFileBeside (target, mode);
    if (!temporary.file.isOpen())
        return writeInPlace (target, text, durability);

    bool written = writeAll (temporary.file.get(), text) && reachesTheDisk (temporary.file.get(), durability);
    if (exists)
        written = fchmod (temporary.file.get(), mode) == 0 && written;
    written = temporary.file.close() && written;

    if (!written || std::rename (temporary.path.c_str(), target.c_str()) != 0)
    {
        std::remove (temporary.path.c_str());
        return false;
    }

    return true;
}
} // namespace platform
