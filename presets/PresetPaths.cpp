/*
 * Pure string helpers for preset paths: the root folder is built from the shared application-data
 * folder plus three fixed levels, paths are split at their last separator, a name is screened
 * before it becomes one level, and the preset extension is added where missing.
 */
#include "PresetPaths.h"

#include "../platform/AppDataFolders.h"
#include "../platform/PathJoin.h"
#include "../processor/Settings.h"

std::optional<std::string> presetRootFolder()
{
    auto folder = platform::commonAppDataFolder();
    // With no application-data folder there is no preset root at all, and callers get none.
    if (!folder)
        return std::nullopt;

    for (const char* level : { "Brekkon Audio Atelier", "Presets", productName })
        folder = platform::appendPath (*folder, level);

    return folder;
}

std::string lastPathLevel (const std::string& path)
{
    // Example: "a/b/c" gives "c" here and "a/b" from parentPath; "abc" gives "abc" here and an
    // empty parent.
    const auto separator = path.find_last_of (platform::pathSeparator);
    return separator == std::string::npos ? path : path.substr (separator + 1);
}

std::string parentPath (const std::string& path)
{
    const auto separator = path.find_last_of (platform::pathSeparator);
    return separator == std::string::npos ? std::string() : path.substr (0, separator);
}

bool isUsableName (const std::string& name)
{
    return name != "." && name != ".." && name.find (platform::pathSeparator) == std::string::npos
           && name.find ('\0') == std::string::npos;
}

std::string withPresetExtension (const std::string& name)
{
    // "Hall" becomes "Hall.fxb"; "Hall.fxb" stays unchanged.
    return name.find (".fxb") != std::string::npos ? name : name + ".fxb";
}
