#include "RegularFileReading.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform
{
namespace
{
struct FileDescriptor
{
    explicit FileDescriptor (int descriptorToOwn)
        : descriptor (descriptorToOwn)
    {
    }

    ~FileDescriptor()
    {
        if (descriptor >= 0)
            ::close (descriptor);
    }

    FileDescriptor (const FileDescriptor&) = delete;
    FileDescriptor& operator= (const FileDescriptor&) = delete;

    const int descriptor;
};

/** Reads until the end of the file or until limit bytes are there; false on a read error. */
bool readUpTo (int descriptor, std::string& content, std::size_t limit)
{
    char chunk[65536];

    while (content.size() < limit)
    {
        const auto wanted = std::min (sizeof (chunk), limit - content.size());
        const auto got = ::read (descriptor, chunk, wanted);

        if (got == 0)
            return true;

        if (got < 0)
        {
            if (errno == EINTR)
                continue;

            return false;
        }

        content.append (chunk, static_cast<std::size_t> (got));
    }

    return true;
}
} // namespace

std::optional<std::string> readRegularFile (const std::string& path, std::size_t maximumBytes)
{
    // Non-blocking, so that opening a named pipe returns at once; the type is checked on the
    // opened descriptor, so the file cannot be swapped between the check and the read.
    const FileDescriptor file (::open (path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.descriptor < 0)
        return std::nullopt;

    struct stat status
    {
    };
    if (::fstat (file.descriptor, &status) != 0 || !S_ISREG (status.st_mode)
        || static_cast<unsigned long long> (status.st_size) > maximumBytes)
        return std::nullopt;

    // A file that grows while it is read is caught by reading one byte past the limit.
    std::string content;
    if (!readUpTo (file.descriptor, content, maximumBytes + 1) || content.size() > maximumBytes)
        return std::nullopt;

    return content;
}
} // namespace platform
