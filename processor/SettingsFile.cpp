#include "SettingsFile.h"

#include "../platform/AppDataFolders.h"
#include "../platform/FileKind.h"
#include "../platform/FileReplacement.h"
#include "../platform/PathJoin.h"
#include "../platform/WriteAccess.h"
#include "FolderLevels.h"
#include "GlobalData.h"
#include "NumberText.h"
#include "Settings.h"
#include "SettingsText.h"

namespace
{
constexpr const char* guiSettingsName = "GuiSettings";
constexpr const char* textFileSuffix = ".txt";

/** Takes the value of the next "key = value;" entry off the front of the text.
    The character right after "=" is skipped whatever it is; an entry without a
    usable "=" before its ";" has an empty value. */
std::string takeNextValue (std::string& text)
{
    const auto semicolon = text.find (';');
    if (semicolon == std::string::npos)
        return {};

    const auto equals = text.find ('=');
    std::string value;

    if (equals != std::string::npos && equals + 2 <= semicolon)
        value = text.substr (equals + 2, semicolon - (equals + 2));

    text.erase (0, semicolon + 1);
    return value;
}
} // namespace

SettingsFile::SettingsFile (GlobalData* globalDataToUse, Settings* settingsToUse)
    : settings (settingsToUse),
      globalData (globalDataToUse)
{
}

SettingsFile::SettingsFolder SettingsFile::findSettingsFolder (const FolderFailureCodes& codes) const
{
    const auto base = platform::localAppDataFolder();
    if (!base)
        return {};

    const auto folder =
        makeFolderLevels (*base, { { settings->settingsFolderPrefix, codes.notWritable[0], codes.notCreated[0] },
                                   { productName, codes.notWritable[1], codes.notCreated[1] },
                                   { "0", codes.notWritable[2], codes.notCreated[2] } });
    return { folder.result, folder.path };
}

int SettingsFile::writeFile (std::string name, std::stringstream& text)
{
    const auto folder = findSettingsFolder ({ { -1, -2, -2 }, { -4, -5, -5 } });
    if (!folder.path)
        return folder.result;

    const auto path = platform::appendPath (*folder.path, name + textFileSuffix);

    // A folder or a read-only file in the way stays as it is.
    if (platform::isFolder (path) || (platform::exists (path) && !platform::mayWriteAt (path)))
        return 1;

    // Replaced as a whole, so other readers never see a partial file; a link to the file stays
    // a link and the file keeps its permissions.
    platform::replaceFileContents (path, text.str());
    return 1;
}

int SettingsFile::loadGuiSettings()
{
    const auto folder = findSettingsFolder ({ { -1, -2, -2 }, { -3, -4, -5 } });
    if (!folder.path)
        return folder.result;

    const auto path = platform::appendPath (*folder.path, std::string (guiSettingsName) + textFileSuffix);

    std::string text;

    if (!platform::isFolder (path))
    {
        if (!platform::exists (path))
            return -5;

        // A file that cannot be read, a named pipe or a device among them, gives no text.
        text = readSettingsText (path);
    }

    if (!text.empty())
        applyGuiSettings (std::move (text));

    return 1;
}

void SettingsFile::applyGuiSettings (std::string text)
{
    const auto size = takeNextValue (text);
    const auto knobResolution = takeNextValue (text);
    const auto framesPerSecond = takeNextValue (text);
    const auto zeroPreset = takeNextValue (text);

    // A size that is no number keeps the size as it was.
    if (const auto sizeValue = leadingFloat (size))
        globalData->setSize (*sizeValue);

    globalData->setKnobResolution (static_cast<float> (stdStringToInt (knobResolution)));
    globalData->setZeroPreset (zeroPreset != "0");

    if (!framesPerSecond.empty())
        globalData->framesPerSecond = stdStringToInt (framesPerSecond);
}
