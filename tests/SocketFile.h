#pragma once

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <string>

/** Leaves a socket at the path with nothing listening, as a program that ended without
    removing its socket does; false when it cannot be made. A socket's address holds about 100
    bytes, fewer than a path in TMPDIR can take: the socket is bound through a descriptor of
    its folder, whose name in /proc is short wherever the folder is. */
inline bool makeSocketFile (const std::string& path)
{
    const auto slash = path.rfind ('/');
    const auto folder = slash == std::string::npos ? std::string (".") : path.substr (0, slash + 1);
    const int folderDescriptor = ::open (folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folderDescriptor < 0)
        return false;

    const auto shortPath = "/proc/self/fd/" + std::to_string (folderDescriptor) + "/"
                           + (slash == std::string::npos ? path : path.substr (slash + 1));
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    bool made = shortPath.size() < sizeof (address.sun_path);

    if (made)
    {
        shortPath.copy (address.sun_path, shortPath.size());
        const int listener = ::socket (AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        made = listener >= 0 && ::bind (listener, reinterpret_cast<const sockaddr*> (&address), sizeof (address)) == 0;
        if (listener >= 0)
            ::close (listener);
    }

    ::close (folderDescriptor);
    return made;
}
