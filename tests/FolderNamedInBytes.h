#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

/** A folder whose name is bytes that are not UTF-8, as homes on systems that still name them
    in Latin-1 are, made inside a given folder and removed with everything in it when this goes.
    The framework's own file calls cannot name what lies inside it, so it is removed here. */
class FolderNamedInBytes
{
public:
    FolderNamedInBytes (const std::string& parent, const std::string& nameBytes)
        : path (parent + "/" + nameBytes)
    {
    }

    ~FolderNamedInBytes()
    {
        std::error_code ignored;
        std::filesystem::remove_all (path, ignored);
    }

    FolderNamedInBytes (const FolderNamedInBytes&) = delete;
    FolderNamedInBytes& operator= (const FolderNamedInBytes&) = delete;

    const std::string path;
};

/** The names of everything directly inside the folder, as their bytes, sorted. */
inline std::vector<std::string> entryNamesIn (const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator (folder, ignored))
        names.push_back (entry.path().filename().string());
    std::sort (names.begin(), names.end());
    return names;
}

/** Whether a folder is at the path of bytes. */
inline bool isFolderAt (const std::string& path)
{
    std::error_code ignored;
    return std::filesystem::is_directory (path, ignored);
}
