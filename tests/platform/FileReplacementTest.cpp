/*
 * Checks platform::replaceFileContents against a scratch folder that each case lays out: through
 * chains of absolute, relative and dangling links, with restrictive modes, in a folder the caller
 * cannot write, and against a path held by a pipe, socket or device. Table-driven cases pair a
 * layOut step, which returns the path to pass, with a check step run afterwards on the same root.
 * Every test also counts the folder's entries or looks for dot-named leftovers, so a stray
 * temporary file fails it. When run as root, tests that need folder permissions to bind drop to
 * the unprivileged user in a forked child.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include "CaseName.h"
#include "ChildWithinTimeLimit.h"
#include "platform/FileReplacement.h"
#include "ScratchFolder.h"
#include "SocketFile.h"

namespace
{
namespace fs = std::filesystem;

// Reads the whole file as raw bytes; a file that cannot be opened reads as an empty string.
std::string contentOf (const fs::path& file)
{
    std::ifstream in (file, std::ios::binary);
    return { std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char>() };
}

// Creates or truncates the file; binary mode keeps the text byte for byte.
void writeText (const fs::path& file, const std::string& text) { std::ofstream (file, std::ios::binary) << text; }

// fs::status follows links, so for a link this answers the mode of the file it leads to.
fs::perms permissionsOf (const fs::path& file) { return fs::status (file).permissions(); }

// One row of the parameterised replacement test.
struct ReplacementCase
{
    // Printed by PrintTo below as the parameter's name in test output.
    const char* name;
    /** Lays out the files and answers the path to replace. */
    std::function<fs::path (const fs::path& root)> layOut;
    /** Checks the result, given the same root. */
    std::function<void (const fs::path& root)> check;
};

// Found by googletest through argument-dependent lookup when it prints a ReplacementCase.
void PrintTo (const ReplacementCase& c, std::ostream* out) { *out << c.name; }

const std::string oldText = "Size = 0;\n";
// Differs from oldText, so each check can tell whether the content was actually replaced.
const std::string newText = "Size = 0.75;\nKnob Resolution = 0;\n";

