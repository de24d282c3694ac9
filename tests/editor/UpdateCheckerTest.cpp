/*
 * Tests the once-a-day gate on the update check, which keeps the last check day in a state file as
 * "day:::year". Every checker is built from a Settings and a GlobalData pointing at it. readState
 * returns a status code, isCheckDueOn returns 1 when a check is due and then rewrites the file
 * with the given day, and writeState returns its own code. The cases cover a missing, empty,
 * malformed or oversized file, a folder in its place, folder levels that cannot be created and a
 * missing home variable.
 */
#include <gtest/gtest.h>

#include "CaseName.h"

#include "TemporaryHome.h"
#include "editor/UpdateChecker.h"
#include "processor/GlobalData.h"
#include "processor/Settings.h"

namespace
{
enum class StateFile
{
    missing,
    text,
    folder
};

struct GateCase
{
    const char* name;
    StateFile stateFile;
    const char* text;
    int dayOfYear;
    int yearSince1900;
    // The status code readState is expected to return for this file.
    int readResult;
    bool due;

    friend void PrintTo (const GateCase& c, std::ostream* os) { *os << c.name; }
};

class UpdateGate : public testing::TestWithParam<GateCase>
{
protected:
    // Deletes any file left from before so each case starts from exactly the file it describes.
    void SetUp() override
    {
        home.updateStateFile().deleteFile();

        if (GetParam().stateFile == StateFile::text)
            home.updateStateFile().replaceWithText (GetParam().text);
        else if (GetParam().stateFile == StateFile::folder)
            home.updateStateFile().createDirectory();
    }

    // A new checker per call, so isCheckDueOn reads the file afresh and the result does not depend
    // on a checker that already read it.
    UpdateChecker makeChecker() { return UpdateChecker (&globalData, &settings); }

