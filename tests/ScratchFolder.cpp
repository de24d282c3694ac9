#include "ScratchFolder.h"

#include <cstdlib>
#include <string>

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder()
{
    std::string name = "/tmp/ambrivox-scratch-XXXXXX";
    root = ::mkdtemp (name.data());
    fs::permissions (root, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator (root, ignored))
        if (entry.is_directory (ignored) && !entry.is_symlink (ignored))
            fs::permissions (entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all (root, ignored);
}