const ReplacementCase replacementCases[] = {
    { "link_to_a_file_in_another_folder",
      [] (const fs::path& root)
      {
          fs::create_directories (root / "elsewhere");
          writeText (root / "elsewhere" / "real.txt", oldText);
          // An absolute link; the check expects it still to be a link afterwards, with the new
          // text in the file it leads to.
          fs::create_symlink (root / "elsewhere" / "real.txt", root / "settings.txt");
          return root / "settings.txt";
      },
      [] (const fs::path& root)
      {
          // Replacing the link itself with a regular file would fail here, even if the content
          // were right.
          EXPECT_TRUE (fs::is_symlink (root / "settings.txt"));
          EXPECT_EQ (contentOf (root / "elsewhere" / "real.txt"), newText);
      } },
    { "relative_link",
      [] (const fs::path& root)
      {
          fs::create_directories (root / "a");
          fs::create_directories (root / "b");
          writeText (root / "b" / "real.txt", oldText);
          // A relative target resolves from the link's own folder: a/../b/real.txt is
          // root/b/real.txt.
          fs::create_symlink ("../b/real.txt", root / "a" / "settings.txt");
          return root / "a" / "settings.txt";
      },
      [] (const fs::path& root)
      {
          EXPECT_TRUE (fs::is_symlink (root / "a" / "settings.txt"));
          EXPECT_EQ (contentOf (root / "b" / "real.txt"), newText);
      } },
    { "link_to_a_link",
      [] (const fs::path& root)
      {
          writeText (root / "real.txt", oldText);
          fs::create_symlink (root / "real.txt", root / "middle.txt");
          // Two hops: settings.txt leads to middle.txt, which leads to real.txt; both links must
          // survive.
          fs::create_symlink (root / "middle.txt", root / "settings.txt");
          return root / "settings.txt";
      },
      [] (const fs::path& root)
      {
          EXPECT_TRUE (fs::is_symlink (root / "settings.txt"));
          EXPECT_TRUE (fs::is_symlink (root / "middle.txt"));
          EXPECT_EQ (contentOf (root / "real.txt"), newText);
      } },
    { "link_whose_target_does_not_exist_yet",
      [] (const fs::path& root)
      {
          // A dangling link: the write has to create real.txt through it rather than put a file
          // where the link is.
          fs::create_symlink (root / "real.txt", root / "settings.txt");
          return root / "settings.txt";
      },
      [] (const fs::path& root)
      {
          EXPECT_TRUE (fs::is_symlink (root / "settings.txt"));
          EXPECT_EQ (contentOf (root / "real.txt"), newText);
      } },
    { "relative_link_whose_target_in_another_folder_does_not_exist_yet",
      [] (const fs::path& root)
      {
          fs::create_directories (root / "a");
          fs::create_directories (root / "b");
          fs::create_symlink ("../b/real.txt", root / "a" / "settings.txt");
          return root / "a" / "settings.txt";
      },
      [] (const fs::path& root)
      {
          EXPECT_TRUE (fs::is_symlink (root / "a" / "settings.txt"));
          EXPECT_EQ (contentOf (root / "b" / "real.txt"), newText);
          // Folder a must hold only the link, so nothing was created next to the link instead of
          // next to the target.
          EXPECT_EQ (std::distance (fs::directory_iterator (root / "a"), fs::directory_iterator()), 1);
      } },
    { "chain_of_relative_links_whose_last_target_does_not_exist_yet",
      [] (const fs::path& root)
      {
          fs::create_directories (root / "a" / "b");
          // Each hop resolves from its own folder: a/b/middle.txt, then a/b/../real.txt, which is
          // root/a/real.txt; that is where the check expects the file.
          fs::create_symlink ("b/middle.txt", root / "a" / "settings.txt");
          fs::create_symlink ("../real.txt", root / "a" / "b" / "middle.txt");
          return root / "a" / "settings.txt";
      },
      [] (const fs::path& root)
      {
          EXPECT_TRUE (fs::is_symlink (root / "a" / "settings.txt"));
          EXPECT_TRUE (fs::is_symlink (root / "a" / "b" / "middle.txt"));
          EXPECT_EQ (contentOf (root / "a" / "real.txt"), newText);
      } },
    { "file_readable_by_its_owner_alone",
      [] (const fs::path& root)
      {
          writeText (root / "settings.txt", oldText);
          // Mode 0600; the check expects exactly this mode afterwards, not the mode a newly
          // created file would get.
          fs::permissions (root / "settings.txt", fs::perms::owner_read | fs::perms::owner_write);
          return root / "settings.txt";
      },
      [] (const fs::path& root)
      {
          EXPECT_EQ (permissionsOf (root / "settings.txt"), fs::perms::owner_read | fs::perms::owner_write);
          EXPECT_EQ (contentOf (root / "settings.txt"), newText);
      } },
    { "file_shared_with_its_group",
      [] (const fs::path& root)
      {
          writeText (root / "settings.txt", oldText);
          fs::permissions (root / "settings.txt", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read
                                                      | fs::perms::group_write);
          return root / "settings.txt";
      },
      [] (const fs::path& root)
      {
          EXPECT_EQ (permissionsOf (root / "settings.txt"),
                     fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::group_write);
          EXPECT_EQ (contentOf (root / "settings.txt"), newText);
      } },
};

// Empty fixture; each case brings its own layout and check.
class FileReplacement : public testing::TestWithParam<ReplacementCase>
{
};

