#include "UpdateChecker.h"

#include <filesystem>
#include <juce_core/juce_core.h>
#include <optional>
#include <string>

#include "../platform/AppDataFolders.h"
#include "../platform/FileReplacement.h"
#include "../platform/PathJoin.h"
#include "../processor/FolderLevels.h"
#include "../processor/NumberText.h"
#include "../processor/Settings.h"
#include "../processor/SettingsText.h"

namespace
{
constexpr const char* makerFolderName = "Brekkon Audio Atelier";
constexpr const char* stateFileName = "UpdateSettings.ini";
constexpr const char* stateSeparator = ":::";

struct StateFolderCodes
{
    int makerNotWritable, makerNotCreated, productNotWritable, productNotCreated;
};

/** The state file's path with its folders made, or the failing level's code. */
FolderLevelsResult stateFilePath (const StateFolderCodes& codes)
{
    const auto base = platform::localAppDataFolder();
    if (!base)
        return {};

    auto folder = makeFolderLevels (*base, { { makerFolderName, codes.makerNotWritable, codes.makerNotCreated },
                                             { productName, codes.productNotWritable, codes.productNotCreated } });
    if (folder.path)
        folder.path = platform::appendPath (*folder.path, stateFileName);

    return folder;
}
} // namespace

UpdateChecker::UpdateChecker (GlobalData* globalDataToUse, Settings* settingsToUse)
    : globalData (globalDataToUse),
      settings (settingsToUse)
{
}

void UpdateChecker::run()
{
    if (globalData == nullptr)
        return;

    if (isCheckDue() != 1)
        return;

    // The gate has stored today's date already, so a request that fails, or that ends with
    // the editor, is not repeated today.
    request = std::make_unique<UpdateRequest> (*settings);
}

int UpdateChecker::isCheckDue()
{
    const auto now = juce::Time::getCurrentTime();
    return isCheckDueOn (now.getDayOfYear(), now.getYear() - 1900);
}

int UpdateChecker::isCheckDueOn (int dayOfYear, int yearSince1900)
{
    const auto dayText = intToStdString (dayOfYear);
    const auto yearText = intToStdString (yearSince1900);

    const int readResult = readState();
    todayDayOfYear = stdStringToInt (dayText);
    todayYear = stdStringToInt (yearText);

    // A stored year later than today's (a clock set back) does not block the check on its
    // own: the day decides then.
    const bool due = readResult != 1 || todayYear > storedYear || todayDayOfYear > storedDayOfYear;
    if (!due)
        return 0;

    std::stringstream text;
    text << dayText << stateSeparator << yearText;
    writeState (text);
    return 1;
}

int UpdateChecker::readState()
{
    const auto path = stateFilePath ({ -1, -3, -2, -4 });
    if (!path.path)
        return path.result;

    // Asked of the file system itself: the framework takes a socket for a folder.
    std::error_code unknown;
    const auto status = std::filesystem::status (*path.path, unknown);
    if (std::filesystem::is_directory (status))
        return 0;

    if (!std::filesystem::exists (status))
        return -10;

    // A file that cannot be read, a named pipe or a device among them, gives no text.
    const auto text = readSettingsText (*path.path);
    if (text.empty())
        return -5;

    const auto colon = text.find (':');

    // The year starts three characters behind the colon; a colon at the very end leaves no
    // place for it, which counts as a malformed file.
    if (colon == std::string::npos || colon + 3 > text.size())
        return -10;

    storedDayOfYear = stdStringToInt (text.substr (0, colon));
    storedYear = stdStringToInt (text.substr (colon + 3));
    return 1;
}

int UpdateChecker::writeState (std::stringstream& text)
{
    const auto path = stateFilePath ({ -1, -4, -2, -5 });
    if (!path.path)
        return path.result;

    // Anything but a file in its place (a folder, a named pipe, a device) is left as it is and
    // that is not reported.
    platform::replaceFileContents (*path.path, text.str());
    return 1;
}
