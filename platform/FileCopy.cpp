/*
 * Copies a file by streaming its bytes into a temporary file beside the target and then renaming
 * that over the target, so the target changes in one step. The source is opened and checked as a
 * regular file first, and its read and write permission bits carry over to the copy.
 */
#include "FileCopy.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FileDescriptor.h"
#include "TemporaryFileBeside.h"

namespace platform
{
namespace
{
bool writeAll (int descriptor, const char* data, ssize_t size)
{
    while (size > 0)
    {
        // A write cut short by a signal is retried; a zero-byte write counts as failure, so the
        // loop cannot spin forever.
        const ssize_t written = ::write (descriptor, data, static_cast<size_t> (size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;

        data += written;
        size -= written;
    }

    return true;
}

bool copyContent (int from, int to)
{
    char buffer[65536];

    for (;;)
    {
        const ssize_t count = ::read (from, buffer, sizeof (buffer));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return false;
        if (count == 0)
            return true;
        // Read loop ends only at end of file (count 0) or on a read or write error.
        if (!writeAll (to, buffer, count))
            return false;
    }
}
} // namespace

bool copyFileReplacing (const std::string& source, const std::string& target)
{
    if (source.empty() || target.empty())
        return false;

    struct stat sourceStatus
    {
    };
    const auto input = openRegularFileForReading (source, sourceStatus);
    if (!input.isOpen())
        return false;

    struct stat targetStatus
    {
    };
    // Same device and inode means the same file, even when reached through another name, so there
    // is nothing to copy.
    if (::stat (target.c_str(), &targetStatus) == 0 && targetStatus.st_dev == sourceStatus.st_dev
        && targetStatus.st_ino == sourceStatus.st_ino)
        return true;

    auto temporary = createTemporaryFileBeside (target, 0600);
    auto& output = temporary.file;
    if (!output.isOpen())
        return false;

    ::fchmod (output.get(), sourceStatus.st_mode & 0666);

    // The close is checked before the rename, so a failed final write never takes the target's
    // place.
    const bool copied = copyContent (input.get(), output.get()) && output.close()
                        && ::rename (temporary.path.c_str(), target.c_str()) == 0;

    // Any failure removes the temporary file, so no stray file remains beside the target.
    if (!copied)
        ::unlink (temporary.path.c_str());

    return copied;
}
} // namespace platform
