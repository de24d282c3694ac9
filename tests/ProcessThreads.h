#pragma once

#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <string>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

/** The number of threads this process runs now. */
inline int threadsOfThisProcess()
{
    int count = 0;
    if (DIR* tasks = ::opendir ("/proc/self/task"))
    {
        while (const dirent* entry = ::readdir (tasks))
            if (entry->d_name[0] != '.')
                ++count;
        ::closedir (tasks);
    }
    return count;
}

/** The process ids of every child of this process, zombies included. */
inline std::vector<pid_t> childrenOfThisProcess()
{
    std::vector<pid_t> children;
    DIR* processes = ::opendir ("/proc");
    if (processes == nullptr)
        return children;

    while (const dirent* entry = ::readdir (processes))
    {
        const pid_t pid = static_cast<pid_t> (std::atoi (entry->d_name));
        if (pid <= 0)
            continue;

        // "pid (name) state ppid ...": the name may hold spaces and parentheses, so read
        // behind its last ")".
        std::ifstream stat ("/proc/" + std::string (entry->d_name) + "/stat");
        std::string line;
        std::getline (stat, line);
        const auto nameEnd = line.rfind (')');
        if (nameEnd == std::string::npos)
            continue;

        char state = 0;
        long parent = 0;
        if (std::sscanf (line.c_str() + nameEnd + 1, " %c %ld", &state, &parent) == 2 && parent == ::getpid())
            children.push_back (pid);
    }

    ::closedir (processes);
    return children;
}
