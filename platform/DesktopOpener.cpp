#include "DesktopOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <thread>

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
} // namespace

void setDesktopOpenerProgram (const std::string& program)
{
    openerProgram() = program;
}

bool openWithDesktop (const std::string& target)
{
    if (target.empty() || target.front() == '-')
        return false;

    std::string program = openerProgram();
    std::string argument = target;
    char* arguments[] = { program.data(), argument.data(), nullptr };

    pid_t child = 0;
    if (posix_spawnp (&child, program.c_str(), nullptr, nullptr, arguments, environ) != 0)
        return false;

    // The opener may keep running for as long as the file manager or browser it starts;
    // reaping it on a thread of its own leaves no zombie and never blocks the caller.
    std::thread ([child] {
        int status = 0;
        waitpid (child, &status, 0);
    }).detach();
    return true;
}
} // namespace platform
