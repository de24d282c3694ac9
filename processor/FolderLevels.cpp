#include "FolderLevels.h"

#include "../platform/FileKind.h"
#include "../platform/FolderCreation.h"
#include "../platform/PathJoin.h"
#include "../platform/WriteAccess.h"

FolderLevelsResult makeFolderLevels (std::string base, const std::vector<FolderLevel>& levels)
{
    for (const auto& level : levels)
    {
        // The base comes from the environment and is kept as its bytes: the framework's strings
        // would decode a name that is not UTF-8 into another path.
        base = platform::appendPath (base, level.name);

        if (platform::isFolder (base))
            continue;

        const bool writable = platform::mayWriteAt (base);
        const bool created = platform::createFolder (base);

        if (!writable)
            return { level.notWritableCode, std::nullopt };

        if (!created)
            return { level.notCreatedCode, std::nullopt };
    }

    return { 1, base };
}