TEST_P (FileReplacement, ReplacesTheContentAndKeepsLinksAndMode)
{
    // Each run gets its own scratch folder, so cases cannot see each other's files.
    const ScratchFolder scratch (fs::temp_directory_path());
    const auto path = GetParam().layOut (scratch.root);

    EXPECT_TRUE (platform::replaceFileContents (path.string(), newText));
    GetParam().check (scratch.root);

    // Any entry anywhere under the root whose name starts with a dot counts as left behind: rfind
    // with position 0 only looks at the first character, so "settings.txt" gives npos and ".x"
    // gives 0.
    for (const auto& entry : fs::recursive_directory_iterator (scratch.root))
        EXPECT_EQ (entry.path().filename().string().rfind (".", 0), std::string::npos)
            << "left behind: " << entry.path();
}

INSTANTIATE_TEST_SUITE_P (Cases, FileReplacement, testing::ValuesIn (replacementCases), CaseName());

// One length of link chain and whether the write should get through it.
struct LinkChainCase
{
    const char* name;
    /** How many links lead from the path to the file, which does not exist yet. */
    int links;
    // Whether the call should answer true and create real.txt.
    bool written;
};

void PrintTo (const LinkChainCase& c, std::ostream* out) { *out << c.name; }

class LinkChain : public testing::TestWithParam<LinkChainCase>
{
};

// As far as the system itself follows links in a path, and no further.
TEST_P (LinkChain, IsFollowedAsFarAsTheSystemFollowsIt)
{
    const ScratchFolder scratch (fs::temp_directory_path());
    const auto linkNumber = [&] (int n) { return scratch.root / ("link " + std::to_string (n)); };
    // Link n leads to link n + 1 and the last one to real.txt; with links = 3: link 1, link 2,
    // link 3, real.txt.
    for (int n = 1; n <= GetParam().links; ++n)
        fs::create_symlink (n < GetParam().links ? linkNumber (n + 1) : scratch.root / "real.txt", linkNumber (n));

    EXPECT_EQ (platform::replaceFileContents (linkNumber (1).string(), newText), GetParam().written);
    EXPECT_EQ (fs::exists (scratch.root / "real.txt"), GetParam().written);
    // One entry per link, plus real.txt only when written; a refused call must leave no file
    // behind.
    EXPECT_EQ (std::distance (fs::directory_iterator (scratch.root), fs::directory_iterator()),
               GetParam().links + (GetParam().written ? 1 : 0));
}

// The two lengths sit either side of how far the system follows links, as the case names state.
INSTANTIATE_TEST_SUITE_P (Lengths, LinkChain,
                          testing::Values (LinkChainCase { "AsLongAsTheSystemFollows", 40, true },
                                           LinkChainCase { "OneLinkLonger", 41, false }),
                          CaseName());

TEST (LinkChain, ThatLeadsRoundInALoopIsRefusedAndLeftAsItWas)
{
    const ScratchFolder scratch (fs::temp_directory_path());
    // a and b lead to each other, so resolving either never reaches a file.
    fs::create_symlink (scratch.root / "b", scratch.root / "a");
    fs::create_symlink (scratch.root / "a", scratch.root / "b");

    EXPECT_FALSE (platform::replaceFileContents ((scratch.root / "a").string(), newText));
    // Both links must keep their targets and no third entry may appear.
    EXPECT_EQ (fs::read_symlink (scratch.root / "a"), scratch.root / "b");
    EXPECT_EQ (fs::read_symlink (scratch.root / "b"), scratch.root / "a");
    EXPECT_EQ (std::distance (fs::directory_iterator (scratch.root), fs::directory_iterator()), 2);
}

/** Runs the function as a user without privileges, so that folder permissions hold: in a child
    process as "nobody" when this one runs as root. Answers what the function answered. */
