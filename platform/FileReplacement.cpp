#include "FileReplacement.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FileDescriptor.h"
#include "LinkTarget.h"
#include "TemporaryFileBeside.h"

namespace
{
/** Writes the bytes at the offset, going on after a short write. */
bool writeAllAt (int fd, const char* bytes, std::size_t length, off_t offset)
{
    std::size_t written = 0;

    while (written < length)
    {
        const auto result = pwrite (fd, bytes + written, length - written, offset + static_cast<off_t> (written));

        if (result < 0 && errno == EINTR)
            continue;
        if (result <= 0)
            return false;

        written += static_cast<std::size_t> (result);
    }

    return true;
}

bool writeAll (int fd, const std::string& text) { return writeAllAt (fd, text.data(), text.size(), 0); }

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

/** ramfs, NFS before 4.2 and many FUSE file systems have no way to claim blocks ahead. */
bool cannotClaimAhead (int error) { return error == EOPNOTSUPP || error == ENOSYS; }

/** Claims the disk blocks for the whole text without changing what the file holds; answers 0,
    or why not (an errno value). */
int claimBlocksAhead (int fd, std::size_t length)
{
    int result = 0;
    do
        result = fallocate (fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t> (length));
    while (result != 0 && errno == EINTR);

    return result == 0 ? 0 : errno;
}

bool cutTo (int fd, off_t length)
{
    int result = 0;
    do
        result = ftruncate (fd, length);
    while (result != 0 && errno == EINTR);

    return result == 0;
}

/** Makes sure the disk has room for the whole text before a byte of the old text changes, so
    that a full disk or an exhausted quota refuses the write here and not halfway through it.
    Where blocks cannot be claimed ahead, the file grows to the text's length with the text's
    own last bytes, which takes the same blocks; when the disk refuses those, the file is cut
    back to its old length, so the old bytes stay as they were. */
bool makeRoomFor (int fd, const std::string& text, off_t oldLength)
{
    if (text.empty())
        return true;

    const auto claimed = claimBlocksAhead (fd, text.size());
    if (claimed == 0)
        return true;
    if (!cannotClaimAhead (claimed))
        return false;

    const auto newLength = static_cast<off_t> (text.size());
    if (newLength <= oldLength)
        return true;

    if (writeAllAt (fd, text.data() + oldLength, text.size() - static_cast<std::size_t> (oldLength), oldLength))
        return true;

    cutTo (fd, oldLength);
    return false;
}

/** Only an existing file is written in place: a new one is never begun where its text could
    be left a part. Opening never waits for a reader, and the type is checked on the opened
    file before anything is changed, so a named pipe or a device that took the file's place is
    neither waited on nor written into. The text goes over the old one from the start and the
    file is then cut to its length. */
bool writeInPlace (const std::string& path, const std::string& text, platform::Durability durability)
{
    platform::FileDescriptor file (open (path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));

    struct stat status = {};
    if (!file.isOpen() || fstat (file.get(), &status) != 0 || !S_ISREG (status.st_mode))
        return false;

    return makeRoomFor (file.get(), text, status.st_size) && writeAll (file.get(), text)
           && cutTo (file.get(), static_cast<off_t> (text.size())) && reachesTheDisk (file.get(), durability)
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

    // The link stays a link: its last target is what gets replaced, or made when it does not
    // exist yet.
    const auto finalTarget = finalLinkTarget (path);
    if (!finalTarget)
        return false;
    const auto& target = *finalTarget;

    struct stat existing = {};
    const bool exists = stat (target.c_str(), &existing) == 0;

    // A folder, named pipe, device or socket in the file's place is left as it is.
    if (exists && !S_ISREG (existing.st_mode))
        return false;

    // A new file gets the mode any new file gets (0666 less the umask); an old one keeps its own.
    const mode_t mode = exists ? (existing.st_mode & 07777) : 0666;

    auto temporary = createTemporaryFileBeside (target, mode);
    if (!temporary.file.isOpen())
        return exists && refusedForLackOfPermission (temporary.error) && writeInPlace (target, text, durability);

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
