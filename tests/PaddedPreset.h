#pragma once

#include <string>

#include "processor/PresetFile.h"

/** The largest preset the product accepts: a valid state setting "mix" to 0.25 and "size" to
    0.5, its root padded with attributes up to the load limit. */
inline std::string largestAcceptedPreset()
{
    const std::string children = "<PARAM id=\"mix\" value=\"0.25\"/><PARAM id=\"size\" value=\"0.5\"/></state>";
    std::string text = "<state";

    for (int i = 0; text.size() + children.size() + 32 < maximumPresetFileBytes; ++i)
        text += " a" + std::to_string (i) + "=\"\"";

    return text + ">" + children;
}
