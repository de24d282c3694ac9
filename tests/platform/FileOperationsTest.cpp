/*
 * Tests the platform file helpers against real files in a temporary home. renameWithoutReplacing
 * may move only onto a free name. copyFileReplacing must leave the target either wholly old or
 * wholly new, with no temporary file beside it. deleteFile removes plain files only. The
 * parameterised suites build source and target shapes with `make` and compare folder listings
 * before and after, so any stray or missing entry shows up.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "CaseName.h"
#include "platform/FileCopy.h"
#include "platform/FileDelete.h"
#include "platform/FileRename.h"
#include "TemporaryHome.h"
#include "TestFiles.h"

namespace
{
std::string pathOf (const juce::File& file) { return file.getFullPathName().toStdString(); }

enum class Kind
{
    none,
    file,
    emptyFolder,
    fullFolder
};

// Kind::fullFolder holds one file, inside.fxb, with the given content. Kind::none creates nothing,
// leaving the name free.
void make (const juce::File& place, Kind kind, const juce::String& content)
{
    switch (kind)
    {
        case Kind::file:
            writeFile (place, content);
            break;
        case Kind::emptyFolder:
            place.createDirectory();
            break;
        case Kind::fullFolder:
            writeFile (place.getChildFile ("inside.fxb"), content);
            break;
        case Kind::none:
            break;
    }
}

struct RenameCase
{
    const char* name;
    Kind source;
    Kind target;
    bool renamed;

    friend void PrintTo (const RenameCase& c, std::ostream* os) { *os << c.name; }
};

class RenameWithoutReplacing : public testing::TestWithParam<RenameCase>
{
};

TEST_P (RenameWithoutReplacing, MovesOnlyOntoAFreeName)
{
    const TemporaryHome home;
    const auto from = home.folder().getChildFile ("from");
    const auto to = home.folder().getChildFile ("to");
    make (from, GetParam().source, "source");
    make (to, GetParam().target, "target");
    const auto before = sortedNamesIn (home.folder());

    EXPECT_EQ (platform::renameWithoutReplacing (pathOf (from), pathOf (to)), GetParam().renamed);

    if (GetParam().renamed)
    {
        EXPECT_FALSE (from.exists());
        // A moved file keeps its content at `to`; a moved folder keeps it in inside.fxb under
        // `to`.
        const auto moved = GetParam().source == Kind::file ? to : to.getChildFile ("inside.fxb");
        EXPECT_EQ (moved.loadFileAsString(), "source");
        return;
    }

    // On refusal the listing is unchanged and every original file keeps its content, so a refused
    // rename neither moves nor overwrites anything.
    EXPECT_EQ (sortedNamesIn (home.folder()), before);
    if (GetParam().source == Kind::file)
    {
        EXPECT_EQ (from.loadFileAsString(), "source");
    }
    if (GetParam().target == Kind::file)
    {
        EXPECT_EQ (to.loadFileAsString(), "target");
    }
    if (GetParam().target == Kind::fullFolder)
    {
        EXPECT_EQ (to.getChildFile ("inside.fxb").loadFileAsString(), "target");
    }
}

// Only a free target name succeeds. Any existing file or folder, even an empty one, blocks the
// rename, and a missing source fails.
INSTANTIATE_TEST_SUITE_P (Cases, RenameWithoutReplacing,
                          testing::Values (RenameCase { "FileToFreeName", Kind::file, Kind::none, true },
                                           RenameCase { "FolderToFreeName", Kind::fullFolder, Kind::none, true },
                                           RenameCase { "FileOntoFile", Kind::file, Kind::file, false },
                                           RenameCase { "FileOntoEmptyFolder", Kind::file, Kind::emptyFolder, false },
                                           RenameCase { "FolderOntoEmptyFolder", Kind::fullFolder, Kind::emptyFolder,
                                                        false },
                                           RenameCase { "FolderOntoFile", Kind::fullFolder, Kind::file, false },
                                           RenameCase { "MissingSource", Kind::none, Kind::none, false }),
                          CaseName());

TEST (RenameWithoutReplacing, KeepsNamesOutsideAscii)
{
    const TemporaryHome home;
    // Both names contain bytes outside ASCII and are built from UTF-8. The conversion through
    // pathOf must keep those bytes intact for the rename to find the file.
    const auto from = home.folder().getChildFile (juce::String::fromUTF8 ("Hall \xc3\xa9t\xc3\xa9.fxb"));
    const auto to = home.folder().getChildFile (juce::String::fromUTF8 ("\xe5\xa4\xa7\xe5\xa0\x82.fxb"));
    writeFile (from, "x");

    ASSERT_TRUE (platform::renameWithoutReplacing (pathOf (from), pathOf (to)));
    EXPECT_EQ (to.loadFileAsString(), "x");
}

struct CopyCase
{
    const char* name;
    bool sourceExists;
    bool targetExists;
    bool copied;

    friend void PrintTo (const CopyCase& c, std::ostream* os) { *os << c.name; }
};

class CopyFileReplacing : public testing::TestWithParam<CopyCase>
{
};

TEST_P (CopyFileReplacing, LeavesTheTargetWholeEitherWay)
{
    const TemporaryHome home;
    const auto source = home.folder().getChildFile ("a").getChildFile ("Hall.fxb");
    const auto target = home.folder().getChildFile ("b").getChildFile ("Hall.fxb");
    // Only folder b is created up front. When sourceExists is false, folder a is absent as well.
    target.getParentDirectory().createDirectory();
    if (GetParam().sourceExists)
        make (source, Kind::file, "new content");
    if (GetParam().targetExists)
        make (target, Kind::file, "old content");

    EXPECT_EQ (platform::copyFileReplacing (pathOf (source), pathOf (target)), GetParam().copied);

    // A successful copy leaves the new content. A failed copy keeps any existing target's old
    // content and creates no file where there was none.
    if (GetParam().copied || GetParam().targetExists)
    {
        EXPECT_EQ (target.loadFileAsString(), GetParam().copied ? "new content" : "old content");
    }
    else
    {
        EXPECT_FALSE (target.exists());
    }

    // No temporary file is left beside the target.
    EXPECT_EQ (sortedNamesIn (target.getParentDirectory()).size(), target.exists() ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P (Cases, CopyFileReplacing,
                          testing::Values (CopyCase { "NewTarget", true, false, true },
                                           CopyCase { "ExistingTarget", true, true, true },
                                           CopyCase { "VanishedSourceKeepsTarget", false, true, false },
                                           CopyCase { "VanishedSourceMakesNoEmptyFile", false, false, false }),
                          CaseName());

TEST (CopyFileReplacing, SameFileStaysIntact)
{
    const TemporaryHome home;
    const auto folder = home.folder().getChildFile ("Presets");
    folder.createDirectory();
    const auto file = folder.getChildFile ("Hall.fxb");
    writeFile (file, "content");

    // Copying a file onto itself reports success, keeps the content and leaves exactly one entry
    // in the folder.
    EXPECT_TRUE (platform::copyFileReplacing (pathOf (file), pathOf (file)));
    EXPECT_EQ (file.loadFileAsString(), "content");
    EXPECT_EQ (sortedNamesIn (folder), juce::StringArray ("Hall.fxb"));
}

TEST (CopyFileReplacing, RefusesAFifoWithoutBlocking)
{
    const TemporaryHome home;
    const auto fifo = home.folder().getChildFile ("pipe.fxb");
    const auto target = home.folder().getChildFile ("target.fxb");
    // Opening a FIFO for reading blocks until a writer opens it. This test therefore finishes only
    // if the copy refuses the FIFO without such an open.
    ASSERT_EQ (::mkfifo (pathOf (fifo).c_str(), 0600), 0);

    EXPECT_FALSE (platform::copyFileReplacing (pathOf (fifo), pathOf (target)));
    EXPECT_FALSE (target.exists());
}

TEST (CopyFileReplacing, UnreadableSourceKeepsTarget)
{
    const TemporaryHome home;
    const auto source = home.folder().getChildFile ("folder.fxb");
    const auto target = home.folder().getChildFile ("target.fxb");
    // The source is a folder with a file-like name. It cannot be copied as a file, and the
    // existing target must stay as it was.
    source.createDirectory();
    writeFile (target, "old content");

    EXPECT_FALSE (platform::copyFileReplacing (pathOf (source), pathOf (target)));
    EXPECT_EQ (target.loadFileAsString(), "old content");
}

TEST (DeleteFile, RemovesFilesButNeverFolders)
{
    const TemporaryHome home;
    const auto file = home.folder().getChildFile ("Hall.fxb");
    const auto emptyFolder = home.folder().getChildFile ("Empty");
    const auto fullFolder = home.folder().getChildFile ("Full");
    writeFile (file, "x");
    emptyFolder.createDirectory();
    writeFile (fullFolder.getChildFile ("inside.fxb"), "y");

    // The order matters. The file is deleted once; both folders are refused whatever they hold;
    // the second delete of the file fails because it is already gone.
    EXPECT_TRUE (platform::deleteFile (pathOf (file)));
    EXPECT_FALSE (platform::deleteFile (pathOf (emptyFolder)));
    EXPECT_FALSE (platform::deleteFile (pathOf (fullFolder)));
    EXPECT_FALSE (platform::deleteFile (pathOf (file)));

    EXPECT_FALSE (file.exists());
    EXPECT_TRUE (emptyFolder.isDirectory());
    EXPECT_TRUE (fullFolder.getChildFile ("inside.fxb").existsAsFile());
}
} // namespace