bool asUnprivilegedUser (const std::function<bool()>& function, const fs::path& ownedFolder)
{
    if (geteuid() != 0)
        return function();

    // The user and group id used for nobody.
    constexpr uid_t nobody = 65534;
    for (const auto& entry : fs::recursive_directory_iterator (ownedFolder))
        EXPECT_EQ (lchown (entry.path().c_str(), nobody, nobody), 0);
    EXPECT_EQ (lchown (ownedFolder.c_str(), nobody, nobody), 0);

    // The child drops privileges for good, so the function runs there and the parent keeps root.
    const auto child = fork();
    if (child == 0)
        _exit (setgid (nobody) == 0 && setuid (nobody) == 0 && function() ? 0 : 1);

    int status = 0;
    waitpid (child, &status, 0);
    // True only when the child ended normally with status 0, which it gives only when the function
    // answered true.
    return WIFEXITED (status) && WEXITSTATUS (status) == 0;
}

TEST (FileReplacement, WritesInPlaceWhenNoTemporaryFileCanBeMadeBesideIt)
{
    const ScratchFolder scratch;
    const auto folder = scratch.root / "settings";
    fs::create_directories (folder);
    writeText (folder / "settings.txt", oldText);
    // The owner can still write the file itself, so an in-place write is possible even though the
    // folder is read-only.
    fs::permissions (folder / "settings.txt", fs::perms::owner_read | fs::perms::owner_write);

    // r-x for everyone: the folder can be listed and entered, but no entry can be created in it.
    const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec
                          | fs::perms::others_read | fs::perms::others_exec;
    const auto written = asUnprivilegedUser (
        [&]
        {
            fs::permissions (folder, readOnly);
            return platform::replaceFileContents ((folder / "settings.txt").string(), newText);
        },
        folder);

    EXPECT_TRUE (written);
    EXPECT_EQ (contentOf (folder / "settings.txt"), newText);
    // Only settings.txt remains: no temporary file was made or left.
    EXPECT_EQ (std::distance (fs::directory_iterator (folder), fs::directory_iterator()), 1);
}

/** What is at the path: its kind and, for a link, its target and what is there. */
std::string whatIsAt (const fs::path& path)
{
    std::error_code ignored;
    // The error code keeps a missing path from throwing; it reads as "nothing" below.
    const auto status = fs::symlink_status (path, ignored);
    if (fs::is_symlink (status))
    {
        const auto target = fs::read_symlink (path, ignored);
        // For the link made by link_to_a_named_pipe this gives "link to <root>/pipe, a named
        // pipe".
        return "link to " + target.string() + ", a " + whatIsAt (target);
    }
    if (fs::is_fifo (status))
        return "named pipe";
    if (fs::is_socket (status))
        return "socket";
    if (fs::is_character_file (status))
        return "device";
    return fs::exists (status) ? "other" : "nothing";
}

// One row of the occupied-path test: a path that a replacement must refuse without blocking.
struct OccupiedCase
{
    const char* name;
    /** Puts something that is not a file under root / "settings.txt", or elsewhere behind a
        link of that name; false when this machine does not allow making it. */
    std::function<bool (const fs::path& root)> occupy;
    /** The test holds the pipe's reading end open, so that anything written would wait there. */
    bool withAReader = false;
    /** The folder cannot be written, so no temporary file can be made beside the target. */
    bool folderWithoutWriteAccess = false;
};

void PrintTo (const OccupiedCase& c, std::ostream* out) { *out << c.name; }

/** A pipe that anyone may open, so that a writer without privileges would reach it too. */
bool makePipe (const fs::path& path)
{
    // Fails when something already exists at the path.
    if (mkfifo (path.c_str(), 0666) != 0)
        return false;
    // Sets exactly rw for owner, group and others, whatever the umask left of 0666.
    fs::permissions (path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read
                               | fs::perms::group_write | fs::perms::others_read | fs::perms::others_write);
    return true;
}

