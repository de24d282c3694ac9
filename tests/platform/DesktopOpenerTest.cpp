/*
 * Tests platform::openWithDesktop, which hands a path or web address to an external opener
 * program. A target must reach the opener as one unchanged argument, with no shell in between.
 * Empty and option-like targets are refused. The call must leave no extra thread or unreaped child
 * behind, and a missing program is a plain failure. RecordingOpener and setDesktopOpenerProgram
 * point the opener at scripts that record or report what they received.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "CaseName.h"
#include "ProcessThreads.h"
#include "platform/DesktopOpener.h"
#include "RecordingOpener.h"
#include "TemporaryHome.h"

namespace
{
struct OpenerCase
{
    const char* name;
    const char* target;

    friend void PrintTo (const OpenerCase& c, std::ostream* os) { *os << c.name; }
};

class DesktopOpenerPassesTargetVerbatim : public testing::TestWithParam<OpenerCase>
{
};

TEST_P (DesktopOpenerPassesTargetVerbatim, AsOneArgumentWithoutAShell)
{
    TemporaryHome home;
    RecordingOpener opener (home.folder());
    const auto sideEffect = home.folder().getChildFile ("ran");
    // SIDE_EFFECT is replaced by a path in the temporary home. Any shell that interpreted the
    // target would create that file, so its absence shows none ran.
    const std::string target =
        juce::String (GetParam().target).replace ("SIDE_EFFECT", sideEffect.getFullPathName()).toStdString();

    ASSERT_TRUE (platform::openWithDesktop (target));

    // The expected record is the argument count, a newline, then the argument: exactly one
    // argument, equal to the target.
    EXPECT_EQ (opener.waitForRecord(), "1\n" + juce::String (target));
    EXPECT_FALSE (sideEffect.exists());
}

// The cases cover spaces, command substitution, backquotes, semicolons, a quote breakout and a web
// address.
INSTANTIATE_TEST_SUITE_P (Targets, DesktopOpenerPassesTargetVerbatim,
                          testing::Values (OpenerCase { "PlainFolder", "/tmp/Presets/Hall" },
                                           OpenerCase { "Space", "/tmp/Presets/Big Hall" },
                                           OpenerCase { "CommandSubstitution", "/tmp/$(touch SIDE_EFFECT)" },
                                           OpenerCase { "Backquotes", "/tmp/`touch SIDE_EFFECT`" },
                                           OpenerCase { "Semicolon", "/tmp/a; touch SIDE_EFFECT" },
                                           OpenerCase { "QuoteBreakout", "/tmp/\"; touch SIDE_EFFECT; \"" },
                                           OpenerCase { "WebAddress", "https://www.brekkon.example/ambrivox/" }),
                          CaseName());

TEST (DesktopOpener, RefusesEmptyAndOptionLikeTargets)
{
    TemporaryHome home;
    RecordingOpener opener (home.folder());

    // The 100 ms pause gives a wrongly started opener time to write its record before the check
    // that none exists.
    EXPECT_FALSE (platform::openWithDesktop (""));
    EXPECT_FALSE (platform::openWithDesktop ("--help"));
    std::this_thread::sleep_for (std::chrono::milliseconds (100));
    EXPECT_FALSE (opener.record.exists());
}

/** Reads the parent process id of a process; 0 when it is gone. */
pid_t parentOf (pid_t pid)
{
    // In /proc/<pid>/stat, the parent id is the second field after the command name's closing
    // parenthesis. Searching from the last ')' copes with names containing spaces or parentheses.
    // For example, "123 (sh) S 45 …" gives "S 45 …", then 45. A vanished process gives an empty
    // string and so 0.
    const auto stat = juce::File ("/proc/" + juce::String (pid) + "/stat").loadFileAsString();
    return stat.isEmpty() ? 0
                          : stat.fromLastOccurrenceOf (")", false, false)
                                .trim()
                                .fromFirstOccurrenceOf (" ", false, false)
                                .getIntValue();
}

// The opener keeps running for as long as the browser it starts, so it may outlive the
// plug-in: the call must leave nothing behind that waits for it or must be waited for.
TEST (DesktopOpener, LeavesNoThreadAndNoChildBehindWhileTheOpenerRuns)
{
    TemporaryHome home;
    const auto pidFile = home.folder().getChildFile ("opener.pid");
    const auto script = home.folder().getChildFile ("lingering-opener.sh");
    // The script writes its pid to a .part file and renames it, so the pid file only ever appears
    // complete. It then execs sleep, keeping the same pid alive for about a second.
    script.replaceWithText ("#!/bin/sh\necho $$ > \"" + pidFile.getFullPathName() + ".part\"\nmv \""
                                + pidFile.getFullPathName() + ".part\" \"" + pidFile.getFullPathName()
                                + "\"\nexec sleep 1\n",
                            false, false, "\n");
    script.setExecutePermission (true);
    platform::setDesktopOpenerProgram (script.getFullPathName().toStdString());
    // The destructor restores the default opener even when an ASSERT below ends the test early.
    const struct RestoreOpener
    {
        ~RestoreOpener() { platform::setDesktopOpenerProgram ("xdg-open"); }
    } restoreOpener;
    const int threadsBefore = threadsOfThisProcess();
    const auto childrenBefore = childrenOfThisProcess();

    ASSERT_TRUE (platform::openWithDesktop ("https://www.brekkon.example/ambrivox/"));

    // Checked as soon as the call returns, while the script is still running.
    EXPECT_EQ (threadsOfThisProcess(), threadsBefore);
    EXPECT_EQ (childrenOfThisProcess(), childrenBefore);

    // Waits up to 3000 × 10 ms = 30 s for the pid file.
    for (int i = 0; i < 3000 && !pidFile.existsAsFile(); ++i)
        std::this_thread::sleep_for (std::chrono::milliseconds (10));
    const pid_t opener = pidFile.loadFileAsString().getIntValue();
    ASSERT_GT (opener, 0);
    // The opener must not be a direct child of this process, so this process is not its parent.
    EXPECT_NE (parentOf (opener), ::getpid());

    // Once the opener has ended, no zombie of it is left with this process either.
    for (int i = 0; i < 3000 && parentOf (opener) != 0; ++i)
        std::this_thread::sleep_for (std::chrono::milliseconds (10));
    // A stat file that still exists after 30 s means the process has not ended or has not been
    // reaped.
    ASSERT_EQ (parentOf (opener), 0) << "the opener still runs";
    EXPECT_EQ (childrenOfThisProcess(), childrenBefore);
    EXPECT_EQ (threadsOfThisProcess(), threadsBefore);
}

TEST (DesktopOpener, MissingOpenerIsAFailureNotACrash)
{
    // A nonexistent program gives false instead of crashing. The default opener is restored
    // afterwards for later tests.
    platform::setDesktopOpenerProgram ("/nonexistent/opener");
    EXPECT_FALSE (platform::openWithDesktop ("/tmp"));
    platform::setDesktopOpenerProgram ("xdg-open");
}
} // namespace
