#pragma once

#include <string>
#include <vector>

namespace platform
{
struct FolderEntry
{
    std::string name;
    bool isFolder = false;
};

/** The sub-folders and regular files directly inside a folder, sorted by name without
    regard to letter case (as the file systems of other platforms return them), "." and
    ".." left out. Empty when the folder is missing or cannot be read. */
std::vector<FolderEntry> listFolder (const std::string& folder);
} // namespace platform
