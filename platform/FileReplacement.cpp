#include "FileReplacement.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/resource.h>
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

/** Past the soft file-size limit a write stops partway, or the signal it raises ends the
    process: a text longer than that is not begun. */
bool fitsTheFileSizeLimit (std::size_t length)
{
    rlimit limit {};
    return getrlimit (RLIMIT_FSIZE, &limit) == 0 && (limit.rlim_cur == RLIM_INFINITY || length <= limit.rlim_cur);
}

/** Claims the disk blocks for the whole text before a byte of the file changes, so that a full
    disk or an exhausted quota refuses the write here, with the old bytes as they were, and not
    halfway through the text. A file system that cannot claim blocks ahead refuses it too. */
bool claimRoomFor (int fd, std::size_t length)
{
    if (length == 0)
        return true;

    int result = 0;
    do
        result = fallocate (fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t> (length));
    while (result != 0 && errno == EINTR);

    return result == 0;
}

/** Opening never waits for a reader, and the type is checked on the opened file before anything
    is changed, so a named pipe or a device that took the file's place is neither waited on nor
    written into. The text goes over the old one from the start and the file is then cut to
    its length. */
bool writeInPlace (const std::string& path, const std::string& text, platform::Durability durability)
{
    platform::FileDescriptor file (open (path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));

    struct stat status = {};
    if (!file.isOpen() || fstat (file.get(), &status) != 0 || !S_ISREG (status.st_mode))
        return false;

    return claimRoomFor (file.get(), text.size()) && writeAll (file.get(), text)
           && ftruncate (file.get(), static_cast<off_t> (text.size())) == 0 && reachesTheDisk (file.get(), durability)
           && file.close();
}

/** Only a folder that refuses new files may have its file written in place. Where the disk had
    no room or no inode for a temporary file, it has none for the text either, and writing over
    the old file could lose it. */
bool refusedForLackOfPermission (int error) { return error == EACCES || error == EPERM; }
} // namespace

namespace platform
{
bool replaceFileContents (const std::string& path, const std::string& text, Durability durability)
{
    if (!fitsTheFileSizeLimit (text.size()))
        return false;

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
        return refusedForLackOfPermission (temporary.error) && writeInPlace (target, text, durability);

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
