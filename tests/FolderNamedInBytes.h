#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

/** Makes a folder whose name is bytes that are not UTF-8, as homes on systems that still name
    them in Latin-1 are, inside the given folder, and answers its path. A temporary home holding
    it removes it with the rest; the framework's own file calls could not name what lies in it. */
inline std::string makeFolderNamedInBytes (const std::string& parent, const std::string& nameBytes)
{
    const auto path = parent + "/" + nameBytes;
    std::filesystem::create_directory (path);
    return path;
}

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
