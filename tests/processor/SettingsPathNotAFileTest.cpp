#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "CaseName.h"
#include "ChildWithinTimeLimit.h"
#include "editor/UpdateChecker.h"
#include "processor/GlobalData.h"
#include "processor/NumberText.h"
#include "processor/Settings.h"
#include "processor/SettingsFile.h"
#include "ScratchFolder.h"
#include "SocketFile.h"
#include "TemporaryHome.h"

namespace
{
// Both per-user settings files are shared by every instance of every deliverable, and a
// file manager, an archive or another program can leave anything under their names. Whatever
// is there must neither be waited on nor read without end nor written into.

enum class Occupant
{
    namedPipe,
    namedPipeWithAReader,
    linkToAnEndlessDevice,
    folder,
    socket
};

enum class SettingsPath
{
    guiSettings,
    updateState
};

struct OccupiedCase
{
    const char* name;
    SettingsPath file;
    Occupant occupant;
    /** What the child reports: the result codes, then the values read. */
    const char* expected;
};

void PrintTo (const OccupiedCase& c, std::ostream* out) { *out << c.name; }

void occupy (const std::string& path, Occupant occupant)
{
    switch (occupant)
    {
        case Occupant::namedPipe:
        case Occupant::namedPipeWithAReader:
            ASSERT_EQ (::mkfifo (path.c_str(), 0600), 0);
            break;

        case Occupant::linkToAnEndlessDevice:
            ASSERT_EQ (::symlink ("/dev/zero", path.c_str()), 0);
            break;

        case Occupant::folder:
            ASSERT_EQ (::mkdir (path.c_str(), 0700), 0);
            break;

        case Occupant::socket:
            ASSERT_TRUE (makeSocketFile (path));
            break;
    }
}

/** The kind of thing at the path and, for a link, where it points. */
std::string whatIsAt (const std::string& path)
{
    struct stat status
    {
    };
    if (::lstat (path.c_str(), &status) != 0)
        return "nothing";

    if (S_ISLNK (status.st_mode))
    {
        char target[256] = {};
        ::readlink (path.c_str(), target, sizeof (target) - 1);
        return std::string ("link to ") + target;
    }

    if (S_ISFIFO (status.st_mode))
        return "named pipe";
    if (S_ISDIR (status.st_mode))
        return "folder";
    if (S_ISSOCK (status.st_mode))
        return "socket";
    return "file";
}

class OccupiedSettingsPath : public testing::TestWithParam<OccupiedCase>
{
protected:
    void SetUp() override
    {
        home.settingsFolder().createDirectory();
        home.updateStateFile().deleteFile();
        occupy (path(), GetParam().occupant);
        occupantBefore = whatIsAt (path());

        if (GetParam().occupant == Occupant::namedPipeWithAReader)
            pipeReader = ::open (path().c_str(), O_RDONLY | O_NONBLOCK);

        if (asUnprivilegedUser())
        {
            const auto root = home.folder().getFullPathName().toStdString();
            EXPECT_EQ (::lchown (root.c_str(), nobody, nobody), 0);
            for (const auto& entry : std::filesystem::recursive_directory_iterator (root))
                EXPECT_EQ (::lchown (entry.path().c_str(), nobody, nobody), 0);
        }
    }

    /** Next to the real /dev/zero, a privileged writer that followed the link could replace the
        device itself; the call runs without privileges there, as the product does for a user. */
    bool asUnprivilegedUser() const
    {
        return GetParam().occupant == Occupant::linkToAnEndlessDevice && ::geteuid() == 0;
    }

    static constexpr uid_t nobody = 65534;

    void TearDown() override
    {
        if (pipeReader >= 0)
            ::close (pipeReader);
    }

    /** With a reader at the other end, anything written into the pipe would be waiting there. */
    std::string writtenIntoThePipe() const
    {
        char buffer[256];
        const auto got = pipeReader < 0 ? 0 : ::read (pipeReader, buffer, sizeof (buffer));
        return got > 0 ? std::string (buffer, static_cast<std::size_t> (got)) : std::string();
    }

