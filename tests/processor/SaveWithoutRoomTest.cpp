#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <iterator>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <sstream>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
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

// Each save below either cannot be written whole, because the file-size limit stops it or the
// disk has no room for it, and must leave the file it was to replace with its bytes and make
// no file that was not there; or it lands on a file system that cannot claim disk blocks
// ahead, such as ramfs, and must be written all the same.

enum class Saved
{
    preset,
    presetThroughALinkToNothing,
    guiSettings,
    updateState
};

enum class Disk
{
    /** The scratch folder's own. */
    shared,
    /** A small tmpfs of the test's own, which can be filled. */
    small,
    /** A ramfs of the test's own, which has no way to claim blocks ahead. */
    ramfs
};

enum class RoomLeft
{
    plenty,
    /** Inodes and one page, less than the new text takes. */
    onePage,
    /** No page and no inode. */
    none
};

struct Situation
{
    Disk disk = Disk::shared;
    RoomLeft roomLeft = RoomLeft::plenty;
    /** A folder that is not writable, holding a file that is. */
    bool readOnlyFolder = false;
    /** A file-size limit below the new text's length. */
    bool fileSizeLimit = false;
    /** The disk answers a claim for blocks ahead as ramfs does, that it cannot. */
    bool cannotClaimAhead = false;
};

// In the order of Situation's fields: disk, room left, a read-only folder, a file-size limit, no claims ahead.
const Situation plainFolder {};
const Situation readOnlyFolderAndFileSizeLimit { Disk::shared, RoomLeft::plenty, true, true };
const Situation fullDisk { Disk::small, RoomLeft::none };
const Situation almostFullDisk { Disk::small, RoomLeft::onePage };
const Situation readOnlyFolderOnAnAlmostFullDisk { Disk::small, RoomLeft::onePage, true };
const Situation readOnlyFolderOnAnAlmostFullDiskThatCannotClaimAhead { Disk::small, RoomLeft::onePage, true, false,
                                                                       true };
const Situation ramfs { Disk::ramfs };
const Situation readOnlyFolderOnRamfs { Disk::ramfs, RoomLeft::plenty, true };

struct SaveCase
{
    const char* name;
    Saved saved;
    Situation situation;
};

void PrintTo (const SaveCase& c, std::ostream* out) { *out << c.name; }

constexpr uid_t nobody = 65534;
const std::string noDiskOfItsOwn = "no disk of its own";
const std::string noFile = "(no file)";

