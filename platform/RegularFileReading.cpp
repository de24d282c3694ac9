#include "RegularFileReading.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

#include "FileDescriptor.h"

namespace platform
{
namespace
{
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
    struct stat status
    {
    };
    const auto file = openRegularFileForReading (path, status);
    if (!file.isOpen() || static_cast<unsigned long long> (status.st_size) > maximumBytes)
        return std::nullopt;

    // A file that grows while it is read is caught by reading one byte past the limit.
    std::string content;
    if (!readUpTo (file.get(), content, maximumBytes + 1) || content.size() > maximumBytes)
        return std::nullopt;

    return content;
}
} // namespace platform
