#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <net/if.h>
#include <poll.h>
#include <netinet/in.h>
#include <sched.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "ChildWithinTimeLimit.h"
#include "platform/HttpGet.h"

namespace
{
constexpr const char* noNamespaces = "no namespaces of its own";

bool bringUpLoopback()
{
    const int control = socket (AF_INET, SOCK_DGRAM, 0);
    ifreq request {};
    std::strncpy (request.ifr_name, "lo", IFNAMSIZ - 1);
    const bool up = control >= 0 && ioctl (control, SIOCGIFFLAGS, &request) == 0
                    && (request.ifr_flags |= IFF_UP, ioctl (control, SIOCSIFFLAGS, &request) == 0);
    close (control);
    return up;
}

/** A name server on this namespace's loopback that takes every query and answers none, as a
    firewall that drops packets does; answers its UDP socket, where queries arrive, or -1. */
int startSilentNameServer()
{
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons (53);
    address.sin_addr.s_addr = htonl (INADDR_LOOPBACK);

    const int udp = socket (AF_INET, SOCK_DGRAM, 0);
    const int tcp = socket (AF_INET, SOCK_STREAM, 0);
    const bool listening = bind (udp, reinterpret_cast<sockaddr*> (&address), sizeof (address)) == 0
                           && bind (tcp, reinterpret_cast<sockaddr*> (&address), sizeof (address)) == 0
                           && listen (tcp, 4) == 0;
    return listening ? udp : -1;
}

/** Points this mount namespace's resolver at the silent server. */
bool useOnlyTheSilentNameServer()
{
    auto name = (std::filesystem::temp_directory_path() / "ambrivox-resolv-XXXXXX").string();
    const int file = mkstemp (name.data());
    const std::string text = "nameserver 127.0.0.1\noptions timeout:5 attempts:2\n";
    const bool written = file >= 0 && write (file, text.data(), text.size()) == static_cast<ssize_t> (text.size());
    close (file);

    const bool mounted = written && mount (name.c_str(), "/etc/resolv.conf", nullptr, MS_BIND, nullptr) == 0;
    unlink (name.c_str());
    return mounted;
}

std::string cancelDuringTheLookup()
{
    if (unshare (CLONE_NEWNS | CLONE_NEWNET) != 0 || mount (nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return noNamespaces;

    const int nameServer = bringUpLoopback() ? startSilentNameServer() : -1;
    if (nameServer < 0 || !useOnlyTheSilentNameServer())
        return "set-up failed";

    platform::HttpGet get;
    std::thread getting ([&get] { get.fetch ("https://updates.stalled-lookup.invalid/Plugin", {}); });

    // The cancel comes once the lookup's first query has reached the name server.
    pollfd query { nameServer, POLLIN, 0 };
    const bool asked = poll (&query, 1, 20000) == 1;

    const auto cancelled = std::chrono::steady_clock::now();
    get.cancel();
    getting.join();
    const auto took =
        std::chrono::duration_cast<std::chrono::milliseconds> (std::chrono::steady_clock::now() - cancelled);

    if (!asked)
        return "no query reached the name server";

    // A get that waits for the lookup takes the resolver's 10 s (two tries of 5 s).
    return took < std::chrono::milliseconds (3000) ? "ended at once"
                                                   : "ended after " + std::to_string (took.count()) + " ms";
}

// The name server is as hostile as the update server can be: cancelling a get whose name
// lookup it never answers still ends the get at once, so closing an editor never waits for it.
TEST (HttpGet, CancelledDuringAnUnansweredNameLookupEndsAtOnce)
{
    const auto outcome = runInChildWithin (std::chrono::seconds (30), cancelDuringTheLookup);

    if (outcome == noNamespaces)
        GTEST_SKIP() << "needs network and mount namespaces (root)";

    EXPECT_EQ (outcome, "ended at once");
}
} // namespace
