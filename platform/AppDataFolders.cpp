#include "AppDataFolders.h"

#include <cstdlib>

namespace platform
{
namespace
{
std::optional<std::string> absoluteEnvironmentPath (const char* name)
{
    const char* value = std::getenv (name);

    // Relative values are to be ignored: they would depend on the host's working folder.
    if (value == nullptr || value[0] != '/')
        return std::nullopt;

    return std::string (value);
}

std::optional<std::string> xdgFolder (const char* variable, const char* homeRelativeDefault)
{
    if (auto folder = absoluteEnvironmentPath (variable))
        return folder;

    if (auto home = absoluteEnvironmentPath ("HOME"))
        return *home + "/" + homeRelativeDefault;

    return std::nullopt;
}
} // namespace

std::optional<std::string> localAppDataFolder() { return xdgFolder ("XDG_CONFIG_HOME", ".config"); }

std::optional<std::string> commonAppDataFolder() { return xdgFolder ("XDG_DATA_HOME", ".local/share"); }
} // namespace platform
