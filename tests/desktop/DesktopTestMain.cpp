// The main of the tests that put windows on the desktop (menus, the About window, question
// boxes): each process starts an X server of its own, which listens on no network port and
// goes with the process.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <juce_events/juce_events.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TemporaryHome.h"
#include "TolerantXErrors.h"

namespace
{
// Far above display 0, which the framework falls back to in processes without DISPLAY, and
// above the numbers that xvfb-run picks.
constexpr int firstDisplay = 500;
constexpr int lastDisplay = 999;
constexpr int cannotStart = -2;

/** Starts Xvfb on the display and answers its process: -1 when that display is taken,
    cannotStart when there is no Xvfb. */
pid_t startXServerOn (int display)
{
    int pipeEnds[2];
    if (::pipe (pipeEnds) != 0)
        return -1;

    const pid_t parent = ::getpid();
    const pid_t server = ::fork();

    if (server == 0)
    {
        ::prctl (PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit (1);

        ::close (pipeEnds[0]);
        const auto displayName = ":" + std::to_string (display);
        const auto fd = std::to_string (pipeEnds[1]);
        // Without -noreset the server starts over whenever its last client leaves, and a
        // client that connects in that moment is never answered: a plug-in whose own message
        // thread connected just after the host's connection closed waited for ever.
        ::execlp ("Xvfb", "Xvfb", displayName.c_str(), "-displayfd", fd.c_str(), "-nolisten", "tcp", "-noreset",
                  "-screen", "0", "1920x1080x24", static_cast<char*> (nullptr));
        ::_exit (127);
    }

    ::close (pipeEnds[1]);

    // The server writes its display number and a line end once it accepts clients, and ends
    // itself when it cannot write them all; it exits without a word when the display is taken.
    char c = 0;
    bool ready = false;
    while (!ready && ::read (pipeEnds[0], &c, 1) == 1)
        ready = c == '\n';
    ::close (pipeEnds[0]);

    if (!ready)
    {
        int status = 0;
        ::waitpid (server, &status, 0);
        return WIFEXITED (status) && WEXITSTATUS (status) == 127 ? cannotStart : -1;
    }

    return server;
}

/** Starts Xvfb on a free display and points DISPLAY at it. */
pid_t startPrivateXServer()
{
    for (int display = firstDisplay; display <= lastDisplay; ++display)
    {
        const pid_t server = startXServerOn (display);
        if (server == cannotStart)
            return -1;

        if (server > 0)
        {
            ::setenv ("DISPLAY", (":" + std::to_string (display)).c_str(), 1);
            return server;
        }
    }

    return -1;
}

int runTestsOnTheDesktop()
{
    tolerateXErrors();
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    return RUN_ALL_TESTS();
}
} // namespace

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    GTEST_FLAG_SET (death_test_style, "threadsafe");

    if (GTEST_FLAG_GET (list_tests))
        return RUN_ALL_TESTS();

    // A death test's statement runs in a new run of this program and exits from inside the
    // test, past anything this function would end: that run uses the X server and the home
    // of the run that started it, and makes neither.
    if (!GTEST_FLAG_GET (internal_run_death_test).empty())
        return runTestsOnTheDesktop();

    const pid_t xServer = startPrivateXServer();
    if (xServer < 0)
    {
        std::fputs ("could not start Xvfb\n", stderr);
        return 1;
    }

    int result = 0;
    {
        const TemporaryHome home;
        result = runTestsOnTheDesktop();
    }

    ::kill (xServer, SIGTERM);
    ::waitpid (xServer, nullptr, 0);
    return result;
}
