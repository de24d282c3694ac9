#pragma once

#include <string>

namespace platform
{
/** How far a replacement goes before it counts as written. */
enum class Durability
{
    /** Readers never see a part; after a crash of the whole system the file may be empty. */
    atomic,
    /** The text is on the disk before it takes the old text's place, at the cost of a wait
        for the disk. */
    onDiskBeforeReplacing
};

/** Replaces the whole content of the file at the path with the text; answers whether the
    text was written.

    Where it can, it writes a temporary file beside the file and renames it over the file, so
    that a reader sees either the old or the new text, never a part. A symbolic link is
    followed, through a chain of links to the last, and that target is replaced, or made in
    the same way when it does not exist yet, so the link stays a link; the file keeps its mode.
    When the folder refuses a temporary file for lack of permission (a folder that is not
    writable, holding a file that is), an existing file is written in place; such a write
    begins only once the disk has given room for the whole text, so that a full disk cannot
    leave a part of it. Nothing is written, and the old bytes stay, when the text is longer
    than the process's file-size limit, when no temporary file can be made for any other
    reason (no space or no inode left), or when an in-place write gets no room; a file that
    did not exist is not made then. Anything but a regular file in the file's place (a folder,
    a named pipe, a device, a socket, also behind a link) is left as it is and nothing is
    written, as when the links lead round in a loop; nothing waits for a reader. */
bool replaceFileContents (const std::string& path, const std::string& text,
                          Durability durability = Durability::atomic);
} // namespace platform
