#pragma once

#include <string>

namespace platform
{
/** The path separator of this platform's file system. */
constexpr char pathSeparator = '/';

/** Appends one level to a folder path with exactly one separator between them.
    Appending an empty level leaves the path as it is. */
std::string appendPath (const std::string& folder, const std::string& level);

/** The folder that holds the file at the path: "." for a bare name, "/" for a file at the root. */
std::string folderOf (const std::string& path);
} // namespace platform
