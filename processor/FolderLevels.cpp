#include "FolderLevels.h"

#include <juce_core/juce_core.h>

#include "../platform/PathJoin.h"

FolderLevelsResult makeFolderLevels (std::string base, const std::vector<FolderLevel>& levels)
{
    for (const auto& level : levels)
    {
        base = platform::appendPath (base, level.name);
        const juce::File folder (juce::String::fromUTF8 (base.c_str()));

        if (folder.isDirectory())
            continue;

        const bool writable = folder.hasWriteAccess();
        const bool created = folder.createDirectory().wasOk() && folder.isDirectory();

        if (!writable)
            return { level.notWritableCode, std::nullopt };

        if (!created)
            return { level.notCreatedCode, std::nullopt };
    }

    return { 1, base };
}
