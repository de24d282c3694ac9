#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>

#include "CaseName.h"
#include "ChildWithinTimeLimit.h"
#include "ScratchFolder.h"
#include "TemporaryHome.h"
#include "editor/UpdateChecker.h"
#include "processor/GlobalData.h"
#include "processor/NumberText.h"
#include "processor/Settings.h"
#include "processor/SettingsFile.h"

namespace
{
namespace fs = std::filesystem;

// A user who may not write where a missing settings folder belongs gets the code of that
// folder level; the superuser may write anywhere, so these run as an ordinary user.

constexpr uid_t nobody = 65534;

enum class File
{
    guiSettings,
    updateState
};

struct UnwritableCase
{
    const char* name;
    File file;
    /** Folders below the home, made by the superuser and so not writable by the user. */
    std::vector<const char*> lockedFolders;
    /** What the child reports: the read's result, then the write's. */
    const char* expected;
};

void PrintTo (const UnwritableCase& c, std::ostream* out) { *out << c.name; }

class UnwritableSettingsPlace : public testing::TestWithParam<UnwritableCase>
{
protected:
    TemporaryHome home;
    ScratchFolder scratch;
};

std::string readAndWriteAsTheUser (File file)
{
    if (::setgid (nobody) != 0 || ::setuid (nobody) != 0)
        return "could not drop privileges";

    Settings settings;
    GlobalData globalData { &settings };
    std::stringstream text ("anything");

    if (file == File::guiSettings)
    {
        SettingsFile settingsFile (&globalData, &settings);
        const auto loaded = settingsFile.loadGuiSettings();
        return "read " + intToStdString (loaded) + ", write " + intToStdString (settingsFile.writeFile ("GuiSettings", text));
    }

    UpdateChecker checker { &globalData, &settings };
    const auto read = checker.readState();
    return "read " + intToStdString (read) + ", write " + intToStdString (checker.writeState (text));
}

TEST_P (UnwritableSettingsPlace, GivesTheCodeOfTheFirstLevelThatCannotBeMade)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs the superuser to lock folders and drop to another user";

    const auto userHome = scratch.root / "home";
    fs::create_directory (userHome);
    for (const auto* folder : GetParam().lockedFolders)
        fs::create_directories (userHome / folder);

    // Only the user's home itself is the user's; with no locked folders the user may make
    // every level.
    if (GetParam().lockedFolders.empty())
        ASSERT_EQ (::chown (userHome.c_str(), nobody, nobody), 0);

    home.setVariable ("HOME", userHome.string());
    const auto reported = runInChildWithin (std::chrono::seconds (10),
                                            [file = GetParam().file] { return readAndWriteAsTheUser (file); });

    ASSERT_TRUE (reported.has_value());
    EXPECT_EQ (*reported, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P (
    Levels, UnwritableSettingsPlace,
    testing::Values (
        UnwritableCase { "settings_home_locked", File::guiSettings, { "" }, "read -1, write -1" },
        UnwritableCase { "settings_config_locked", File::guiSettings, { ".config" }, "read -2, write -2" },
        UnwritableCase { "settings_product_locked", File::guiSettings, { ".config/Ambrivox" }, "read -2, write -2" },
        UnwritableCase { "settings_all_open", File::guiSettings, {}, "read -5, write 1" },
        UnwritableCase { "update_config_locked", File::updateState, { ".config" }, "read -1, write -1" },
        UnwritableCase { "update_maker_locked", File::updateState, { ".config/Brekkon Audio Atelier" },
                         "read -2, write -2" },
        UnwritableCase { "update_all_open", File::updateState, {}, "read -10, write 1" }),
    CaseName());
} // namespace
