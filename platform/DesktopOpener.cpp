#include "DesktopOpener.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform
{
namespace
{
std::string& openerProgram()
{
    static std::string program = "xdg-open";
    return program;
}

/** Waits for the child and answers whether it exited with status 0. */
bool exitedCleanly (pid_t child)
{
    int status = 0;
    pid_t waited = 0;
    do
        waited = ::waitpid (child, &status, 0);
    while (waited < 0 && errno == EINTR);

    // A host that ignores SIGCHLD has its children reaped for it: the outcome is unknown,
    // and the opener was most likely started.
    if (waited < 0)
        return errno == ECHILD;

    return WIFEXITED (status) && WEXITSTATUS (status) == 0;
}
} // namespace

void setDesktopOpenerProgram (const std::string& program) { openerProgram() = program; }

bool openWithDesktop (const std::string& target)
{
    if (target.empty() || target.front() == '-')
        return false;

    std::string program = openerProgram();
    std::string argument = target;
    char* arguments[] = { program.data(), argument.data(), nullptr };

    // The opener may run for as long as the browser or file manager it starts, longer than the
    // plug-in stays loaded. So it is started by a short-lived middle process, which exits at
    // once and is reaped here: the opener becomes a child of the system, nothing of ours waits
    // for it, and no zombie is left. Between fork and exit the middle process only spawns.
    const pid_t middle = ::fork();
    if (middle < 0)
        return false;

    if (middle == 0)
    {
        pid_t opener = 0;
        const int spawned = ::posix_spawnp (&opener, arguments[0], nullptr, nullptr, arguments, environ);
        ::_exit (spawned == 0 ? 0 : 1);
    }

    return exitedCleanly (middle);
}
} // namespace platform