const OccupiedCase occupiedCases[] = {
    { "named_pipe", [] (const fs::path& root) { return makePipe (root / "settings.txt"); } },
    { "named_pipe_with_a_reader", [] (const fs::path& root) { return makePipe (root / "settings.txt"); }, true },
    { "named_pipe_in_a_folder_without_write_access",
      [] (const fs::path& root) { return makePipe (root / "settings.txt"); }, true, true },
    { "link_to_a_named_pipe",
      [] (const fs::path& root)
      {
          fs::create_symlink (root / "pipe", root / "settings.txt");
          return makePipe (root / "pipe");
      },
      true },
    { "socket", [] (const fs::path& root) { return makeSocketFile (root / "settings.txt"); } },
    // A device of its own, like /dev/zero: one a faulty write could replace without harm.
    { "link_to_a_device",
      [] (const fs::path& root)
      {
          fs::create_symlink (root / "zero", root / "settings.txt");
          // Making a device node needs privilege; when mknod fails, the case answers false and the
          // test is skipped.
          return mknod ((root / "zero").c_str(), S_IFCHR | 0666, makedev (1, 5)) == 0;
      } },
};

class OccupiedPlace : public testing::TestWithParam<OccupiedCase>
{
};

TEST_P (OccupiedPlace, IsLeftAsItWasWithoutWaiting)
{
    const auto& c = GetParam();
    // Where the scratch folder goes depends on folderWithoutWriteAccess.
    const ScratchFolder scratch (c.folderWithoutWriteAccess ? folderEveryUserCanReach : fs::temp_directory_path());
    if (!c.occupy (scratch.root))
        GTEST_SKIP() << "cannot be made on this machine";

    const auto path = scratch.root / "settings.txt";
    // For a link this is its target, the place where a reader has to open.
    const auto pipe = fs::is_symlink (path) ? fs::read_symlink (path) : path;
    // O_NONBLOCK lets opening a FIFO for reading return at once even though no writer has it open
    // yet.
    const int reader = c.withAReader ? open (pipe.c_str(), O_RDONLY | O_NONBLOCK) : -1;
    // Snapshot of the kind and link targets, compared after the call.
    const auto before = whatIsAt (path);
    const auto entriesBefore = std::distance (fs::directory_iterator (scratch.root), fs::directory_iterator());

    if (c.folderWithoutWriteAccess && geteuid() == 0)
    {
        constexpr uid_t nobody = 65534;
        // The folder then belongs to nobody, so the child, once running as nobody, may change its
        // mode below.
        EXPECT_EQ (lchown (scratch.root.c_str(), nobody, nobody), 0);
    }

    // An empty answer, which reads as "blocked" below, means the child gave no answer within ten
    // seconds.
    const auto answer = runInChildWithin (
        std::chrono::seconds (10),
        [&]
        {
            if (c.folderWithoutWriteAccess)
            {
                // Group before user, as in asUnprivilegedUser.
                if (geteuid() == 0 && (setgid (65534) != 0 || setuid (65534) != 0))
                    return std::string ("could not drop privileges");
                // r-x for the owner alone: no entry can be made in the folder, not even by its
                // owner.
                fs::permissions (scratch.root, fs::perms::owner_read | fs::perms::owner_exec);
            }
            return std::string (platform::replaceFileContents (path.string(), newText) ? "written" : "refused");
        });

    // The child took the folder's write access; the scratch folder's own clean-up needs it.
    fs::permissions (scratch.root, fs::perms::owner_all, fs::perm_options::add);

    // The call must answer false: neither write nor block.
    EXPECT_EQ (answer.value_or ("blocked"), "refused");
    EXPECT_EQ (whatIsAt (path), before);
    EXPECT_EQ (std::distance (fs::directory_iterator (scratch.root), fs::directory_iterator()), entriesBefore);

    if (reader >= 0)
    {
        char buffer[64];
        // On the non-blocking reader, 0 or -1 means no bytes came; any data would mean the write
        // went into the pipe.
        EXPECT_LE (read (reader, buffer, sizeof (buffer)), 0) << "written into the pipe";
        close (reader);
    }
}

INSTANTIATE_TEST_SUITE_P (Kinds, OccupiedPlace, testing::ValuesIn (occupiedCases), CaseName());
} // namespace
