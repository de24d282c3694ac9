#include "TemporaryHome.h"

#include <cstdlib>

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
{
    std::string pattern = juce::File::getSpecialLocation (juce::File::tempDirectory)
                              .getChildFile ("ambrivox-home-XXXXXX")
                              .getFullPathName()
                              .toStdString();
    root = juce::File (::mkdtemp (pattern.data()));

    setVariable ("HOME", root.getFullPathName().toStdString());
    setVariable ("XDG_CONFIG_HOME", std::nullopt);
    setVariable ("XDG_DATA_HOME", std::nullopt);

    // The last day of a year far ahead: no clock reaches a later day.
    updateFolder().createDirectory();
    updateStateFile().replaceWithText ("365:::9999");
}

TemporaryHome::~TemporaryHome()
{
    for (const auto& [name, value] : previousValues)
        applyValue (name, value);

    root.deleteRecursively();
}

void TemporaryHome::setVariable (const std::string& name, const std::optional<std::string>& value)
{
    previousValues.try_emplace (name, currentValue (name));
    applyValue (name, value);
}
