#pragma once

#include <optional>
#include <string>
#include <vector>

/** One folder level below a base folder, with the codes its failures give. */
struct FolderLevel
{
    std::string name;
    /** The level is missing and its place cannot be written. */
    int notWritableCode;
    /** The level is missing and creating it failed. */
    int notCreatedCode;
};

struct FolderLevelsResult
{
    /** 1 when every level exists, else the code of the first level that failed. */
    int result = 1;
    /** The full path of the last level; empty on failure. */
    std::optional<std::string> path;
};

/** Appends the levels to the base folder one by one, creating each that is missing (and any
    missing folder above it). Creation is attempted even where the place looks unwritable. */
FolderLevelsResult makeFolderLevels (std::string base, const std::vector<FolderLevel>& levels);
