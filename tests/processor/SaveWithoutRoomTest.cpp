#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <sched.h>
#include <sstream>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "CaseName.h"
#include "ChildWithinTimeLimit.h"
#include "editor/UpdateChecker.h"
#include "processor/GlobalData.h"
#include "processor/PresetFile.h"
#include "processor/Settings.h"
#include "ScratchFolder.h"
#include "TestFiles.h"

namespace
{
namespace fs = std::filesystem;

// Each save below cannot be written whole: the file-size limit stops it, or the disk has no
// room for it. The file it was to replace must keep its bytes, and a save through a link to
// a file that does not exist yet must leave no piece of the new text.

enum class Saved
{
    preset,
    presetThroughALinkToNothing,
    guiSettings,
    updateState
};

enum class Situation
{
    /** A folder that is not writable, holding a file that is, and a file-size limit below
        the new text's length. */
    readOnlyFolderAndFileSizeLimit,
    /** A disk of its own with no page and no inode left. */
    fullDisk,
    /** A disk of its own with inodes and one page left, less than the new text takes. */
    almostFullDisk,
    /** Both at once: a folder that is not writable on an almost full disk. */
    readOnlyFolderOnAnAlmostFullDisk
};

struct FailedSaveCase
{
    const char* name;
    Saved saved;
    Situation situation;
};

void PrintTo (const FailedSaveCase& c, std::ostream* out) { *out << c.name; }

constexpr uid_t nobody = 65534;
const std::string noDiskOfItsOwn = "no disk of its own";

bool needsADiskOfItsOwn (Situation situation) { return situation != Situation::readOnlyFolderAndFileSizeLimit; }

bool hasAReadOnlyFolder (Situation situation)
{
    return situation == Situation::readOnlyFolderAndFileSizeLimit
           || situation == Situation::readOnlyFolderOnAnAlmostFullDisk;
}

std::string oldTextOf (Saved saved)
{
    switch (saved)
    {
        case Saved::preset:
            return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<state size=\"0.5\"/>\r\n";
        case Saved::presetThroughALinkToNothing:
            return "";
        case Saved::guiSettings:
            return "Size = 0.25;\nKnob Resolution = 0;\nFPS = 30;\nZeroPreset = 1;\nMonoMode = 0;\n";
        case Saved::updateState:
            return "365:::9999";
    }
    return {};
}

/** Too small for the new text, yet large enough that the part of it that fits already differs
    from the old text: a write that stopped at the limit would show. */
rlim_t fileSizeLimitFor (Saved saved)
{
    switch (saved)
    {
        case Saved::preset:
        case Saved::presetThroughALinkToNothing:
            return 64;
        case Saved::guiSettings:
            return 16;
        case Saved::updateState:
            return 4;
    }
    return 0;
}

/** Where each file lies below the configuration folder, as the product finds it there. */
fs::path pathOf (Saved saved, const fs::path& configFolder)
{
    switch (saved)
    {
        case Saved::preset:
        case Saved::presetThroughALinkToNothing:
            return configFolder / "Presets" / "Hall.fxb";
        case Saved::guiSettings:
            return configFolder / "Ambrivox" / "0" / "GuiSettings.txt";
        case Saved::updateState:
            return configFolder / "Brekkon Audio Atelier" / "Ambrivox" / "UpdateSettings.ini";
    }
    return {};
}

void layOut (Saved saved, const fs::path& file)
{
    fs::create_directories (file.parent_path());

    if (saved == Saved::presetThroughALinkToNothing)
        fs::create_symlink ("Hall target.fxb", file);
    else
        writeBytes (file.string(), oldTextOf (saved));
}

/** A state whose text takes four pages, more than an almost full disk has left. */
juce::XmlElement stateOfFourPages()
{
    juce::XmlElement state ("state");
    state.setAttribute ("padding", juce::String::repeatedString ("x", 4 * static_cast<int> (sysconf (_SC_PAGESIZE))));
    return state;
}

void save (Saved saved, const fs::path& file)
{
    Settings settings;
    GlobalData globalData { &settings };

    switch (saved)
    {
        case Saved::preset:
        case Saved::presetThroughALinkToNothing:
            writePresetFile (stateOfFourPages(), file.string());
            break;
        case Saved::guiSettings:
            globalData.setSize (0.75f);
            break;
        case Saved::updateState:
        {
            std::stringstream text ("344:::125");
            UpdateChecker (&globalData, &settings).writeState (text);
            break;
        }
    }
}

/** A small disk over the folder, seen by this process alone and gone when it ends. */
bool mountSmallDisk (const fs::path& folder)
{
    return ::unshare (CLONE_NEWNS) == 0 && ::mount (nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
           && ::mount ("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k,nr_inodes=32,mode=0711") == 0;
}

/** Takes every page of the disk that holds the folder but the given number, then, unless
    inodes are to be left, every inode. */
bool fill (const fs::path& folder, int pagesLeft, bool leaveInodes)
{
    const auto pageSize = sysconf (_SC_PAGESIZE);
    const std::string page (static_cast<std::size_t> (pageSize), 'f');
    const int filler = ::open ((folder / "filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    off_t filled = 0;

    for (ssize_t written = 0; (written = ::write (filler, page.data(), page.size())) > 0;)
        filled += written;

    const bool pagesFreed = ::ftruncate (filler, filled / pageSize * pageSize - pagesLeft * pageSize) == 0;
    ::close (filler);

    for (int i = 0; !leaveInodes && i < 100; ++i)
    {
        const int inode =
            ::open ((folder / ("inode " + std::to_string (i))).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (inode < 0)
            return pagesFreed && errno == ENOSPC;
        ::close (inode);
    }

    return pagesFreed && leaveInodes;
}

/** Hands the folder and everything in it to the user without privileges. */
bool giveToNobody (const fs::path& folder)
{
    bool given = ::lchown (folder.c_str(), nobody, nobody) == 0;
    for (const auto& entry : fs::recursive_directory_iterator (folder))
        given = ::lchown (entry.path().c_str(), nobody, nobody) == 0 && given;
    return given;
}

bool becomeNobody() { return ::setgroups (0, nullptr) == 0 && ::setgid (nobody) == 0 && ::setuid (nobody) == 0; }

/** Sets up the situation in the child process this runs in, saves, and answers what the
    file holds afterwards. */
std::string saveInSituation (const FailedSaveCase& c, const fs::path& root)
{
    if (needsADiskOfItsOwn (c.situation) && !mountSmallDisk (root))
        return noDiskOfItsOwn;

    const auto configFolder = root / "config";
    const auto file = pathOf (c.saved, configFolder);
    layOut (c.saved, file);

    const bool dropsPrivileges = hasAReadOnlyFolder (c.situation) && ::geteuid() == 0;
    if (dropsPrivileges && !giveToNobody (configFolder))
        return "could not hand the files over";

    const bool filled = c.situation == Situation::fullDisk ? fill (root, 0, false)
                        : needsADiskOfItsOwn (c.situation) ? fill (root, 1, true)
                                                           : true;
    if (!filled)
        return "could not fill the disk";

    if (hasAReadOnlyFolder (c.situation))
        fs::permissions (file.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
    if (dropsPrivileges && !becomeNobody())
        return "could not drop privileges";

    if (c.situation == Situation::readOnlyFolderAndFileSizeLimit)
    {
        std::signal (SIGXFSZ, SIG_IGN);
        const rlimit limit { fileSizeLimitFor (c.saved), fileSizeLimitFor (c.saved) };
        if (::setrlimit (RLIMIT_FSIZE, &limit) != 0)
            return "could not limit the file size";
    }

    ::setenv ("XDG_CONFIG_HOME", configFolder.c_str(), 1);
    save (c.saved, file);
    return readBytes (file.string());
}

class SaveThatCannotBeWrittenWhole : public testing::TestWithParam<FailedSaveCase>
{
};

TEST_P (SaveThatCannotBeWrittenWhole, LeavesTheOldBytes)
{
    if (needsADiskOfItsOwn (GetParam().situation) && ::geteuid() != 0)
        GTEST_SKIP() << "mounting a disk of its own needs root";

    const ScratchFolder scratch (hasAReadOnlyFolder (GetParam().situation) ? folderEveryUserCanReach
                                                                           : fs::temp_directory_path());
    const auto held =
        runInChildWithin (std::chrono::seconds (10), [&] { return saveInSituation (GetParam(), scratch.root); });

    if (held == noDiskOfItsOwn)
        GTEST_SKIP() << "this machine does not let a test mount a disk of its own";

    ASSERT_TRUE (held.has_value()) << "the save blocked or failed in the child";
    EXPECT_TRUE (*held == oldTextOf (GetParam().saved))
        << "holds " << held->size() << " bytes: " << held->substr (0, 80);
}

INSTANTIATE_TEST_SUITE_P (
    Cases, SaveThatCannotBeWrittenWhole,
    testing::Values (FailedSaveCase { "Preset_ReadOnlyFolderAndFileSizeLimit", Saved::preset,
                                      Situation::readOnlyFolderAndFileSizeLimit },
                     FailedSaveCase { "GuiSettings_ReadOnlyFolderAndFileSizeLimit", Saved::guiSettings,
                                      Situation::readOnlyFolderAndFileSizeLimit },
                     FailedSaveCase { "UpdateState_ReadOnlyFolderAndFileSizeLimit", Saved::updateState,
                                      Situation::readOnlyFolderAndFileSizeLimit },
                     FailedSaveCase { "Preset_FullDisk", Saved::preset, Situation::fullDisk },
                     FailedSaveCase { "GuiSettings_FullDisk", Saved::guiSettings, Situation::fullDisk },
                     FailedSaveCase { "UpdateState_FullDisk", Saved::updateState, Situation::fullDisk },
                     FailedSaveCase { "Preset_ReadOnlyFolderOnAnAlmostFullDisk", Saved::preset,
                                      Situation::readOnlyFolderOnAnAlmostFullDisk },
                     FailedSaveCase { "PresetThroughALinkToNothing_AlmostFullDisk", Saved::presetThroughALinkToNothing,
                                      Situation::almostFullDisk }),
    CaseName());
} // namespace
