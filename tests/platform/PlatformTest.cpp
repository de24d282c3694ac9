/*
 * Checks three platform helpers against a throwaway home folder: where the app data folders
 * resolve from XDG variables or HOME, how appendPath joins two path levels, and what listFolder
 * returns. The folder expectations rely on TemporaryHome making its folder the home, so the
 * fallbacks are that folder plus /.config and /.local/share.
 */
#include <gtest/gtest.h>

#include "platform/AppDataFolders.h"
#include "platform/FolderListing.h"
#include "platform/PathJoin.h"
#include "TemporaryHome.h"

namespace
{
TEST (AppDataFolders, FollowXdgVariablesElseHome)
{
    TemporaryHome home;
    const auto homePath = home.folder().getFullPathName().toStdString();

    EXPECT_EQ (platform::localAppDataFolder(), homePath + "/.config");
    EXPECT_EQ (platform::commonAppDataFolder(), homePath + "/.local/share");

    home.setVariable ("XDG_CONFIG_HOME", "/tmp/config-here");
    home.setVariable ("XDG_DATA_HOME", "/tmp/data-here");
    EXPECT_EQ (platform::localAppDataFolder(), "/tmp/config-here");
    EXPECT_EQ (platform::commonAppDataFolder(), "/tmp/data-here");

    // Relative and empty values do not count.
    home.setVariable ("XDG_CONFIG_HOME", "relative/config");
    home.setVariable ("XDG_DATA_HOME", "");
    EXPECT_EQ (platform::localAppDataFolder(), homePath + "/.config");
    EXPECT_EQ (platform::commonAppDataFolder(), homePath + "/.local/share");
}

TEST (AppDataFolders, FailWithoutHome)
{
    TemporaryHome home;
    // With HOME taken away there is no fallback, so both folders come back as empty optionals
    // rather than as a path.
    home.setVariable ("HOME", std::nullopt);

    EXPECT_FALSE (platform::localAppDataFolder().has_value());
    EXPECT_FALSE (platform::commonAppDataFolder().has_value());

    // An absolute XDG_CONFIG_HOME still answers without HOME, so the variable is read before HOME
    // is needed.
    home.setVariable ("XDG_CONFIG_HOME", "/tmp/config-here");
    EXPECT_EQ (platform::localAppDataFolder(), "/tmp/config-here");
}

struct JoinCase
{
    const char* folder;
    const char* level;
    const char* joined;
};

TEST (PathJoin, PutsExactlyOneSeparatorBetweenLevels)
{
    // The cases cover a trailing slash on the folder, a leading slash on the level, an empty level
    // (folder unchanged), the root folder, an empty folder (level unchanged) and a level holding
    // its own separator, which is kept.
    const JoinCase cases[] = {
        { "/a", "b", "/a/b" }, { "/a/", "b", "/a/b" }, { "/a", "/b", "/a/b" },    { "/a", "", "/a" },
        { "/", "b", "/b" },    { "", "b", "b" },       { "/a", "b/c", "/a/b/c" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (platform::appendPath (c.folder, c.level), c.joined);
}

TEST (FolderListing, ListsFoldersAndFilesSortedByNameWithoutLetterCase)
{
    const TemporaryHome home;
    const auto folder = home.folder().getChildFile ("listing");
    folder.getChildFile ("B").createDirectory();
    folder.getChildFile ("a").createDirectory();
    folder.getChildFile (".hiddenFolder").createDirectory();
    folder.getChildFile ("x.fxb").replaceWithText ("x");
    folder.getChildFile ("Readme.txt").replaceWithText ("r");
    folder.getChildFile (".dotfile").replaceWithText ("d");

    // The expected order puts dot names first and ignores case, so "a" comes before "B"; hidden
    // entries are listed, and folders and files are mixed by name rather than grouped.
    const auto entries = platform::listFolder (folder.getFullPathName().toStdString());

    std::vector<std::pair<std::string, bool>> listed;
    for (const auto& entry : entries)
        listed.emplace_back (entry.name, entry.isFolder);

    const std::vector<std::pair<std::string, bool>> expected = {
        { ".dotfile", false }, { ".hiddenFolder", true }, { "a", true },
        { "B", true },         { "Readme.txt", false },   { "x.fxb", false },
    };
    EXPECT_EQ (listed, expected);
}

TEST (FolderListing, MissingFolderListsNothing)
{
    const TemporaryHome home;
    // A missing folder and an empty path both give an empty listing rather than an error.
    EXPECT_TRUE (platform::listFolder (home.folder().getChildFile ("missing").getFullPathName().toStdString()).empty());
    EXPECT_TRUE (platform::listFolder ("").empty());
}
} // namespace
