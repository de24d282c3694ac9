#include "FileReplacement.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
bool writeInPlace (const std::string& path, const std::string& text)
{
    std::ofstream stream (path, std::ios::out | std::ios::trunc | std::ios::binary);
    stream << text;
    stream.close();
    return !stream.fail();
}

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

std::string folderOf (const std::string& path)
{
    const auto slash = path.rfind ('/');
    return slash == std::string::npos ? std::string (".") : path.substr (0, slash == 0 ? 1 : slash);
}

std::string nameOf (const std::string& path)
{
    const auto slash = path.rfind ('/');
    return slash == std::string::npos ? path : path.substr (slash + 1);
}
} // namespace

namespace platform
{
bool replaceFileContents (const std::string& path, const std::string& text)
{
    auto target = path;

    struct stat linkStatus = {};
    if (lstat (path.c_str(), &linkStatus) == 0 && S_ISLNK (linkStatus.st_mode))
    {
        char resolved[PATH_MAX];

        // A link whose target does not exist yet: writing through it creates the target.
        if (realpath (path.c_str(), resolved) == nullptr)
            return writeInPlace (path, text);

        target = resolved;
    }

    struct stat existing = {};
    const bool exists = stat (target.c_str(), &existing) == 0;
    // A new file gets the mode any new file gets (0666 less the umask); an old one keeps its own.
    const mode_t mode = exists ? (existing.st_mode & 07777) : 0666;

    static std::atomic<unsigned> counter { 0 };
    const auto temporary = folderOf (target) + "/." + nameOf (target) + "." + std::to_string (getpid()) + "."
                           + std::to_string (counter++) + ".tmp";

    const int fd = open (temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0)
        return writeInPlace (target, text);

    bool written = writeAll (fd, text);
    if (exists)
        written = fchmod (fd, mode) == 0 && written;
    written = close (fd) == 0 && written;

    if (!written || std::rename (temporary.c_str(), target.c_str()) != 0)
    {
        std::remove (temporary.c_str());
        return false;
    }

    return true;
}
} // namespace platform
