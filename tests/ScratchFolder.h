#pragma once

#include <filesystem>

/** The system's temporary folder, which every user may enter. TMPDIR may be a folder private to
    this user (mode 0700, as per-user temporary folders and many CI runners have it): a test
    that runs a part as another user makes the files that part uses here. */
inline const std::filesystem::path folderEveryUserCanReach = "/tmp";

/** A folder of its own that anyone may enter but not list, removed with all it holds
    afterwards, also where a test took away its write access. It lies in folderEveryUserCanReach
    unless given another place: a test that keeps it to itself makes it in TMPDIR. */
struct ScratchFolder
{
    ScratchFolder();
    explicit ScratchFolder (const std::filesystem::path& parent);
    ~ScratchFolder();

    ScratchFolder (const ScratchFolder&) = delete;
    ScratchFolder& operator= (const ScratchFolder&) = delete;

    std::filesystem::path root;
};
