#pragma once

#include <optional>
#include <string>

namespace platform
{
/** The per-user folder for small settings files that stay on this machine
    ($XDG_CONFIG_HOME, else $HOME/.config). Empty when neither can be found. */
std::optional<std::string> localAppDataFolder();

/** The folder whose content every deliverable of one user shares, such as the
    preset tree ($XDG_DATA_HOME, else $HOME/.local/share). Empty when neither can be found. */
std::optional<std::string> commonAppDataFolder();
} // namespace platform
