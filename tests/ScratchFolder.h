#pragma once

#include <filesystem>

/** A folder of its own under /tmp that anyone may enter but not list, removed with all it holds
    afterwards, also where a test took away its write access. It lies outside TMPDIR, which
    may be a private folder: a test that runs a part as another user needs a folder that
    user can reach. */
struct ScratchFolder
{
    ScratchFolder();
    ~ScratchFolder();

    ScratchFolder (const ScratchFolder&) = delete;
    ScratchFolder& operator= (const ScratchFolder&) = delete;

    std::filesystem::path root;
};
