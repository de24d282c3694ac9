#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

/** A small HTTP server on 127.0.0.1 with an ephemeral port, for as long as the object lives.
    Every request gets the same scripted reply. */
class LoopbackHttpServer
{
public:
    /** When the server answers a request it has read. */
    enum class Answer
    {
        atOnce,
        /** Once the test has called release(): so a test shows by order, not by time, that
            what it did first did not wait for the answer. */
        whenReleased,
        /** Keeps every connection open without a byte in reply, as a server that hangs does. */
        never
    };

    struct Reply
    {
        int status = 200;
        std::string body;
        /** When above 0, the body is announced as very long and sent one byte per interval,
            without end, until the client gives up. */
        int trickleIntervalMs = 0;
        Answer answer = Answer::atOnce;
        /** When not empty, sent as the Location header, so that a 30x status redirects there. */
        std::string location {};
    };

    /** A test that never gets to release() (because what it did waited for the answer after
        all) gets its answer after this long, and fails instead of hanging. */
    static constexpr int releaseLimitMs = 30000;

    explicit LoopbackHttpServer (Reply replyToSend);
    ~LoopbackHttpServer();

    /** "http://127.0.0.1:<port>", without a trailing "/". */
    std::string baseAddress() const;

    int requestCount() const;

    /** Every connection accepted so far, whether or not a request came on it. */
    int connectionCount() const;

    /** The paths of every request so far, oldest first. */
    std::vector<std::string> requestPaths() const;

    /** Lets the held requests, and every later one, have their answer. */
    void release();

    /** True while a request is held for its answer and its client is still connected. */
    bool requestWaiting() const;

private:
    void serve();
    void answer (int connection);
    /** Holds a read request as its reply says; answers whether its client still waits. */
    bool holdAnswer (int connection) const;

    Reply reply;
    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping { false };
    std::atomic<int> connections { 0 };
    std::atomic<bool> released { false };
    mutable std::mutex heldLock;
    /** The connection of the request being held, or -1. */
    int heldConnection = -1;
    mutable std::mutex pathsLock;
    std::vector<std::string> paths;
    std::thread thread;
};

/** A TCP socket bound to 127.0.0.1 on a port the system picks; answers the port. */
int bindLoopbackSocket (int& port);

/** The next connection to a listening socket, or -1 when none comes within the interval, so
    that a serving loop can look at its stop flag between waits. */
int acceptWithin (int listener, int intervalMs);

/** The status line and headers of a scripted reply whose body has the given length. */
std::string replyHead (const LoopbackHttpServer::Reply& reply, std::size_t bodyLength);

/** A port on 127.0.0.1 that is bound but never listens, so every connection to it is refused. */
class ClosedLoopbackPort
{
public:
    ClosedLoopbackPort();
    ~ClosedLoopbackPort();

    std::string baseAddress() const;

private:
    int socket = -1;
    int port = 0;
};
