#include "TemporaryHome.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace
{
std::optional<std::string> currentValue (const std::string& name)
{
    if (const char* value = std::getenv (name.c_str()))
        return std::string (value);

    return std::nullopt;
}

void applyValue (const std::string& name, const std::optional<std::string>& value)
{
    if (value)
        ::setenv (name.c_str(), value->c_str(), 1);
    else
        ::unsetenv (name.c_str());
}
} // namespace

TemporaryHome::TemporaryHome()
    : TemporaryHome (juce::File::getSpecialLocation (juce::File::tempDirectory).getFullPathName().toStdString())
{
}

TemporaryHome::TemporaryHome (const std::string& parentFolder)
{
    std::string pattern = parentFolder + "/ambrivox-home-XXXXXX";

    // Without a folder of its own, HOME would name nothing and the files below would land
    // relative to the root of the file system.
    if (::mkdtemp (pattern.data()) == nullptr)
        throw std::runtime_error ("cannot make a temporary home in " + parentFolder + ": " + std::strerror (errno));

    root = juce::File (pattern);

    setVariable ("HOME", root.getFullPathName().toStdString());
    setVariable ("XDG_CONFIG_HOME", std::nullopt);
    setVariable ("XDG_DATA_HOME", std::nullopt);

    // The framework asks gsettings for the theme and scale and stops waiting after 200 ms;
    // with dconf, gsettings makes HOME/.cache/dconf, after this folder is gone when it is late.
    setVariable ("GSETTINGS_BACKEND", "memory");

    // The last day of a year far ahead: no clock reaches a later day.
    updateFolder().createDirectory();
    updateStateFile().replaceWithText ("365:::9999");
}

TemporaryHome::~TemporaryHome()
{
    for (const auto& [name, value] : previousValues)
        applyValue (name, value);

    // By the names' bytes and without following links: the framework's own removal reads
    // names as UTF-8, so it misses names that are not and takes an overlong ".." for the
    // parent folder, and it takes a socket for a folder.
    std::error_code ignored;
    std::filesystem::remove_all (root.getFullPathName().toStdString(), ignored);
}

void TemporaryHome::setVariable (const std::string& name, const std::optional<std::string>& value)
{
    previousValues.try_emplace (name, currentValue (name));
    applyValue (name, value);
}
