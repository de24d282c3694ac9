#pragma once

#include <optional>
#include <sstream>
#include <string>

class GlobalData;
class Settings;

/** Reads and writes the per-user settings files in <local application data>/Ambrivox/0/.
    Result codes: 1 when done (also when there is no local application-data folder at all),
    negative when a folder level cannot be made or the file to read is missing. */
class SettingsFile
{
public:
    SettingsFile (GlobalData* globalDataToUse, Settings* settingsToUse);

    /** Replaces <settings folder>/<name>.txt with the whole text. A reader in another
        process sees the old file or the new one, never a part of either. */
    int writeFile (std::string name, std::stringstream& text);

    /** Applies the values of "GuiSettings.txt" to the GlobalData, by position. A file that
        cannot be read (a named pipe, a device or a socket among them) applies nothing. */
    int loadGuiSettings();

private:
    struct FolderFailureCodes
    {
        int notWritable[3];
        int notCreated[3];
    };

    struct SettingsFolder
    {
        int result = 1;
        std::optional<std::string> path;
    };

    SettingsFolder findSettingsFolder (const FolderFailureCodes& codes) const;
    void applyGuiSettings (std::string text);

    Settings* settings;
    GlobalData* globalData;
};
