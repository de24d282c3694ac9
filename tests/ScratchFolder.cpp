/*
 * Makes a uniquely named folder with mkdtemp, by default in /tmp, and removes its whole tree on
 * destruction, first giving the owner back full access to every real subfolder.
 */
#include "ScratchFolder.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder()
    : ScratchFolder (folderEveryUserCanReach)
{
}

ScratchFolder::ScratchFolder (const fs::path& parent)
{
    auto name = (parent / "ambrivox-scratch-XXXXXX").string();
    if (::mkdtemp (name.data()) == nullptr)
        throw std::system_error (errno, std::generic_category(), "cannot make a scratch folder in " + parent.string());

    root = name;
    // Mode 0711: other users may enter but not list.
    fs::permissions (root, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    // Without restored write access, remove_all could not delete entries inside folders a test
    // made read-only; links are skipped.
    for (const auto& entry : fs::recursive_directory_iterator (root, ignored))
        if (entry.is_directory (ignored) && !entry.is_symlink (ignored))
            fs::permissions (entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all (root, ignored);
}
