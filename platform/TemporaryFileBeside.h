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
    /** When none could be made, why (an errno value, such as EACCES or ENOSPC); else 0. */
    int error = 0;
};

/** Makes a temporary file beside the target with the given mode (less the umask). Its name is
    short and hidden whatever the target is called, so that a target whose own name is at the
    file-name limit can still be replaced. Not open when no file can be made there; its error
    then says why. */
TemporaryFileBeside createTemporaryFileBeside (const std::string& target, mode_t mode);
} // namespace platform