    std::string path() const
    {
        const auto file =
            GetParam().file == SettingsPath::guiSettings ? home.guiSettingsFile() : home.updateStateFile();
        return file.getFullPathName().toStdString();
    }

    /** Reads the file, then writes it, the way the product does. */
    std::string readAndWrite()
    {
        if (asUnprivilegedUser() && (::setgid (nobody) != 0 || ::setuid (nobody) != 0))
            return "could not drop privileges";

        Settings settings;
        GlobalData globalData { &settings };

        if (GetParam().file == SettingsPath::guiSettings)
        {
            const auto loaded = SettingsFile (&globalData, &settings).loadGuiSettings();
            const auto sizeRead = globalData.guiSize;
            globalData.setSize (0.5f);
            return "load " + intToStdString (loaded) + ", size " + floatToStdString (sizeRead);
        }

        UpdateChecker checker { &globalData, &settings };
        const auto read = checker.readState();
        const auto due = checker.isCheckDueOn (344, 125);
        return "read " + intToStdString (read) + ", due " + intToStdString (due);
    }

    // The unprivileged user must reach the home.
    TemporaryHome home = asUnprivilegedUser() ? TemporaryHome (folderEveryUserCanReach) : TemporaryHome();
    std::string occupantBefore;
    int pipeReader = -1;
};

TEST_P (OccupiedSettingsPath, CountsAsUnreadableAndIsLeftAsItWas)
{
    const auto reported = runInChildWithin (std::chrono::seconds (10), [this] { return readAndWrite(); });

    ASSERT_TRUE (reported.has_value()) << "blocked, or ran out of memory";
    EXPECT_EQ (*reported, GetParam().expected);
    EXPECT_EQ (whatIsAt (path()), occupantBefore);
    EXPECT_EQ (writtenIntoThePipe(), "");
}

// An unreadable "GuiSettings.txt" gives an empty text: result 1, nothing applied. An
// unreadable "UpdateSettings.ini" gives -5 and a folder 0; either way the check is due.
INSTANTIATE_TEST_SUITE_P (
    Kinds, OccupiedSettingsPath,
    testing::Values (
        OccupiedCase { "GuiSettings_named_pipe", SettingsPath::guiSettings, Occupant::namedPipe, "load 1, size 0.1" },
        OccupiedCase { "GuiSettings_named_pipe_with_a_reader", SettingsPath::guiSettings,
                       Occupant::namedPipeWithAReader, "load 1, size 0.1" },
        OccupiedCase { "GuiSettings_link_to_dev_zero", SettingsPath::guiSettings, Occupant::linkToAnEndlessDevice,
                       "load 1, size 0.1" },
        OccupiedCase { "GuiSettings_folder", SettingsPath::guiSettings, Occupant::folder, "load 1, size 0.1" },
        OccupiedCase { "GuiSettings_socket", SettingsPath::guiSettings, Occupant::socket, "load 1, size 0.1" },
        OccupiedCase { "UpdateSettings_named_pipe", SettingsPath::updateState, Occupant::namedPipe, "read -5, due 1" },
        OccupiedCase { "UpdateSettings_named_pipe_with_a_reader", SettingsPath::updateState,
                       Occupant::namedPipeWithAReader, "read -5, due 1" },
        OccupiedCase { "UpdateSettings_link_to_dev_zero", SettingsPath::updateState, Occupant::linkToAnEndlessDevice,
                       "read -5, due 1" },
        OccupiedCase { "UpdateSettings_folder", SettingsPath::updateState, Occupant::folder, "read 0, due 1" },
        OccupiedCase { "UpdateSettings_socket", SettingsPath::updateState, Occupant::socket, "read -5, due 1" }),
    CaseName());
} // namespace
