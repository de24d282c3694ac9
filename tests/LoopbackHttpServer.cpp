#include "LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
// Longest the serving thread waits before it checks stopping again.
constexpr int pollIntervalMs = 20;

bool sendAll (int connection, const std::string& data)
{
    std::size_t sent = 0;
    while (sent < data.size())
    {
        // MSG_NOSIGNAL turns a client hang-up into an error return instead of a SIGPIPE that would
        // end the test process.
        const auto n = ::send (connection, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t> (n);
    }
    return true;
}

std::string loopbackAddress (int port) { return "http://127.0.0.1:" + std::to_string (port); }
} // namespace

int bindLoopbackSocket (int& port)
{
    const int fd = ::socket (AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl (INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, read back through getsockname.
    address.sin_port = 0;
    ::bind (fd, reinterpret_cast<sockaddr*> (&address), sizeof (address));

    socklen_t length = sizeof (address);
    ::getsockname (fd, reinterpret_cast<sockaddr*> (&address), &length);
    port = ntohs (address.sin_port);
    return fd;
}

int acceptWithin (int listener, int intervalMs)
{
    pollfd waiting { listener, POLLIN, 0 };
    // Gives -1 when nothing arrives within the interval, so the caller can check stopping again.
    if (::poll (&waiting, 1, intervalMs) <= 0)
        return -1;

    return ::accept4 (listener, nullptr, nullptr, SOCK_CLOEXEC);
}

std::string replyHead (const LoopbackHttpServer::Reply& reply, std::size_t bodyLength)
{
    // With a status of 302 and a location set, a Location header is added; Connection: close tells
    // the client not to reuse the connection.
    return "HTTP/1.1 " + std::to_string (reply.status)
           + " Scripted\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string (bodyLength)
           + (reply.location.empty() ? "" : "\r\nLocation: " + reply.location) + "\r\nConnection: close\r\n\r\n";
}

LoopbackHttpServer::LoopbackHttpServer (Reply replyToSend)
    : reply (std::move (replyToSend))
{
    // The listener exists before the thread starts, so baseAddress is valid as soon as
    // construction ends.
    listener = bindLoopbackSocket (port);
    ::listen (listener, 8);
    thread = std::thread ([this] { serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    // The serving thread notices this at its next poll or sleep, after which join returns.
    stopping = true;
    thread.join();
    ::close (listener);
}

std::string LoopbackHttpServer::baseAddress() const { return loopbackAddress (port); }

int LoopbackHttpServer::requestCount() const
{
    const std::lock_guard<std::mutex> lock (pathsLock);
    return static_cast<int> (paths.size());
}

int LoopbackHttpServer::connectionCount() const { return connections; }

std::vector<std::string> LoopbackHttpServer::requestPaths() const
{
    const std::lock_guard<std::mutex> lock (pathsLock);
    return paths;
}

void LoopbackHttpServer::release() { released = true; }

bool LoopbackHttpServer::requestWaiting() const
{
    // Asked of the connection itself, so that a client that has just given up never counts.
    const std::lock_guard<std::mutex> lock (heldLock);
    if (heldConnection < 0)
        return false;

    pollfd state { heldConnection, POLLIN | POLLRDHUP, 0 };
    char next = 0;
    // Waiting means no hang-up or error, and either nothing to read or data still there; a peek
    // that gets 0 bytes means the client closed.
    return ::poll (&state, 1, 0) >= 0 && (state.revents & (POLLRDHUP | POLLHUP | POLLERR)) == 0
           && ((state.revents & POLLIN) == 0 || ::recv (heldConnection, &next, 1, MSG_PEEK | MSG_DONTWAIT) > 0);
}

void LoopbackHttpServer::serve()
{
    while (!stopping)
    {
        const int connection = acceptWithin (listener, pollIntervalMs);
        if (connection < 0)
            continue;

        // Counted on accepting, so a client that connects and sends nothing still counts.
        ++connections;
        answer (connection);
        ::close (connection);
    }
}

bool LoopbackHttpServer::holdAnswer (int connection) const
{
    // In short polls, so that the server still goes at once with its object, and takes the
    // next connection as soon as a client gives up on this one.
    const auto releaseLimit = std::chrono::steady_clock::now() + std::chrono::milliseconds (releaseLimitMs);
    // Answer::never holds whatever release says; any other held answer ends at release() or after
    // releaseLimitMs.
    const auto stillHeld = [&]
    { return reply.answer == Answer::never || (!released && std::chrono::steady_clock::now() < releaseLimit); };

    while (!stopping && stillHeld())
    {
        pollfd readable { connection, POLLIN, 0 };
        char ignored[256];
        // Anything the client sends is read and dropped; a recv of 0 or an error means the client
        // went away, and false tells answer not to reply.
        if (::poll (&readable, 1, pollIntervalMs) > 0 && ::recv (connection, ignored, sizeof (ignored), 0) <= 0)
            return false;
    }

    return true;
}

void LoopbackHttpServer::answer (int connection)
{
    std::string request;
    // Reads until the blank line that ends the head; no body is read.
    while (request.find ("\r\n\r\n") == std::string::npos && !stopping)
    {
        pollfd readable { connection, POLLIN, 0 };
        if (::poll (&readable, 1, pollIntervalMs) <= 0)
            continue;

        char buffer[1024];
        const auto n = ::recv (connection, buffer, sizeof (buffer), 0);
        // A client that closes before finishing its head gets no record and no reply.
        if (n <= 0)
            return;
        request.append (buffer, static_cast<std::size_t> (n));
    }

    // Held before it is recorded, so a test that sees the request sees it wait.
    const bool held = reply.answer != Answer::atOnce;
    const auto setHeldConnection = [this] (int connectionHeld)
    {
        const std::lock_guard<std::mutex> lock (heldLock);
        heldConnection = connectionHeld;
    };
    if (held)
        setHeldConnection (connection);

    // "GET <path> HTTP/1.1"
    const auto pathStart = request.find (' ') + 1;
    {
        const std::lock_guard<std::mutex> lock (pathsLock);
        // Takes the text between the first two spaces: "GET /check?x=1 HTTP/1.1" records
        // "/check?x=1".
        paths.push_back (request.substr (pathStart, request.find (' ', pathStart) - pathStart));
    }

    const bool clientWaits = !held || holdAnswer (connection);
    // Cleared before replying, so requestWaiting is false once the answer starts.
    setHeldConnection (-1);

    if (!clientWaits || stopping)
        return;

    const bool trickle = reply.trickleIntervalMs > 0;
    // A trickle announces a 100000000-byte length it never reaches, so the client keeps waiting
    // for more body.
    const std::string header = replyHead (reply, trickle ? 100000000 : reply.body.size());

    if (!trickle)
    {
        sendAll (connection, header + reply.body);
        return;
    }

    if (!sendAll (connection, header))
        return;

    // Sends one byte per interval until stopping or until the client hangs up.
    while (!stopping && sendAll (connection, "x"))
        std::this_thread::sleep_for (std::chrono::milliseconds (reply.trickleIntervalMs));
}

// Bound without listen, so connections to this port are refused.
ClosedLoopbackPort::ClosedLoopbackPort() { socket = bindLoopbackSocket (port); }

ClosedLoopbackPort::~ClosedLoopbackPort() { ::close (socket); }

std::string ClosedLoopbackPort::baseAddress() const { return loopbackAddress (port); }
