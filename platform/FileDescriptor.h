#pragma once

#include <string>
#include <sys/stat.h>

namespace platform
{
/** An open file descriptor, closed when this goes. */
class FileDescriptor
{
public:
    explicit FileDescriptor (int descriptorToOwn);
    FileDescriptor (FileDescriptor&& other) noexcept;
    ~FileDescriptor();

    FileDescriptor (const FileDescriptor&) = delete;
    FileDescriptor& operator= (const FileDescriptor&) = delete;
    FileDescriptor& operator= (FileDescriptor&&) = delete;

    int get() const { return descriptor; }
    bool isOpen() const { return descriptor >= 0; }

    /** Closes it now; false when the close reports an error (for a file just written, the
        data may not have reached the disk). */
    bool close();

private:
    int descriptor;
};

/** Opens a regular file (symbolic links followed) for reading, and fills its status. Opening
    never waits for a writer, so a named pipe under the name cannot block the caller, and the
    type is checked on the opened file, so it cannot be swapped in between. Not open when the
    path names anything but a regular file or cannot be opened. */
FileDescriptor openRegularFileForReading (const std::string& path, struct stat& status);
} // namespace platform
