#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>

#include "CaseName.h"
#include "SocketFile.h"
#include "TemporaryHome.h"

namespace
{
// Every test process runs under a temporary home, and tests leave in it whatever the product
// and the programs it starts make: a home that is not removed whole stays in TMPDIR for good.

namespace fs = std::filesystem;

fs::path pathOf (const juce::File& file) { return file.getFullPathName().toStdString(); }

void writeFile (const fs::path& path) { std::ofstream (path) << "Size = 0.5;\n"; }

/** Every path under the folder, relative to it, as bytes. */
std::set<std::string> everythingIn (const fs::path& folder)
{
    std::set<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator (folder))
        paths.insert (entry.path().lexically_relative (folder).string());
    return paths;
}

struct LeftoverCase
{
    const char* name;
    /** Leaves something in the home; the folder around it may hold what that points to. */
    std::function<void (const fs::path& home, const fs::path& around)> leave;
};

void PrintTo (const LeftoverCase& c, std::ostream* out) { *out << c.name; }

const LeftoverCase leftoverCases[] = {
    // Read as UTF-8, the overlong encodings of "." make "..", the folder around the home.
    { "folder_named_by_overlong_dots",
      [] (const fs::path& home, const fs::path&)
      {
          fs::create_directory (home / "\xc0\xae\xc0\xae");
          writeFile (home / "\xc0\xae\xc0\xae" / "Hall.fxb");
      } },
    // The framework takes a socket for a folder.
    { "socket",
      [] (const fs::path& home, const fs::path&) { ASSERT_TRUE (makeSocketFile (home / "GuiSettings.txt")); } },
    // Removing what the link points to would take presets that the home never held.
    { "link_to_a_folder_outside",
      [] (const fs::path& home, const fs::path& around)
      {
          fs::create_directory (around / "outside");
          writeFile (around / "outside" / "Hall.fxb");
          fs::create_directory_symlink (around / "outside", home / "Presets");
      } },
};

class TemporaryHomeCleanup : public testing::TestWithParam<LeftoverCase>
{
};

TEST_P (TemporaryHomeCleanup, TakesAllThatIsLeftInsideAndNothingAround)
{
    const TemporaryHome around;
    const auto aroundFolder = pathOf (around.folder());
    writeFile (aroundFolder / "neighbour.txt");

    fs::path homeFolder;
    std::set<std::string> aroundBefore;
    {
        const TemporaryHome home (aroundFolder.string());
        homeFolder = pathOf (home.folder());
        GetParam().leave (homeFolder, aroundFolder);

        for (const auto& path : everythingIn (aroundFolder))
            if (path.rfind (homeFolder.filename().string(), 0) != 0)
                aroundBefore.insert (path);
    }

    EXPECT_FALSE (fs::exists (fs::symlink_status (homeFolder))) << "left: " << homeFolder;
    EXPECT_EQ (everythingIn (aroundFolder), aroundBefore);
}

INSTANTIATE_TEST_SUITE_P (Leftovers, TemporaryHomeCleanup, testing::ValuesIn (leftoverCases), CaseName());

// The framework asks gsettings for the desktop's theme and scale, and stops waiting for it
// after 200 ms: what gsettings writes under HOME can come after the home is gone.
TEST (TemporaryHomeCleanup, ProgramsStartedUnderItWriteNoSettingsIntoIt)
{
    const juce::File gsettings ("/usr/bin/gsettings");
    if (!gsettings.existsAsFile())
        GTEST_SKIP() << "no gsettings on this machine";

    const TemporaryHome home;
    const auto before = everythingIn (pathOf (home.folder()));

    juce::ChildProcess child;
    ASSERT_TRUE (child.start (gsettings.getFullPathName() + " get org.gnome.desktop.interface gtk-theme"));
    ASSERT_TRUE (child.waitForProcessToFinish (60000));

    EXPECT_EQ (everythingIn (pathOf (home.folder())), before);
}

// Without a folder of its own, HOME would name nothing and what tests write under it would
// land relative to the root of the file system.
TEST (TemporaryHomeCleanup, RefusesAPlaceWhereItCannotMakeItsFolder)
{
    const TemporaryHome around;
    const auto notAFolder = pathOf (around.folder()) / "a-file";
    writeFile (notAFolder);
    const std::string homeBefore = std::getenv ("HOME");

    EXPECT_THROW (TemporaryHome { notAFolder.string() }, std::runtime_error);
    EXPECT_EQ (std::getenv ("HOME"), homeBefore);
}
} // namespace
