#include "UpdateChecker.h"

#include <fstream>
#include <juce_core/juce_core.h>
#include <optional>
#include <string>

#include "../platform/AppDataFolders.h"
#include "../platform/PathJoin.h"
#include "../processor/FolderLevels.h"
#include "../processor/NumberText.h"
#include "../processor/Settings.h"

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

juce::File fileAt (const std::string& path) { return juce::File (juce::String::fromUTF8 (path.c_str())); }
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

    const auto file = fileAt (*path.path);
    if (file.isDirectory())
        return 0;

    if (!file.existsAsFile())
        return -10;

    const auto text = file.loadFileAsString().toStdString();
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

    // A folder in the file's place cannot be opened; that is left unreported.
    std::ofstream stream (*path.path, std::ios::out | std::ios::trunc);
    stream << text.str();
    return 1;
}
