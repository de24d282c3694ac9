#pragma once

#include <string>
#include <sys/types.h>

#include "FileDescriptor.h"

namespace platform
{
/** A new, empty file open for writing, made in the folder of a file that it is to replace by
    a rename. */
struct TemporaryFileBeside
{
    FileDescriptor file;
    std::string path;
};

/** Makes a temporary file beside the target with the given mode (less the umask). Its name is
    short and hidden whatever the target is called, so that a target whose own name is at the
    file-name limit can still be replaced. Not open when no file can be made there. */
TemporaryFileBeside createTemporaryFileBeside (const std::string& target, mode_t mode);
} // namespace platform
