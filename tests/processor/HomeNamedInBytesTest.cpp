#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "CaseName.h"
#include "FolderNamedInBytes.h"
#include "TemporaryHome.h"
#include "TestFiles.h"
#include "editor/UpdateChecker.h"
#include "presets/PresetPaths.h"
#include "processor/PluginProcessor.h"
#include "processor/Settings.h"

namespace
{
// Linux file names are bytes, and older systems still name homes in Latin-1. A home or a
// configuration folder so named must hold the product's files under exactly its own bytes.

enum class Variable
{
    home,
    configHome,
    dataHome
};

struct ByteHomeCase
{
    const char* name;
    Variable variable;
    /** The folder's name: Latin-1 bytes, which are no UTF-8. */
    const char* folderName;
    bool foldersMadeBefore;
};

class ByteNamedHome : public testing::TestWithParam<ByteHomeCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (isFolderAt (named));

        const auto& c = GetParam();
        const char* variable = c.variable == Variable::home         ? "HOME"
                               : c.variable == Variable::configHome ? "XDG_CONFIG_HOME"
                                                                    : "XDG_DATA_HOME";
        home.setVariable (variable, named);

        // The temporary home's own state keeps the update check from being due; these tests
        // ask the gate themselves.
        std::filesystem::remove (updateStateFile());

        if (c.foldersMadeBefore)
            for (const auto& folder : { settingsFolder(), updateFolder() })
                std::filesystem::create_directories (folder);
    }

    /** The folder an XDG variable names: the byte-named folder when the case sets that very
        variable, else its default under whichever home is in force. */
    std::string xdgFolder (Variable ownVariable, const std::string& underHome) const
    {
        const auto variable = GetParam().variable;
        if (variable == ownVariable)
            return named;
        return (variable == Variable::home ? named : rootPath()) + underHome;
    }

    std::string configBase() const { return xdgFolder (Variable::configHome, "/.config"); }
    std::string dataBase() const { return xdgFolder (Variable::dataHome, "/.local/share"); }

    std::string settingsFolder() const { return configBase() + "/Ambrivox/0"; }
    std::string updateFolder() const { return configBase() + "/Brekkon Audio Atelier/Ambrivox"; }
    std::string updateStateFile() const { return updateFolder() + "/UpdateSettings.ini"; }
    std::string presetRoot() const { return dataBase() + "/Brekkon Audio Atelier/Presets/Ambrivox"; }

    std::string rootPath() const { return home.folder().getFullPathName().toStdString(); }

    TemporaryHome home;
    const std::string named = makeFolderNamedInBytes (rootPath(), GetParam().folderName);
};

TEST_P (ByteNamedHome, KeepsEveryFileAtTheFoldersOwnBytes)
{
    {
        PluginProcessor processor;
        EXPECT_TRUE (isFolderAt (settingsFolder())) << "the settings folder is made where it belongs";

        processor.getGlobalData().setSize (0.5f);
        EXPECT_EQ (readBytes (settingsFolder() + "/GuiSettings.txt").rfind ("Size = 0.5;\n", 0), 0u);
    }

    PluginProcessor reopened;
    EXPECT_EQ (reopened.getGlobalData().guiSize, 0.5f);

    Settings settings;
    EXPECT_EQ (UpdateChecker (&reopened.getGlobalData(), &settings).isCheckDueOn (344, 125), 1);
    EXPECT_EQ (readBytes (updateStateFile()), "344:::125");
    EXPECT_EQ (UpdateChecker (&reopened.getGlobalData(), &settings).isCheckDueOn (344, 125), 0)
        << "the day stored is read back from the same file";

    EXPECT_EQ (presetRootFolder(), std::optional<std::string> (presetRoot()));

    // A name re-encoded or cut at its first odd byte would show up as another entry here.
    const std::vector<std::string> expectedEntries { ".config", GetParam().folderName };
    EXPECT_EQ (entryNamesIn (rootPath()), expectedEntries);
}

INSTANTIATE_TEST_SUITE_P (
    Latin1Names, ByteNamedHome,
    testing::Values (ByteHomeCase { "home_not_yet_set_up", Variable::home, "h\xFCme", false },
                     ByteHomeCase { "home_set_up", Variable::home, "h\xFCme", true },
                     ByteHomeCase { "config_home_not_yet_set_up", Variable::configHome, "caf\xE9", false },
                     ByteHomeCase { "config_home_set_up", Variable::configHome, "caf\xE9", true },
                     ByteHomeCase { "data_home", Variable::dataHome, "donn\xE9" "es", false },
                     ByteHomeCase { "lone_continuation_byte", Variable::home, "h\x80me", false }),
    CaseName());
} // namespace
