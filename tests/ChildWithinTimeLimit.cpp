/*
 * Runs a function in a forked child whose address space is capped, collects what the child writes
 * to a pipe, and kills it at a deadline. The parent polls the pipe with the time left until end of
 * file, then reaps the child. The text counts only when the child exited normally with status 0.
 */
#include "ChildWithinTimeLimit.h"

#include <cerrno>
#include <csignal>
#include <fstream>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
/** Beyond what the process maps already, the child may take this much. */
constexpr rlim_t childMemoryAllowance = 512ull * 1024 * 1024;

rlim_t mappedBytes()
{
    // Takes the first field of /proc/self/statm, the process's mapped pages, and converts it to
    // bytes; a failed read leaves 0.
    std::ifstream statm ("/proc/self/statm");
    rlim_t pages = 0;
    statm >> pages;
    return pages * static_cast<rlim_t> (sysconf (_SC_PAGESIZE));
}

[[noreturn]] void runChild (int output, const std::function<std::string()>& function)
{
    // The cap is relative to what the fork already maps: 200 MiB mapped gives a limit of 712 MiB.
    const rlimit memory { mappedBytes() + childMemoryAllowance, mappedBytes() + childMemoryAllowance };
    setrlimit (RLIMIT_AS, &memory);

    // Nothing of this process's own ending (static objects, the test framework) runs here,
    // nor may an exception reach the test framework, which would go on running tests here.
    try
    {
        const auto text = function();
        // A short write gives status 1, so the parent never accepts partial text.
        _exit (write (output, text.data(), text.size()) == static_cast<ssize_t> (text.size()) ? 0 : 1);
    }
    catch (...)
    {
        _exit (1);
    }
}
} // namespace

std::optional<std::string> runInChildWithin (std::chrono::milliseconds limit,
                                             const std::function<std::string()>& function)
{
    int pipeEnds[2];
    if (pipe (pipeEnds) != 0)
        return std::nullopt;

    const auto child = fork();
    // A failed fork gives -1, the parent skips the loop and answers nothing.
    if (child == 0)
    {
        close (pipeEnds[0]);
        runChild (pipeEnds[1], function);
    }

    // The parent closes its write end, so the read reaches end of file once the child exits.
    close (pipeEnds[1]);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::string text;
    bool ended = false;

    while (child > 0 && !ended)
    {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds> (deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;

        pollfd readable { pipeEnds[0], POLLIN, 0 };
        // Timeouts and interrupted polls loop back to work out the time left again.
        if (poll (&readable, 1, static_cast<int> (left.count())) <= 0)
            continue;

        char chunk[4096];
        const auto got = read (pipeEnds[0], chunk, sizeof (chunk));
        // Zero bytes means the child closed the pipe; a read interrupted by a signal is tried
        // again.
        if (got > 0)
            text.append (chunk, static_cast<std::size_t> (got));
        else if (got == 0 || errno != EINTR)
            ended = true;
    }

    close (pipeEnds[0]);

    if (child <= 0)
        return std::nullopt;

    // A child that has not finished in time is killed before it is reaped.
    if (!ended)
        kill (child, SIGKILL);

    int status = 0;
    // Waits again when a signal interrupts waitpid.
    while (waitpid (child, &status, 0) < 0 && errno == EINTR)
    {
    }

    if (!ended || !WIFEXITED (status) || WEXITSTATUS (status) != 0)
        return std::nullopt;

    return text;
}