    TemporaryHome home;
    Settings settings;
    // Members are initialised in declaration order, so settings exists before globalData takes its
    // address.
    GlobalData globalData { &settings };
};

TEST_P (UpdateGate, ReadsDecidesAndRewritesOnlyWhenDue)
{
    const auto& c = GetParam();

    EXPECT_EQ (makeChecker().readState(), c.readResult);
    // Days are zero-based days of the year and years count from 1900.
    EXPECT_EQ (makeChecker().isCheckDueOn (c.dayOfYear, c.yearSince1900), c.due ? 1 : 0);

    const auto& file = home.updateStateFile();
    // A folder in the place of the file must be left as a folder, never replaced.
    if (c.stateFile == StateFile::folder)
        EXPECT_TRUE (file.isDirectory());
    else if (c.due)
        EXPECT_EQ (file.loadFileAsString(), juce::String (c.dayOfYear) + ":::" + juce::String (c.yearSince1900));
    else
        EXPECT_EQ (file.loadFileAsString(), c.text);
}

INSTANTIATE_TEST_SUITE_P (
    StateFiles, UpdateGate,
    testing::Values (GateCase { "NoFile", StateFile::missing, "", 344, 125, -10, true },
                     GateCase { "SameDay", StateFile::text, "344:::125", 344, 125, 1, false },
                     GateCase { "NextDay", StateFile::text, "344:::125", 345, 125, 1, true },
                     GateCase { "FirstDayOfNextYear", StateFile::text, "344:::125", 0, 126, 1, true },
                     GateCase { "ClockSetBackToAnEarlierDay", StateFile::text, "344:::125", 100, 124, 1, false },
                     GateCase { "ClockSetBackToALaterDay", StateFile::text, "344:::125", 350, 124, 1, true },
                     GateCase { "Empty", StateFile::text, "", 344, 125, -5, true },
                     GateCase { "NoColon", StateFile::text, "344125", 344, 125, -10, true },
                     GateCase { "NotNumbers", StateFile::text, "abc:::xyz", 344, 125, 1, true },
                     GateCase { "NothingBehindTheColons", StateFile::text, "12:::", 12, 125, 1, true },
                     GateCase { "ColonAtTheEnd", StateFile::text, "344:", 344, 125, -10, true },
                     GateCase { "ColonNextToLast", StateFile::text, "344:1", 344, 125, -10, true },
                     GateCase { "OnlyAColon", StateFile::text, ":", 0, 125, -10, true },
                     GateCase { "NumbersBeyondInt", StateFile::text, "99999999999999999999:::99999999999999999999", 365,
                                125, 1, false },
                     GateCase { "FolderInItsPlace", StateFile::folder, "", 344, 125, 0, true }),
    CaseName());

class UpdateStateFile : public testing::Test
{
protected:
    TemporaryHome home;
    Settings settings;
    GlobalData globalData { &settings };
    // Declared last, so both addresses it receives point to members that are already constructed.
    UpdateChecker checker { &globalData, &settings };
};

TEST_F (UpdateStateFile, AFirstCheckMakesTheFoldersAndASecondOnTheSameDayIsNotDue)
{
    // Removes the whole configuration folder so the first check has to create every level on its
    // way to the file.
    home.configFolder().deleteRecursively();

    EXPECT_EQ (checker.isCheckDueOn (344, 125), 1);
    EXPECT_EQ (home.updateStateFile().loadFileAsString(), "344:::125");

    // A second checker reads the file the first one wrote, so the same day is not due again.
    UpdateChecker later (&globalData, &settings);
    EXPECT_EQ (later.isCheckDueOn (344, 125), 0);
}

TEST_F (UpdateStateFile, TheRealClockIsLocalDayOfYearAndYearsSince1900)
{
    home.updateStateFile().deleteFile();
    const auto now = juce::Time::getCurrentTime();

    // Uses the real local clock; the check below rebuilds the expected text from the same clock.
    EXPECT_EQ (checker.isCheckDue(), 1);
    EXPECT_EQ (home.updateStateFile().loadFileAsString(),
               juce::String (now.getDayOfYear()) + ":::" + juce::String (now.getYear() - 1900));
    // A checker made right after on the same day finds the file it just wrote and is not due.
    EXPECT_EQ (UpdateChecker (&globalData, &settings).isCheckDue(), 0);
}

TEST_F (UpdateStateFile, AFolderInItsPlaceMakesEveryCheckDue)
{
    home.updateStateFile().deleteFile();
    home.updateStateFile().createDirectory();

    // With a folder in the way nothing can be stored, so each checker finds the check due.
    EXPECT_EQ (checker.isCheckDueOn (344, 125), 1);
    EXPECT_EQ (UpdateChecker (&globalData, &settings).isCheckDueOn (344, 125), 1);
    EXPECT_TRUE (home.updateStateFile().isDirectory());
}

struct BlockedLevelCase
{
    // The two cases block the first and the second folder level in turn.
    const char* blockedLevel; // relative to HOME; a plain file stands where this folder should be
    int readResult;
    int writeResult;
};

TEST_F (UpdateStateFile, FolderLevelsThatCannotBeCreatedGiveTheirCodesAndMakeTheCheckDue)
{
    const BlockedLevelCase cases[] = {
        { ".config/Brekkon Audio Atelier", -3, -4 },
        { ".config/Brekkon Audio Atelier/Ambrivox", -4, -5 },
    };

    for (const auto& c : cases)
    {
        // Starts each case from no configuration folder at all, so only this case's blocker is in
        // the way.
        home.configFolder().deleteRecursively();
        const auto blocker = home.folder().getChildFile (c.blockedLevel);
        // Creates the parent folders so the blocking file can be written.
        blocker.getParentDirectory().createDirectory();
        blocker.replaceWithText ("in the way");

        std::stringstream text ("344:::125");
        EXPECT_EQ (checker.readState(), c.readResult) << c.blockedLevel;
        EXPECT_EQ (checker.writeState (text), c.writeResult) << c.blockedLevel;
        EXPECT_EQ (checker.isCheckDueOn (344, 125), 1) << c.blockedLevel;
        // The blocker keeps its text, showing that neither read nor write replaced it.
        EXPECT_EQ (blocker.loadFileAsString(), "in the way");
    }
}

// Without a local application-data folder nothing can be read or written; the stored day
// starts at 0 of year 0, so every editor makes the check.
TEST_F (UpdateStateFile, NoLocalAppDataFolderReadsNothingAndTheCheckIsDue)
{
    // Unsets HOME, so no local application-data folder can be found.
    home.setVariable ("HOME", std::nullopt);
    std::stringstream text ("344:::125");

    EXPECT_EQ (checker.readState(), 1);
    EXPECT_EQ (checker.writeState (text), 1);
    EXPECT_EQ (checker.isCheckDueOn (344, 125), 1);
    EXPECT_EQ (home.updateStateFile().loadFileAsString(), "365:::9999");
}
} // namespace
