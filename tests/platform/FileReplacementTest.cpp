#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "CaseName.h"
#include "platform/FileReplacement.h"

namespace
{
namespace fs = std::filesystem;

std::string contentOf (const fs::path& file)
{
    std::ifstream in (file, std::ios::binary);
    return { std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char>() };
}

void writeText (const fs::path& file, const std::string& text) { std::ofstream (file, std::ios::binary) << text; }

fs::perms permissionsOf (const fs::path& file) { return fs::status (file).permissions(); }

/** A folder of its own under /tmp that anyone may enter, removed afterwards. */
struct ScratchFolder
{
    ScratchFolder()
    {
        char name[] = "/tmp/ambrivox-replace-XXXXXX";
        root = mkdtemp (name);
        fs::permissions (root, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    }

    ~ScratchFolder()
    {
        std::error_code ignored;
        for (const auto& entry : fs::recursive_directory_iterator (root, ignored))
            if (entry.is_directory (ignored) && !entry.is_symlink (ignored))
                fs::permissions (entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all (root, ignored);
    }

    fs::path root;
};

struct ReplacementCase
{
    const char* name;
    /** Lays out the files and answers the path to replace. */
    std::function<fs::path (const fs::path& root)> layOut;
    /** Checks the result, given the same root. */
    std::function<void (const fs::path& root)> check;
};

void PrintTo (const ReplacementCase& c, std::ostream* out) { *out << c.name; }

const std::string oldText = "Size = 0;\n";
const std::string newText = "Size = 0.75;\nKnob Resolution = 0;\n";

const ReplacementCase replacementCases[] = {
    { "link_to_a_file_in_another_folder",
      [] (const fs::path& root)
      {
          fs::create_directories (root / "elsewhere");
          writeText (root / "elsewhere" / "real.txt", oldText);
          fs::create_symlink (root / "elsewhere" / "real.txt", root / "settings.txt");
          return root / "settings.txt";
      },
      [] (const fs::path& root)
      {
          EXPECT_TRUE (fs::is_symlink (root / "settings.txt"));
          EXPECT_EQ (contentOf (root / "elsewhere" / "real.txt"), newText);
      } },
    { "relative_link",
      [] (const fs::path& root)
      {
          fs::create_directories (root / "a");
          fs::create_directories (root / "b");
          writeText (root / "b" / "real.txt", oldText);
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
          fs::create_symlink (root / "real.txt", root / "settings.txt");
          return root / "settings.txt";
      },
      [] (const fs::path& root)
      {
          EXPECT_TRUE (fs::is_symlink (root / "settings.txt"));
          EXPECT_EQ (contentOf (root / "real.txt"), newText);
      } },
    { "file_readable_by_its_owner_alone",
      [] (const fs::path& root)
      {
          writeText (root / "settings.txt", oldText);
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

class FileReplacement : public testing::TestWithParam<ReplacementCase>
{
};

TEST_P (FileReplacement, ReplacesTheContentAndKeepsLinksAndMode)
{
    const ScratchFolder scratch;
    const auto path = GetParam().layOut (scratch.root);

    EXPECT_TRUE (platform::replaceFileContents (path.string(), newText));
    GetParam().check (scratch.root);

    for (const auto& entry : fs::recursive_directory_iterator (scratch.root))
        EXPECT_EQ (entry.path().filename().string().rfind (".", 0), std::string::npos)
            << "left behind: " << entry.path();
}

INSTANTIATE_TEST_SUITE_P (Cases, FileReplacement, testing::ValuesIn (replacementCases), CaseName());

/** Runs the function as a user without privileges, so that folder permissions hold: in a child
    process as "nobody" when this one runs as root. Answers what the function answered. */
bool asUnprivilegedUser (const std::function<bool()>& function, const fs::path& ownedFolder)
{
    if (geteuid() != 0)
        return function();

    constexpr uid_t nobody = 65534;
    for (const auto& entry : fs::recursive_directory_iterator (ownedFolder))
        EXPECT_EQ (lchown (entry.path().c_str(), nobody, nobody), 0);
    EXPECT_EQ (lchown (ownedFolder.c_str(), nobody, nobody), 0);

    const auto child = fork();
    if (child == 0)
        _exit (setgid (nobody) == 0 && setuid (nobody) == 0 && function() ? 0 : 1);

    int status = 0;
    waitpid (child, &status, 0);
    return WIFEXITED (status) && WEXITSTATUS (status) == 0;
}

TEST (FileReplacement, WritesInPlaceWhenNoTemporaryFileCanBeMadeBesideIt)
{
    const ScratchFolder scratch;
    const auto folder = scratch.root / "settings";
    fs::create_directories (folder);
    writeText (folder / "settings.txt", oldText);
    fs::permissions (folder / "settings.txt", fs::perms::owner_read | fs::perms::owner_write);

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
    EXPECT_EQ (std::distance (fs::directory_iterator (folder), fs::directory_iterator()), 1);
}
} // namespace
