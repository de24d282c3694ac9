#include "FileDescriptor.h"

#include <fcntl.h>
#include <unistd.h>

namespace platform
{
FileDescriptor::FileDescriptor (int descriptorToOwn)
    : descriptor (descriptorToOwn)
{
}

FileDescriptor::FileDescriptor (FileDescriptor&& other) noexcept
    : descriptor (other.descriptor)
{
    // The moved-from object holds -1, so its destructor closes nothing.
    other.descriptor = -1;
}

FileDescriptor::~FileDescriptor()
{
    if (descriptor >= 0)
        ::close (descriptor);
}

bool FileDescriptor::close()
{
    const int result = ::close (descriptor);
    // Set to -1 even when the close fails, so the destructor never closes the same number twice.
    descriptor = -1;
    return result == 0;
}

FileDescriptor openRegularFileForReading (const std::string& path, struct stat& status)
{
    // O_NONBLOCK keeps a named pipe from blocking the open; O_CLOEXEC keeps the descriptor out of
    // started child programs.
    FileDescriptor file (::open (path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));

    // When fstat fails or the type is wrong, returning leaves the opened file to be closed by its
    // destructor.
    if (file.isOpen() && (::fstat (file.get(), &status) != 0 || !S_ISREG (status.st_mode)))
        return FileDescriptor (-1);

    return file;
}
} // namespace platform
