/*
 * Lists a folder's direct sub-folders and regular files: each entry is checked with stat through
 * links, other kinds and entries that cannot be checked are dropped, and the rest are sorted
 * without regard to case.
 */
#include "FolderListing.h"

#include <algorithm>
#include <cctype>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>

#include "PathJoin.h"

namespace platform
{
namespace
{
std::string caseFolded (std::string name)
{
    // The cast to unsigned char keeps bytes above 127 valid arguments for toupper.
    std::transform (name.begin(), name.end(), name.begin(),
                    [] (unsigned char c) { return static_cast<char> (std::toupper (c)); });
    return name;
}

bool nameComesFirst (const FolderEntry& a, const FolderEntry& b)
{
    const auto foldedA = caseFolded (a.name);
    const auto foldedB = caseFolded (b.name);
    // Names equal after folding, such as "A" and "a", fall back to byte order, so "A" sorts before
    // "a" and the order stays fixed.
    return foldedA != foldedB ? foldedA < foldedB : a.name < b.name;
}
} // namespace

std::vector<FolderEntry> listFolder (const std::string& folder)
{
    std::vector<FolderEntry> entries;

    // The deleter closes the directory on every return path.
    std::unique_ptr<DIR, int (*) (DIR*)> directory (opendir (folder.c_str()), closedir);
    if (directory == nullptr)
        return entries;

    while (const dirent* item = readdir (directory.get()))
    {
        const std::string name = item->d_name;
        if (name == "." || name == "..")
            continue;

        struct stat status
        {
        };
        // An entry removed or unreachable between readdir and stat is skipped.
        if (stat (appendPath (folder, name).c_str(), &status) != 0)
            continue;

        if (S_ISDIR (status.st_mode))
            entries.push_back ({ name, true });
        else if (S_ISREG (status.st_mode))
            entries.push_back ({ name, false });
    }

    std::sort (entries.begin(), entries.end(), nameComesFirst);
    return entries;
}
} // namespace platform