std::string oldTextOf (Saved saved)
{
    switch (saved)
    {
        case Saved::preset:
            return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<state size=\"0.5\"/>\r\n";
        case Saved::presetThroughALinkToNothing:
            return noFile;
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

/** What the file holds, read through a link; noFile when nothing is there. */
std::string heldBy (const fs::path& file)
{
    std::error_code ignored;
    return fs::exists (file, ignored) ? readBytes (file.string()) : noFile;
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

/** A disk of its own over the folder, seen by this process alone and gone when it ends. */
bool mountDiskOfItsOwn (Disk disk, const fs::path& folder)
{
    const bool small = disk == Disk::small;
    return ::unshare (CLONE_NEWNS) == 0 && ::mount (nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
           && ::mount (small ? "tmpfs" : "ramfs", folder.c_str(), small ? "tmpfs" : "ramfs", 0,
                       small ? "size=64k,nr_inodes=32,mode=0711" : "mode=0711")
                  == 0;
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

bool fillAsTheSituationSays (const Situation& situation, const fs::path& root)
{
    switch (situation.roomLeft)
    {
        case RoomLeft::plenty:
            return true;
        case RoomLeft::onePage:
            return fill (root, 1, true);
        case RoomLeft::none:
            return fill (root, 0, false);
    }
    return false;
}

/** From here on this process's claims for blocks ahead are answered as on ramfs: that the file
    system cannot make them. */
bool refuseClaimsAhead()
{
    sock_filter program[] = {
        BPF_STMT (BPF_LD | BPF_W | BPF_ABS, offsetof (seccomp_data, nr)),
        BPF_JUMP (BPF_JMP | BPF_JEQ | BPF_K, SYS_fallocate, 0, 1),
        BPF_STMT (BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EOPNOTSUPP & SECCOMP_RET_DATA)),
        BPF_STMT (BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog filter { static_cast<unsigned short> (std::size (program)), program };

    return ::prctl (PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0
           && ::prctl (PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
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
std::string saveInSituation (Saved saved, const Situation& situation, const fs::path& root)
{
    if (situation.disk != Disk::shared && !mountDiskOfItsOwn (situation.disk, root))
        return noDiskOfItsOwn;

    const auto configFolder = root / "config";
    const auto file = pathOf (saved, configFolder);
    layOut (saved, file);

    const bool dropsPrivileges = situation.readOnlyFolder && ::geteuid() == 0;
    if (dropsPrivileges && !giveToNobody (configFolder))
        return "could not hand the files over";

    if (!fillAsTheSituationSays (situation, root))
        return "could not fill the disk";

    if (situation.readOnlyFolder)
        fs::permissions (file.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
    if (dropsPrivileges && !becomeNobody())
        return "could not drop privileges";

    if (situation.fileSizeLimit)
    {
        std::signal (SIGXFSZ, SIG_IGN);
        const rlimit limit { fileSizeLimitFor (saved), fileSizeLimitFor (saved) };
        if (::setrlimit (RLIMIT_FSIZE, &limit) != 0)
            return "could not limit the file size";
    }

    if (situation.cannotClaimAhead && !refuseClaimsAhead())
        return "could not refuse claims for blocks ahead";

    ::setenv ("XDG_CONFIG_HOME", configFolder.c_str(), 1);
    save (saved, file);
    return heldBy (file);
}

/** What the file holds after the save in the situation, saved in a child process of its own
    so that its mounts, its user and its limits end with it. */
std::optional<std::string> heldAfterSaving (Saved saved, const Situation& situation)
{
    const ScratchFolder scratch (situation.readOnlyFolder ? folderEveryUserCanReach : fs::temp_directory_path());
    return runInChildWithin (std::chrono::seconds (10),
                             [&] { return saveInSituation (saved, situation, scratch.root); });
}

/** Saves in the case's situation first; skipped where this machine cannot make it. */
class SaveInASituation : public testing::TestWithParam<SaveCase>
{
protected:
    void SetUp() override
    {
        if (GetParam().situation.disk != Disk::shared && ::geteuid() != 0)
            GTEST_SKIP() << "mounting a disk of its own needs root";

        held = heldAfterSaving (GetParam().saved, GetParam().situation);

        if (held == noDiskOfItsOwn)
            GTEST_SKIP() << "this machine does not let a test mount a disk of its own";
        ASSERT_TRUE (held.has_value()) << "the save blocked or failed in the child";
    }

    std::string heldBytes() const
    {
        return "holds " + std::to_string (held->size()) + " bytes: " + held->substr (0, 80);
    }

    std::optional<std::string> held;
};

using SaveThatCannotBeWrittenWhole = SaveInASituation;

TEST_P (SaveThatCannotBeWrittenWhole, LeavesTheOldBytes)
{
    EXPECT_TRUE (*held == oldTextOf (GetParam().saved)) << heldBytes();
}

INSTANTIATE_TEST_SUITE_P (
    Cases, SaveThatCannotBeWrittenWhole,
    testing::Values (
        SaveCase { "Preset_ReadOnlyFolderAndFileSizeLimit", Saved::preset, readOnlyFolderAndFileSizeLimit },
        SaveCase { "GuiSettings_ReadOnlyFolderAndFileSizeLimit", Saved::guiSettings, readOnlyFolderAndFileSizeLimit },
        SaveCase { "UpdateState_ReadOnlyFolderAndFileSizeLimit", Saved::updateState, readOnlyFolderAndFileSizeLimit },
        SaveCase { "Preset_FullDisk", Saved::preset, fullDisk },
        SaveCase { "GuiSettings_FullDisk", Saved::guiSettings, fullDisk },
        SaveCase { "UpdateState_FullDisk", Saved::updateState, fullDisk },
        SaveCase { "Preset_ReadOnlyFolderOnAnAlmostFullDisk", Saved::preset, readOnlyFolderOnAnAlmostFullDisk },
        SaveCase { "PresetThroughALinkToNothing_AlmostFullDisk", Saved::presetThroughALinkToNothing, almostFullDisk },
        SaveCase { "Preset_ReadOnlyFolderOnAnAlmostFullDiskThatCannotClaimAhead", Saved::preset,
                   readOnlyFolderOnAnAlmostFullDiskThatCannotClaimAhead }),
    CaseName());

using SaveOnADiskThatCannotClaimAhead = SaveInASituation;

TEST_P (SaveOnADiskThatCannotClaimAhead, WritesTheNewText)
{
    const auto savedInAPlainFolder = heldAfterSaving (GetParam().saved, plainFolder);
    ASSERT_TRUE (savedInAPlainFolder.has_value() && *savedInAPlainFolder != oldTextOf (GetParam().saved));

    EXPECT_TRUE (*held == *savedInAPlainFolder) << heldBytes();
}

INSTANTIATE_TEST_SUITE_P (
    Cases, SaveOnADiskThatCannotClaimAhead,
    testing::Values (SaveCase { "Preset_ReadOnlyFolder", Saved::preset, readOnlyFolderOnRamfs },
                     SaveCase { "GuiSettings_ReadOnlyFolder", Saved::guiSettings, readOnlyFolderOnRamfs },
                     SaveCase { "UpdateState_ReadOnlyFolder", Saved::updateState, readOnlyFolderOnRamfs },
                     SaveCase { "PresetThroughALinkToNothing", Saved::presetThroughALinkToNothing, ramfs }),
    CaseName());
} // namespace
