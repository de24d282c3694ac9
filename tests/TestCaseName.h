#pragma once

#include <juce_core/juce_core.h>
#include <string>

/** A parameterised case's description as a test name: letters and digits kept, blanks
    turned into '_', everything else left out. */
inline std::string testCaseName (const char* description)
{
    return juce::String (description)
        .retainCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ")
        .replaceCharacter (' ', '_')
        .toStdString();
}

/** Names each case of a table after its description. */
struct NamedAfterDescription
{
    template <typename ParamInfo>
    std::string operator() (const ParamInfo& info) const
    {
        return testCaseName (info.param.name);
    }
};
