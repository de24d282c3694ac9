// Preview helpers of the resource generator (development aid, not product output).
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace resgen
{
// Handles "--mockup", "--about" and "--scaled"; returns the exit code.
int runPreview (const juce::StringArray& args);
} // namespace resgen
