#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "CaseName.h"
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
    const std::string target =
        juce::String (GetParam().target).replace ("SIDE_EFFECT", sideEffect.getFullPathName()).toStdString();

    ASSERT_TRUE (platform::openWithDesktop (target));

    EXPECT_EQ (opener.waitForRecord(), "1\n" + juce::String (target));
    EXPECT_FALSE (sideEffect.exists());
}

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

    EXPECT_FALSE (platform::openWithDesktop (""));
    EXPECT_FALSE (platform::openWithDesktop ("--help"));
    std::this_thread::sleep_for (std::chrono::milliseconds (100));
    EXPECT_FALSE (opener.record.exists());
}

TEST (DesktopOpener, MissingOpenerIsAFailureNotACrash)
{
    platform::setDesktopOpenerProgram ("/nonexistent/opener");
    EXPECT_FALSE (platform::openWithDesktop ("/tmp"));
    platform::setDesktopOpenerProgram ("xdg-open");
}
} // namespace
